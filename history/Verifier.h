#pragma once
// Checks a recorded hand with nothing but the rules:
//   deck        the deck is exactly what the shuffle gives for the seed;
//   check_code  the code shown at the deal is SHA-256 of the version, the
//               deck and the salt (so the deck was fixed before anyone
//               played);
//   decision    replayed from the start state through the hand engine, each
//               recorded decision is the one the engine asked for (kind and
//               seat) and was legal when it was made;
//   no_peeking  each decision of a computer seat at level 1, 2 or 3 is the one
//               that level takes from the seat's own information-set view,
//               which holds no hidden card;
//   end         the hand ends exactly as recorded: how, the winner, the
//               scores, every payment and the money of the three seats.
// A hand one of whose computer levels has decided otherwise since (another
// version of it, kLevelSetVersions) cannot be recomputed: its verdict is
// unknown, with the reason.
#include <cstdint>
#include <string>

#include "history/HandRecord.h"

namespace history {

struct Verdict {
  enum class Result : uint8_t { Ok, Failed, Unknown };
  Result result = Result::Ok;
  std::string check;   // the check that failed ("" when ok)
  std::string reason;  // what did not match
};

Verdict verify_hand(const HandRecord& record);
// The end of a record whose start state and decisions are all it holds:
// replayed and checked as verify_hand does, and when every check passes its
// end (take_ending) is filled in from the replay. The verdict of the checks.
Verdict rebuild_ending(HandRecord& record);

}  // namespace history
