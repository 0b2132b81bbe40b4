#pragma once
// Helpers of the tests that run the whole application at the table.
#include <memory>

#include "app/GameApplication.h"
#include "platform/testing/Harness.h"

namespace tabletest {

// The application with the game table behind the scene flow, launched
// straight into the table.
std::unique_ptr<GameApplication> start_at_table();

// The host's answers, as the desktop host gives them: the advert is over
// (0), the reward video was watched (0).
void answer_the_host();

// Frames of `harness` until `done` holds, at most `seconds` of game time, the
// host answering as the desktop does; whether it came to hold.
template <class F>
bool run_until(plat::testing::Harness& harness, F done, double seconds) {
  for (int frame = 0; frame < seconds * 60; ++frame) {
    if (done()) return true;
    answer_the_host();
    harness.frames(1);
  }
  return done();
}

}  // namespace tabletest
