/*
 * Runs a two-button notice as a small state machine: opening, waiting for a button, pressed, then
 * acting. The release stores the button index as the result, and after a short delay Move_Next
 * picks the action by kind. An action closes the popup, rebuilds it as another page, opens a host
 * page and closes a second later, or waits for the host's answer. Buttons and the Back key work
 * only in the waiting state, so an action in progress is not started twice.
 */
#include "frontend/CLayerPopMenu.h"

#include <string>

#include "frontend/AppManagerPop.h"
#include "frontend/UiText.h"
#include "platform/engine/Label.h"
#include "profile/AppManager.h"
#include "services/PPlatformAddon.h"
#include "shell/AppManagerUi.h"
#include "shell/CDraw.h"
#include "shell/SoundTable.h"

namespace {

// The reward video the big-game offer asks for.
constexpr int kRewardVideo = 1;

// Title, text and button pictures (A left, B right) of each kind, by kind.
struct NoticePage {
  int title, text, picture_a, picture_b;
};
// Indexed directly by kind, so the rows must stay in the order of the NoticeKind values.
constexpr NoticePage kNoticePages[kNoticeKindCount] = {
    {3, 25, 9, 5},   // review question
    {23, 24, 8, 6},  // apology
    {21, 22, 8, 6},  // thanks
    {3, 19, 8, 6},   // share
    {4, 20, 10, 7},  // big-game video
    {13, 15, 8, 6},  // money record
    {14, 15, 8, 6},  // score record
};

// Guards the table lookup, since the kind comes from the profile as a plain int.
bool is_kind(int kind) { return kind >= 0 && kind < kNoticeKindCount; }

}  // namespace

bool CLayerPopMenu::init() {
  m_pBackground = nullptr;
  m_nKind = 0;
  bind_touch(true);
  bind_keys();
  m_nKind = m_pApp->popup_kind;
  m_menu.clear();
  init_sprite_pop_menu();

  set_state(State::Opening);
  AppManagerUi::PlayEff(kEffPopup);
  if (m_nKind == kNoticeMoneyRecord || m_nKind == kNoticeScoreRecord) AppManagerUi::PlayEff(kEffCheer);
  // The buttons stay dead until openDone runs. Without a background there is nothing to animate,
  // so it is called directly; otherwise the popup would stay in Opening and refuse the Back key
  // too.
  if (m_pBackground)
    AppManagerUi::make_open_pop_ani(this, m_pBackground, [this] { openDone(); });
  else
    openDone();
  return true;
}

// Shared by init and reloadPopup; both empty the button list first so that the new buttons get
// indexes 0 and 1. Only the big-game text is given a number to fill in, the profile's multiplier.
void CLayerPopMenu::init_sprite_pop_menu() {
  // Only kinds 0..6 are ever opened; another kind shows an empty background
  // whose Back key still closes it.
  const NoticePage* kind = is_kind(m_nKind) ? &kNoticePages[m_nKind] : nullptr;
  m_pBackground = AppManagerUi::make_sprite_pop_bg(this, kind ? kind->title : -1, 0);
  if (!m_pBackground || !kind) return;
  const std::string text = m_nKind == kNoticeBigGame
                               ? UiTextWithInts(kind->text, {m_pApp->data.big_game_multiplier}, kTextBuffer)
                               : UiTextWithInts(kind->text, {}, kTextBuffer);
  if (plat::Label* label = m_pDraw->DrawText(m_pBackground, text, 200, 162, kFontFile, 20,
                                             RvColor4B{0, 0, 0, 255}, ALIGN_CENTER_MIDDLE))
    label->set_alignment(plat::TextAlign::Center);
  AppManagerUi::init_sprite_button(m_pBackground, m_menu, kind->picture_a, kind->picture_b);
}

void CLayerPopMenu::openDone() { set_state(State::Waiting); }

bool CLayerPopMenu::onTouchBegan(const plat::Touch& touch) { return press_button(m_menu, touch); }

// Index 0 is the left button and 1 the right; a release with no button held gives -1 and is
// ignored.
void CLayerPopMenu::onTouchEnded(const plat::Touch&) {
  const int index = release_button(m_menu);
  if (index != 0 && index != 1) return;
  m_nResult = index;
  set_state(State::Pressed);
  m_pDraw->delay_and_callfunc(this, kActionDelay, [this] { Move_Next(); });
}

void CLayerPopMenu::onKeyReleased(plat::KeyEvent& event) {
  if (state() != State::Waiting) return;
  accept_back_key(event);
  closePopup();
}

// Acting is only the starting point: the big-game action may move on to WaitingForHost, and a
// reload returns to Waiting.
void CLayerPopMenu::Move_Next() {
  set_state(State::Acting);
  switch (m_nKind) {
    case kNoticeReview: move_next_review_1(); break;
    case kNoticeApology:
    case kNoticeThanks: move_next_review_go(); break;
    case kNoticeShare: move_next_share(); break;
    case kNoticeBigGame: move_next_big_game(); break;
    case kNoticeMoneyRecord:
    case kNoticeScoreRecord: move_next_new_record(); break;
    default: closePopup(); break;
  }
}

// The next kind is written to the profile because reloadPopup reads it from there. The right
// button leads to the thanks page, the left one to the apology.
void CLayerPopMenu::move_next_review_1() {
  m_pApp->popup_kind = m_nResult == 1 ? kNoticeThanks : kNoticeApology;
  reloadPopup();
}

// Both follow-up pages act alike: only the right button marks the review as done and opens the
// market page.
void CLayerPopMenu::move_next_review_go() {
  if (m_nResult != 1) {
    closePopup();
    return;
  }
  m_pApp->setReviewDone();
  PPlatformAddon::CallMarketBrowser();
  close_later();
}

void CLayerPopMenu::move_next_share() {
  if (m_nResult != 1) {
    closePopup();
    return;
  }
  PPlatformAddon::CallAppShare();
  close_later();
}

void CLayerPopMenu::move_next_big_game() {
  if (m_nResult != 1) {
    m_pApp->declineBigGame();
    closePopup();
    return;
  }
  // Set before the request, so that an answer arriving during the call is accepted; in Acting,
  // onSendIntValue would ignore it.
  set_state(State::WaitingForHost);
  PPlatformAddon::ShowVideoAD(kRewardVideo);
}

void CLayerPopMenu::move_next_new_record() {
  if (m_nResult != 1) {
    closePopup();
    return;
  }
  PPlatformAddon::CallLeaderBoard(m_nKind == kNoticeMoneyRecord ? PPlatformAddon::kBoardBestMoney
                                                              : PPlatformAddon::kBoardBestScore);
  close_later();
}

void CLayerPopMenu::reloadPopup() {
  m_nKind = m_pApp->popup_kind;
  // The new page is built over the emptied background, without an opening
  // animation.
  if (m_pBackground) m_pBackground->remove_all_children(true);
  // The old records belong to sprites just removed from the background, and leaving them would
  // shift the new buttons past indexes 0 and 1.
  m_menu.clear();
  init_sprite_pop_menu();
  openDone();
}

// The state stays Acting during the wait, so the buttons and the Back key do nothing until the
// popup is gone.
void CLayerPopMenu::close_later() {
  m_pDraw->delay_and_callfunc(this, kHostPageDelay, [this] { closePopup(); });
}

void CLayerPopMenu::closePopup() {
  set_state(State::Acting);
  close_without_result();
}

void CLayerPopMenu::onSendIntValue(int value) {
  // Only the answer to the video request counts: a value at another moment
  // (no video asked for) neither closes the offer nor grants its bonus.
  if (m_nKind != kNoticeBigGame || state() != State::WaitingForHost) return;
  // A nonzero answer returns to Waiting, where the player can ask for the video again or decline.
  if (value == 0)
    closePopup();
  else
    set_state(State::Waiting);
}
