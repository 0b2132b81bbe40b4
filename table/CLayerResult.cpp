/*
 * Builds the win-or-loss popup from the settled hand and runs its input until it removes itself.
 * init reads the hand, lays out the phrase, stamp, money rows and buttons, and starts the
 * entrance; procNormal then opens the input. A release is routed by button index either to
 * close_after_delay, which leads to Move_Next, or to the breakdown panel. m_pBreakdown decides the
 * routing: while it is set, touches and the Back key go to the panel instead of the buttons.
 */
#include "table/CLayerResult.h"

#include <algorithm>
#include <string>

#include "flow/TableHand.h"
#include "frontend/AppManagerPop.h"
#include "frontend/ScoreBreakdown.h"
#include "frontend/ScoreBreakdownPanel.h"
#include "frontend/UiText.h"
#include "platform/os/Clock.h"
#include "rules/CGameManager.h"
#include "rules/Random.h"
#include "shell/AppManagerUi.h"
#include "shell/CDraw.h"
#include "shell/SoundTable.h"
#include "table/PopupCells.h"
#include "table/PopupMoneyRow.h"

namespace {

constexpr int kPictureConfirm = 0;

// Shorter than kEntranceWait: the stamp reaches full size after 0.2 s and input opens at 0.5 s.
constexpr float kStampEntrance = 0.2f;

// Rows of records 0 and 1 on the background.
constexpr float kRowX = 280, kRowTop = 178, kRowStep = 64;
// A record's score carries the multiplier from this total multiplier on.
constexpr int kShownMultiplierFrom = 2;

constexpr RvColor4B kBlack{0, 0, 0, 255};
constexpr RvColor4B kWhite{255, 255, 255, 255};

// The background's lower-left corner on the screen (centred at 270, 562).
constexpr float kBackgroundLeft = 70, kBackgroundBottom = 412;
constexpr RvColor4F kBreakdownPlate{0x2B / 255.f, 0x2D / 255.f, 0x42 / 255.f, 1.f};
// Above the background and everything on it.
constexpr int kBreakdownZ = 10;

}  // namespace

// Without a background the content and both buttons are left out, but the entrance timer and the
// key binding still run, so the Back key can close the popup.
bool CLayerResult::init() {
  m_pGame = table_hand();
  m_menu.clear();
  set_state(State::Opening);
  const int winner = m_pGame->m_winner;
  // Seat 0 is the human; a win by another seat is shown as a loss.
  m_bWon = winner == 0;

  m_pBackground = AppManagerUi::make_sprite_pop_bg(this, -1, 0);
  if (m_pBackground) m_pBackground->set_tag(kTagBackground);

  // The phrase is drawn from the generator seeded with the time in seconds:
  // the same hand shown twice in one second reads the same.
  Random random;
  random.setSeed(os::calendar_seconds());
  m_nPhrase = m_bWon ? kResultWinFirst + random.next() % kResultWinCount
                     : kResultLossFirst + random.next() % kResultLossCount;

  if (m_pBackground) {
    m_pDraw->DrawText(m_pBackground, GetResultPhrase(m_nPhrase), 200, 256, kFontFile, 36, kBlack, ALIGN_CENTER_MIDDLE);
    plat::Sprite* stamp =
        m_pDraw->createSpriteWithTexture(m_pBackground, m_pDraw->GetTexture(kFolderMenu, popup_cells::kStampSheet),
                                         m_bWon ? popup_cells::kStampWon : popup_cells::kStampLost,
                                         plat::Point{92, 156}, ALIGN_CENTER_MIDDLE, false, 1.f);
    if (stamp) {
      stamp->set_tag(kTagStamp);
      // Starts at scale 0 so that startAni can grow it to full size.
      stamp->set_scale(0.f);
    }

    // Go-bak: the seat that went first and lost pays both records.
    const bool go_bak = m_pGame->isGoBak(winner);
    const int first_go = m_pGame->m_firstGoSeat;
    const uint64_t both =
        popup_row::add_saturated(m_pGame->m_scoreInfo[0].money_paid, m_pGame->m_scoreInfo[1].money_paid);
    const int sign = m_bWon ? kResultSignPlus : kResultSignMinus;
    for (int k = 0; k < 2; ++k) {
      const int loser = m_pGame->m_scoreInfo[k].loser_seat;
      uint64_t amount = m_pGame->m_scoreInfo[k].money_paid;
      // With payments of 3000 and 2000, the row of the loser who went first shows 5000 and the
      // other row 0. Without go-bak each row keeps its own payment.
      if (go_bak) amount = loser == first_go ? both : 0;
      make_sprite_money_num(amount, k, sign, kRowX, kRowTop - kRowStep * k, go_bak && loser == first_go);
    }
    // The confirm button goes into m_menu before the breakdown button, because onTouchEnded tells
    // them apart by index: kButtonConfirm is 0 and kButtonBreakdown is 1.
    AppManagerUi::init_sprite_button(m_pBackground, m_menu, kPictureConfirm, -1);
    add_breakdown_button();
  }
  startAni();

  bind_touch(true);
  bind_keys();
  set_state(State::Opening);
  return true;
}

void CLayerResult::make_sprite_money_num(uint64_t amount, int record, int sign, float x, float y, bool highlight) {
  // The hand has one record per losing seat, 0 and 1; another index draws nothing.
  if (record < 0 || record > 1) return;
  const S_WIN_SCORE_INFO& info = m_pGame->m_scoreInfo[record];
  plat::TexturePtr sheet = m_pDraw->GetTexture(kFolderMenu, popup_cells::kObjectSheet);
  plat::Sprite* row = m_pDraw->createSpriteWithTexture(m_pBackground, sheet, popup_cells::kResultRowStrip,
                                                       plat::Point{x, y}, ALIGN_CENTER_MIDDLE, true, 1.f);
  if (!row) return;
  m_pDraw->createSpriteWithTexture(row, sheet, popup_cells::seatName(info.loser_seat), plat::Point{152, 48},
                                   ALIGN_CENTER_MIDDLE, true, 1.f);
  // A score of 7 with a total multiplier of 4 passes both numbers to the text; with a multiplier
  // of 1 only the 7 is passed.
  const std::string score = info.total_mul < kShownMultiplierFrom
                                ? UiTextWithInts(76, {info.winner_score})
                                : UiTextWithInts(75, {info.winner_score, info.total_mul});
  m_pDraw->DrawText(row, score, 114, 48, kFontFile, 18, kBlack, ALIGN_RIGHT_MIDDLE);
  if (highlight)
    m_pDraw->createSpriteWithTexture(row, sheet, popup_cells::kGoBakBadge, plat::Point{-16, 38}, ALIGN_CENTER_MIDDLE,
                                     true, 1.f);
  m_pDraw->DrawText(row, popup_row::signed_money_text(sign, amount), 180, 18, kFontFile, 18, kWhite,
                    ALIGN_RIGHT_MIDDLE);
}

void CLayerResult::add_breakdown_button() {
  // A dark plate with its caption; the group is what the press shrinks.
  plat::Sprite* button = m_pDraw->makeDefaultSprite(m_pBackground, kBreakdownX, kBreakdownY, true, -1, -1);
  if (!button) return;
  // Shifted by half its size so that the plate is centred on the button's origin, where the
  // caption is centred too.
  m_pDraw->make_blind(button, -kBreakdownW / 2, -kBreakdownH / 2, kBreakdownW, kBreakdownH, kBreakdownPlate);
  m_pDraw->DrawText(button, "점수 내역", 0, 0, kFontFile, 16, kWhite, ALIGN_CENTER_MIDDLE);
  // The sprite is placed in background coordinates but its touch box is in screen coordinates, so
  // the background's corner is added: x runs from 70 + 338 - 48 = 360 to 456, y from 412 + 56 - 20
  // = 448 to 488.
  const float left = kBackgroundLeft + kBreakdownX - kBreakdownW / 2;
  const float bottom = kBackgroundBottom + kBreakdownY - kBreakdownH / 2;
  m_menu.add(button, static_cast<int>(left), static_cast<int>(left + kBreakdownW), static_cast<int>(bottom),
             static_cast<int>(bottom + kBreakdownH), 0, 1.f, 0.9f);
}

void CLayerResult::show_breakdown() {
  // One panel at a time: a second one would overwrite the only pointer through which the first is
  // removed.
  if (m_pBreakdown) return;
  m_pBreakdown = score_panel::add_panel(this, score_breakdown(*m_pGame), kBreakdownZ);
}

void CLayerResult::hide_breakdown() {
  if (!m_pBreakdown) return;
  m_pBreakdown->remove_from_parent();
  // Cleared because the touch and key handlers test this pointer; left set, they would keep
  // treating input as meant for the panel.
  m_pBreakdown = nullptr;
}

void CLayerResult::startAni() {
  if (m_pBackground) {
    if (plat::Node* stamp = m_pBackground->child_by_tag(kTagStamp)) {
      using namespace plat::act;
      stamp->set_opacity(0);
      stamp->run_action(sequence({show(), spawn({scale_to(kStampEntrance, 1.f), fade_in(kStampEntrance)})}));
    }
  }
  // Scheduled outside the stamp's branch, so input opens even when there is no stamp to animate.
  m_pDraw->delay_and_callfunc(this, kEntranceWait, [this] { procNormal(); });
  AppManagerUi::PlayEff(m_bWon ? kEffPopupWin : kEffPopupLose);
}

void CLayerResult::procNormal() { set_state(State::Waiting); }

bool CLayerResult::onTouchBegan(const plat::Touch& touch) {
  // Over the breakdown every touch is the breakdown's: it closes it.
  if (m_pBreakdown) return state() == State::Waiting;
  return press_button(m_menu, touch);
}

void CLayerResult::onTouchEnded(const plat::Touch&) {
  // Closing the panel uses up the whole touch; the return keeps the same release from also
  // pressing a button beneath it.
  if (m_pBreakdown) {
    AppManagerUi::PlayEff(kEffButton);
    hide_breakdown();
    return;
  }
  switch (release_button(m_menu)) {
    case kButtonConfirm: close_after_delay(); break;
    case kButtonBreakdown: show_breakdown(); break;
    default: break;
  }
}

void CLayerResult::onKeyReleased(plat::KeyEvent& event) {
  // Keys are ignored during the entrance and after a press, so the Back key cannot schedule a
  // second removal during the close delay.
  if (state() != State::Waiting) return;
  accept_back_key(event);
  if (m_pBreakdown) {
    hide_breakdown();
    return;
  }
  close_after_delay();
}

void CLayerResult::close_after_delay() {
  m_nResult = 0;
  // Leaves Waiting at once, while the popup stays on screen for kCloseDelay before Move_Next
  // removes it.
  set_state(State::Pressed);
  m_pDraw->delay_and_callfunc(this, kCloseDelay, [this] { Move_Next(); });
}

void CLayerResult::Move_Next() {
  set_state(State::Removing);
  close_without_result();
}
