#pragma once
// Helpers of the tests that run the whole application at the table.
#include <memory>

#include "app/GameApplication.h"

namespace tabletest {

// The application with the game table behind the scene flow, launched
// straight into the table.
std::unique_ptr<GameApplication> start_at_table();

// The host's answers, as the desktop host gives them: the advert is over
// (0), the reward video was watched (0).
void answer_the_host();

}  // namespace tabletest
