#pragma once
// Hands played live through the hand engine as the table plays them (dealt
// from a fresh hand with the calendar seconds, each decision the computer
// level's answer, seat 0's included, notices acknowledged), with the record
// the game's recorder keeps, the live hand at every decision and at the end,
// and what the live events of each move said. The review's tests compare
// the review of the record with them.
#include <cstdint>
#include <map>
#include <vector>

#include "history/HandRecord.h"
#include "rules/CGameManager.h"

namespace livehand {

// What the live events of one move said.
struct LiveMove {
  int puks = 0, kisses = 0, ddadaks = 0, bombs = 0, sweeps = 0, wins = 0, nagaris = 0, goes = 0;
  std::map<int, int> stolen_from;  // seat -> pi cards taken from it
  int taker = -1;
};

struct LiveHand {
  history::HandRecord record;
  std::vector<CGameManager> states;  // after the deal, after each decision's steps
  std::vector<LiveMove> moves;
};

LiveHand PlayLive(int64_t seconds, int32_t levels, int32_t first_seat);

}  // namespace livehand
