/*
 * Runs the title screen as a timed chain. init() builds the nodes with the animated ones hidden,
 * then proc_google_login(), startAni(), startAniAfter() and proc_cross() follow one another until
 * proc_scene_start() sets kInputReady. From there a tap leads to share() or func_move_next(), and
 * the Back key opens the exit question, whose answer comes back through onSendIntValue(). The
 * title_visited flag in m_pApp shortens the chain on later visits.
 */
#include "frontend/CSceneStart.h"

#include "frontend/CLayerPop.h"
#include "frontend/SceneFlow.h"
#include "frontend/UiText.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "profile/AppManager.h"
#include "shell/AppManagerUi.h"
#include "shell/CDraw.h"
#include "services/PPlatformAddon.h"
#include "shell/SoundTable.h"

namespace {

constexpr plat::Rect kShareNotDone{220, 184, 52, 30};
constexpr plat::Rect kShareDone{272, 184, 52, 30};

// Show, grow to 1.5 in 0.3 s, settle to 1.0 in 0.2 s.
plat::ActionPtr pop_in() {
  using namespace plat::act;
  // show() comes first because the nodes that use this are built invisible at scale 0. The whole
  // takes 0.5 s, the delay startAni() allows before the next step.
  return sequence({show(), scale_to(0.3f, 1.5f), scale_to(0.2f, 1.f)});
}

}  // namespace

plat::ScenePtr CSceneStart::createScene() { return make_scene(create<CSceneStart>()); }

bool CSceneStart::init() {
  m_nInputState = kInputBuilding;
  m_menu.clear();
  bind_touch(true);
  bind_keys();

  AppManagerUi::make_game_bg(this, m_pApp->data.table_background);

  plat::TexturePtr sheet = m_pDraw->GetTexture(kFolderMenu, kTitleSheet);
  m_pDraw->createSpriteWithTexture(this, sheet, plat::Rect{220, 0, 192, 108}, ALIGN_LEFT_TOP, kTagAgeBadge, -999,
                                   true, 1.f)
      ->set_position(340, 950);

  const RvColor4B white{255, 255, 255, 255};
  if (plat::Label* notice =
          m_pDraw->DrawText(this, GetUiText(56), 270, 464, kFontFile, 20, white, ALIGN_CENTER_MIDDLE)) {
    notice->set_alignment(plat::TextAlign::Center);
    notice->set_tag(kTagNotice);
  }

  m_pDraw->createSpriteWithTexture(this, sheet, plat::Rect{0, 0, 220, 220}, ALIGN_CENTER_MIDDLE, kTagLogo, -999,
                                   false, 0.f)
      ->set_position(270, 604);

  if (plat::Label* start =
          m_pDraw->DrawText(this, GetUiText(57), 270, 286, kFontFile, 50, white, ALIGN_CENTER_MIDDLE)) {
    start->set_tag(kTagStartText);
    start->set_visible(false);
    start->set_scale(0.f);
  }

  m_pDraw->createSpriteWithTexture(this, sheet, plat::Rect{316, 108, 96, 76}, ALIGN_CENTER_MIDDLE, kTagSeatsBadge,
                                   -999, false, 0.f)
      ->set_position(464, 72);

  // Unlike the logo and the start text, this icon is built at full scale and only hidden, so
  // startAniAfter() just makes it visible.
  plat::Sprite* share_icon =
      m_pDraw->createSpriteWithTexture(this, sheet, m_pApp->data.share_done ? kShareDone : kShareNotDone,
                                       ALIGN_CENTER_MIDDLE, kTagShare, -999, false, 1.f);
  share_icon->set_position(504, 24);

  // The order matters: onTouchEnded() takes index 0 as share and 1 as start. Share covers the
  // bottom right corner up to 110, and start the full width from 120 up, so a tap at height 115
  // hits neither. Start has no node of its own to shrink.
  m_menu.add(share_icon, 420, static_cast<int>(plat::kDesignWidth), 0, 110, 0, 1.f, 0.9f);
  m_menu.add(nullptr, 0, static_cast<int>(plat::kDesignWidth), 120, static_cast<int>(plat::kDesignHeight), 0, 1.f, 0.9f);

  // The title idles while the player reads it: the lobby's pictures, then
  // the table's and its effects', are decoded meanwhile, so that entering
  // either never waits for a decoder.
  plat::TextureCache& textures = plat::Director::instance().texture_cache();
  for (const char* folder : {kFolderMenu, kFolderGame, kFolderEffect}) textures.prefetch_folder(folder);

  // The two steps are spaced 0.05 s apart so that the notification question goes to the host
  // before the login.
  m_pDraw->delay_and_callfunc(this, 0.1f, [this] { proc_ios_att(); });
  m_pDraw->delay_and_callfunc(this, 0.15f, [this] { proc_google_login(); });
  return true;
}

void CSceneStart::proc_ios_att() {
  if (!m_pApp->title_visited) PPlatformAddon::AskNotificationPermission();
}

void CSceneStart::proc_google_login() {
  if (m_pApp->title_visited) {
    startAni();
    return;
  }
  PPlatformAddon::GoogleLogin();
  // A fixed wait, not tied to the login's outcome: the title goes on whether or not the player has
  // been signed in.
  m_pDraw->delay_and_callfunc(this, 0.25f, [this] { startAni(); });
}

void CSceneStart::startAni() {
  if (plat::Node* logo = node(kTagLogo)) logo->run_action(pop_in());
  AppManagerUi::PlayEff(kEffPopup);
  m_pDraw->delay_and_callfunc(this, 0.5f, [this] { startAniAfter(); });
}

void CSceneStart::startAniAfter() {
  if (plat::Node* share_icon = node(kTagShare)) share_icon->set_visible(true);
  if (plat::Node* start = node(kTagStartText)) {
    using namespace plat::act;
    // The pulse starts only after the pop-in has ended, since both scale the same node and would
    // work against each other.
    start->run_action(sequence({pop_in(), call([this] { onStartText(); })}));
  }
  if (plat::Node* seats = node(kTagSeatsBadge)) seats->run_action(pop_in());
  proc_cross();
}

void CSceneStart::onStartText() {
  plat::Node* start = node(kTagStartText);
  if (!start) return;
  using namespace plat::act;
  // One beat lasts 1.5 s, growing to 1.25 and returning to 1.0, the scale at which pop_in() ends,
  // so the loop starts without a jump.
  start->run_action(repeat_forever(sequence({scale_to(0.75f, 1.25f), scale_to(0.75f, 1.f)})));
}

void CSceneStart::proc_cross() {
  // Read before the flag is set below, because the later choices in this method still need to know
  // which kind of visit this is.
  const bool first_visit = !m_pApp->title_visited;
  if (first_visit) {
    m_pApp->title_visited = true;
    PPlatformAddon::CallNotice();
  }
  // The saved cursor goes to the host and its answer replaces it, even a negative one, which here
  // means there is nothing to show.
  m_nCrossAnswer = PPlatformAddon::GetCrossCursor(m_pApp->get_cross_save_csr());
  m_pApp->set_cross_save_csr(m_nCrossAnswer);

  // A return visit with nothing to show opens input at once. A first visit waits the 0.3 s below
  // even then.
  if (!first_visit && m_nCrossAnswer < 0) {
    proc_scene_start();
    return;
  }
  const bool show_cross = m_nCrossAnswer >= 0;
  m_pDraw->delay_and_callfunc(this, 0.3f, [this, show_cross] {
    if (show_cross)
      onCrossView();
    else
      proc_scene_start();
  });
}

void CSceneStart::onCrossView() {
  PPlatformAddon::CallCrossPop();
  // Input opens right after the call, without waiting for the host to report that its popup has
  // closed.
  proc_scene_start();
}

void CSceneStart::proc_scene_start() { m_nInputState = kInputReady; }

bool CSceneStart::onTouchBegan(const plat::Touch& touch) {
  return press_button(m_menu, touch);
}

void CSceneStart::onTouchEnded(const plat::Touch&) {
  const int index = release_button(m_menu);
  if (index == 0)
    share();
  else if (index == 1)
    func_move_next();
}

void CSceneStart::share() {
  PPlatformAddon::CallAppShare();
  // Marked and saved as soon as the host call returns, so the icon also shows the done picture the
  // next time the title is built.
  m_pApp->data.share_done = 1;
  m_pApp->Save();
  if (auto* icon = dynamic_cast<plat::Sprite*>(node(kTagShare))) icon->set_texture_rect(kShareDone);
}

void CSceneStart::func_move_next() {
  stop_all_actions();
  m_nInputState = kStateLeaving;
  plat::ScenePtr game = SceneFlow::create_game_scene();
  if (game) plat::Director::instance().replace_scene_fade(std::move(game), SceneFlow::kFadeToGame);
}

void CSceneStart::onKeyReleased(plat::KeyEvent& event) {
  if (m_nInputState != kInputReady) return;
  AppManagerUi::VibrateButton();
  AppManagerUi::PlayEff(kEffButton);
  // Holds the pulse while the question is open; onSendIntValue() resumes it when the player stays.
  if (plat::Node* start = node(kTagStartText)) start->pause();
  std::shared_ptr<CLayerPop> popup = create<CLayerPop>();
  m_nInputState = kStateExitOpen;
  m_bPopupOpen = true;
  if (popup) add_child(popup, 0, kTagExitPopup);
  event.handled = true;
}

void CSceneStart::onSendIntValue(int value) {
  // Once the title is ending or leaving for the game it stays so: a late
  // answer (the question still open when the host's 1 ended the game, or a
  // value between the start tap and the scene change) must not reopen input.
  if (m_nInputState == kStateEnding || m_nInputState == kStateLeaving) return;
  // A 1 ends the application after 0.1 s, with kStateEnding blocking other answers meanwhile. Any
  // other value returns to the title.
  if (value == 1) {
    m_nInputState = kStateEnding;
    m_pDraw->delay_and_callfunc(this, 0.1f, [this] { endApp(); });
    return;
  }
  if (plat::Node* start = node(kTagStartText)) start->resume();
  m_nInputState = kInputReady;
}

void CSceneStart::endApp() { plat::Director::instance().end(); }
