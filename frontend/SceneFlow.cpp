#include "frontend/SceneFlow.h"

#include "frontend/CSceneAD.h"
#include "frontend/CSceneGamePlaceholder.h"
#include "frontend/CSceneStart.h"
#include "platform/engine/Director.h"
#include "profile/AppManager.h"
#include "shell/AppManagerUi.h"
#include "shell/SoundTable.h"

namespace SceneFlow {

namespace {

// Until the lobby's screens are in: the table background, and the Back key
// back to a new game table.
class LobbyStandIn : public CRvLayer {
 public:
  bool init() override {
    bind_keys();
    AppManagerUi::make_game_bg(this, m_pApp->data.table_background);
    m_nInputState = kInputReady;
    return true;
  }

 protected:
  void onKeyReleased(plat::KeyEvent& event) override {
    if (m_nInputState != kInputReady) return;
    AppManagerUi::PlayEff(kEffButton);
    m_nInputState = kInputBusy;
    event.handled = true;
    if (plat::ScenePtr game = create_game_scene()) plat::Director::instance().replace_scene_fade(std::move(game), kFadeLobby);
  }
};

SceneFactory& game_factory() {
  static SceneFactory factory;
  return factory;
}

}  // namespace

plat::ScenePtr create_game_scene() {
  if (game_factory()) return game_factory()();
  return CSceneGamePlaceholder::createScene();
}

void set_game_scene_factory(SceneFactory factory) { game_factory() = std::move(factory); }

plat::ScenePtr create_title_scene() { return CSceneStart::createScene(); }
plat::ScenePtr create_ad_scene() { return CSceneAD::createScene(); }
plat::ScenePtr create_lobby_scene() { return CRvLayer::make_scene(CRvLayer::create<LobbyStandIn>()); }

}  // namespace SceneFlow
