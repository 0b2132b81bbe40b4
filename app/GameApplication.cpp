#include "app/GameApplication.h"

#include "frontend/SceneFlow.h"
#include "platform/engine/Director.h"
#include "profile/AppManager.h"
#include "shell/MainLayer.h"
#include "services/PPlatformAddon.h"
#include "table/CSceneGame.h"
#include "table/CSceneReview.h"

namespace {

GameApplication* g_instance = nullptr;

}  // namespace

GameApplication::GameApplication() { g_instance = this; }

void GameApplication::install_game_table() {
  SceneFlow::set_game_scene_factory([] { return CSceneGame::createScene(); });
  SceneFlow::set_review_scene_factory(
      [](const history::HandRecord& record) { return CSceneReview::createScene(record); });
}

GameApplication::~GameApplication() {
  // The window closed or the process ends: every save handed off reaches the disk.
  AppManager::GetInstance()->FinishSaves();
  plat::Director& director = plat::Director::instance();
  director.audio().shut_down();
  if (director.render_backend() == m_ownBackends.render.get() && m_ownBackends.render) director.shutdown();
  director.set_application(nullptr);
  if (g_instance == this) g_instance = nullptr;
}

GameApplication* GameApplication::GetInstance() { return g_instance; }

void GameApplication::initGLContextAttrs() { m_attrs = GLContextAttrs{}; }

bool GameApplication::applicationDidFinishLaunching() {
  plat::Director& director = plat::Director::instance();
  if (!director.render_backend()) {
    initGLContextAttrs();
    plat::BackendOptions options;
    options.kind = plat::BackendKind::Window;
    options.window_scale = m_windowScale;
    options.title = kViewName;
    m_ownBackends = plat::create_backends(options);
    director.init(m_ownBackends.render.get(), m_ownBackends.audio.get());
  }
  director.set_application(this);
  // The design surface is always 540 x 960, stretched to the view (exact fit)
  // by the backend; there is no statistics overlay to switch off.
  director.set_animation_interval(kFrameInterval);

  AppManager* profile = AppManager::GetInstance();
  if (m_backgroundSaves) {
    profile->SaveInBackground();
    // What the writer did is told on the frame thread, once a frame.
    director.schedule(kSaveReportKey, [](float) { AppManager::GetInstance()->ReportSaves(); });
  }
  profile->Load();
  profile->LoadByte();
  if (m_guideEnabled) profile->EnableGuide();

  PPlatformAddon::CallAppInfo();

  director.run_scene(m_startAtTable ? SceneFlow::create_game_scene() : SceneFlow::create_title_scene());
  return true;
}

void GameApplication::did_enter_background() {
  plat::Director& director = plat::Director::instance();
  director.stop_animation();
  if (plat::Node* main_layer = FindMainLayer()) main_layer->pause();
  director.pause();
  director.audio().pause_all();
  // A host may kill a backgrounded app: nothing handed off is left unwritten.
  AppManager::GetInstance()->FinishSaves();
}

void GameApplication::will_enter_foreground() {
  plat::Director& director = plat::Director::instance();
  director.start_animation();
  director.audio().resume_all();
  director.resume();
  if (plat::Node* main_layer = FindMainLayer()) main_layer->resume();
}
