#pragma once
// What the list of the last hands says about one hand: when it was dealt,
// the player's result and the money it moved for seat 0, the winner with the
// winning score, the hand's number and whether it was taken back from a save.
#include <string>

#include "history/HandRecord.h"

enum class HandOutcome { Won, Lost, Nagari };

struct HandListTexts {
  HandOutcome outcome = HandOutcome::Nagari;
  std::string when;    // local date and time of the deal, "2026.01.01 09:00"
  std::string result;  // 승, 패 or 나가리
  std::string amount;  // seat 0's money change ("+1만2000냥"); "" for a nagari that moved none
  std::string winner;  // "승자 상대1  12점", or the line of a hand without a winner
  std::string number;  // "12번째 판"
  bool resumed = false;
};

HandListTexts hand_list_texts(const history::HandRecord& hand);
