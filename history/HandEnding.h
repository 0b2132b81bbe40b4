#pragma once
// How a hand ended, as its record keeps it: the end, the winner, the seats'
// scores, every payment and the money of the three seats, taken from the
// hand once the money has moved. The game's recorder, the verifier and the
// rebuilding of a record all read the hand the same way.
#include "history/HandRecord.h"
#include "rules/CGameManager.h"

namespace history {

RecordedPayment recorded_payment(const S_WIN_SCORE_INFO& info);
// Fills the record's end from `hand` (the level and the big-game multiplier
// after the hand are the profile's, not the hand's: they are left as they are).
void take_ending(const CGameManager& hand, HandRecord& record);

}  // namespace history
