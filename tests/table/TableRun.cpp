/*
 * Launches the whole application at the table and, called between frames, plays the host's part by
 * sending 0 when the advert or the notice popup waits for it.
 */
#include "tests/table/TableRun.h"

#include <gtest/gtest.h>

#include "frontend/CLayerPopMenu.h"
#include "frontend/CSceneAD.h"
#include "shell/HostCallbacks.h"
#include "shell/MainLayer.h"
#include "table/CSceneGame.h"
#include "table/TableAutoplay.h"

namespace tabletest {

std::unique_ptr<GameApplication> start_at_table() {
  GameApplication::install_game_table();
  auto app = std::make_unique<GameApplication>();
  app->set_start_at_table(true);
  // EXPECT does not stop here, so the application is returned even when the launch fails.
  EXPECT_TRUE(app->applicationDidFinishLaunching());
  return app;
}

void answer_the_host() {
  if (auto* advert = dynamic_cast<CSceneAD*>(FindMainLayer())) {
    // Answers only in the waiting state, so it can be called every frame.
    if (advert->input_state() == CSceneAD::kStateWaiting) HostCallbacks::OnSendIntValue(0);
    return;
  }
  CSceneGame* table = TableAutoplay::running_table();
  if (table == nullptr) return;
  auto* notice = dynamic_cast<CLayerPopMenu*>(table->child_by_tag(CSceneGame::kTagNoticePopup));
  if (notice != nullptr && notice->input_state() == static_cast<int>(CLayerPopMenu::State::WaitingForHost)) {
    HostCallbacks::OnSendIntValue(0);
  }
}

}  // namespace tabletest
