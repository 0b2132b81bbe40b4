/*
 * Both functions step a HandVerification to its end before they read its verdict.
 */
#include "history/Verifier.h"

#include "history/HandEnding.h"
#include "history/HandVerification.h"

namespace history {

namespace {

// The whole verification in one go.
void run_to_end(HandVerification& verification) {
  while (verification.step_once()) {
  }
}

}  // namespace

Verdict verify_hand(const HandRecord& r) {
  HandVerification verification(r);
  run_to_end(verification);
  return verification.verdict();
}

Verdict rebuild_ending(HandRecord& r) {
  HandVerification verification(r, false);
  run_to_end(verification);
  // A Failed or Unknown verdict skips this, so an ending is taken only from a replay that passed.
  if (verification.verdict().result == Verdict::Result::Ok) take_ending(verification.hand(), r);
  return verification.verdict();
}

}  // namespace history
