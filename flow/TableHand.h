#pragma once
// The process-wide hand: the one the game table plays, the simulator drives
// and the table's views and popups read. The rules never reach for it; they
// work on whatever hand they are given (copies for look-ahead, laid-out
// hands in tests). It lives as long as the process.
#include "rules/CGameManager.h"

CGameManager* table_hand();
// The table state of the process-wide hand.
inline CGameCard* table_cards() { return &table_hand()->m_table; }
