/*
 * Holds one hand in a function-local static, built on first call.
 */
#include "flow/TableHand.h"

CGameManager* table_hand() {
  static CGameManager hand;
  return &hand;
}
