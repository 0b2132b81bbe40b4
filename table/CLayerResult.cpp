#include "table/CLayerResult.h"

#include <algorithm>
#include <limits>
#include <string>

#include "frontend/AppManagerPop.h"
#include "frontend/UiText.h"
#include "platform/os/Clock.h"
#include "rules/CGameManager.h"
#include "rules/Random.h"
#include "services/RvUtil.h"
#include "shell/AppManagerUi.h"
#include "shell/CDraw.h"
#include "shell/SoundTable.h"

namespace {

constexpr int kEffPopupLose = 23;
constexpr int kEffPopupWin = 24;

constexpr int kPictureConfirm = 0;

constexpr const char* kStampSheet = "mark_result.png";
constexpr plat::Rect kStampWon{0, 0, 114, 114};
constexpr plat::Rect kStampLost{114, 0, 114, 114};
constexpr float kStampEntrance = 0.2f;

constexpr const char* kObjectSheet = "pop_object.png";
constexpr plat::Rect kRowStrip{0, 34, 188, 36};
constexpr plat::Rect kGoBakBadge{0, 98, 60, 60};
constexpr float kSeatNameWidth = 68, kSeatNameTop = 70, kSeatNameHeight = 28;
// Rows of records 0 and 1 on the background.
constexpr float kRowX = 280, kRowTop = 178, kRowStep = 64;
// A record's score carries the multiplier from this total multiplier on.
constexpr int kShownMultiplierFrom = 2;

constexpr RvColor4B kBlack{0, 0, 0, 255};
constexpr RvColor4B kWhite{255, 255, 255, 255};

uint64_t add_saturated(uint64_t a, uint64_t b) {
  return b > std::numeric_limits<uint64_t>::max() - a ? std::numeric_limits<uint64_t>::max() : a + b;
}

std::string money_text(uint64_t value) {
  const uint64_t shown = std::min<uint64_t>(value, std::numeric_limits<int64_t>::max());
  return RvUtil::SetDigitNumText(static_cast<int64_t>(shown), 1, 2, true, 1);
}

}  // namespace

bool CLayerResult::init() {
  m_pGame = CGameManager::GetInstance();
  m_menu.clear();
  m_nInputState = kStateOpening;
  const int winner = m_pGame->m_winner;
  m_bWon = winner == 0;

  m_pBackground = AppManagerUi::make_sprite_pop_bg(this, -1, 0);
  if (m_pBackground) m_pBackground->set_tag(kTagBackground);

  // The phrase is drawn from the generator seeded with the time in seconds:
  // the same hand shown twice in one second reads the same.
  Random::setSeed(os::calendar_seconds());
  m_nPhrase = m_bWon ? kResultWinFirst + Random::next() % kResultWinCount
                     : kResultLossFirst + Random::next() % kResultLossCount;

  if (m_pBackground) {
    m_pDraw->DrawText(m_pBackground, GetResultPhrase(m_nPhrase), 200, 256, kFontFile, 36, kBlack,
                      ALIGN_CENTER_MIDDLE);
    plat::Sprite* stamp = m_pDraw->createSpriteWithTexture(m_pBackground, m_pDraw->GetTexture(kFolderMenu, kStampSheet),
                                                           m_bWon ? kStampWon : kStampLost, plat::Point{92, 156},
                                                           ALIGN_CENTER_MIDDLE, false, 1.f);
    if (stamp) {
      stamp->set_tag(kTagStamp);
      stamp->set_scale(0.f);
    }

    // Go-bak: the seat that went first and lost pays both records.
    const bool go_bak = m_pGame->isGoBak(winner);
    const int first_go = m_pGame->m_firstGoSeat;
    const uint64_t both = add_saturated(m_pGame->m_scoreInfo[0].money_paid, m_pGame->m_scoreInfo[1].money_paid);
    const int sign = m_bWon ? kResultSignPlus : kResultSignMinus;
    for (int k = 0; k < 2; ++k) {
      const int loser = m_pGame->m_scoreInfo[k].loser_seat;
      uint64_t amount = m_pGame->m_scoreInfo[k].money_paid;
      if (go_bak) amount = loser == first_go ? both : 0;
      make_sprite_money_num(amount, k, sign, kRowX, kRowTop - kRowStep * k, go_bak && loser == first_go);
    }
    AppManagerUi::init_sprite_button(m_pBackground, m_menu, kPictureConfirm, -1);
  }
  startAni();

  bind_touch(true);
  bind_keys();
  m_nInputState = kStateOpening;
  return true;
}

void CLayerResult::make_sprite_money_num(uint64_t amount, int record, int sign, float x, float y, bool highlight) {
  if (record < 0 || record > 1) return;
  const S_WIN_SCORE_INFO& info = m_pGame->m_scoreInfo[record];
  plat::TexturePtr sheet = m_pDraw->GetTexture(kFolderMenu, kObjectSheet);
  plat::Sprite* row = m_pDraw->createSpriteWithTexture(m_pBackground, sheet, kRowStrip, plat::Point{x, y},
                                                       ALIGN_CENTER_MIDDLE, true, 1.f);
  if (!row) return;
  const int seat = std::clamp(info.loser_seat, 0, kGameSeats - 1);
  m_pDraw->createSpriteWithTexture(row, sheet, plat::Rect{kSeatNameWidth * seat, kSeatNameTop, kSeatNameWidth, kSeatNameHeight},
                                   plat::Point{152, 48}, ALIGN_CENTER_MIDDLE, true, 1.f);
  const std::string score = info.total_mul < kShownMultiplierFrom
                                ? UiTextWithInts(76, {info.winner_score})
                                : UiTextWithInts(75, {info.winner_score, info.total_mul});
  m_pDraw->DrawText(row, score, 114, 48, kFontFile, 18, kBlack, ALIGN_RIGHT_MIDDLE);
  if (highlight)
    m_pDraw->createSpriteWithTexture(row, sheet, kGoBakBadge, plat::Point{-16, 38}, ALIGN_CENTER_MIDDLE, true, 1.f);
  m_pDraw->DrawText(row, std::string(GetResultPhrase(sign)) + money_text(amount), 180, 18, kFontFile, 18, kWhite,
                    ALIGN_RIGHT_MIDDLE);
}

void CLayerResult::startAni() {
  if (m_pBackground) {
    if (plat::Node* stamp = m_pBackground->child_by_tag(kTagStamp)) {
      using namespace plat::act;
      stamp->set_opacity(0);
      stamp->run_action(
          sequence({show(), spawn({scale_to(kStampEntrance, 1.f), fade_in(kStampEntrance)})}));
    }
  }
  m_pDraw->delay_and_callfunc(this, kEntranceWait, [this] { procNormal(); });
  AppManagerUi::PlayEff(m_bWon ? kEffPopupWin : kEffPopupLose);
}

void CLayerResult::procNormal() { m_nInputState = kStateWaiting; }

bool CLayerResult::onTouchBegan(const plat::Touch& touch) {
  if (m_nInputState != kStateWaiting) return false;
  if (m_menu.press(touch.location.x, touch.location.y) < 0) return false;
  AppManagerUi::VibrateButton();
  AppManagerUi::PlayEff(kEffButton);
  return true;
}

void CLayerResult::onTouchEnded(const plat::Touch&) {
  if (m_nInputState != kStateWaiting) return;
  if (m_menu.release() != 0) return;
  close_after_delay();
}

void CLayerResult::onKeyReleased(plat::KeyEvent& event) {
  if (m_nInputState != kStateWaiting) return;
  AppManagerUi::PlayEff(kEffButton);
  AppManagerUi::VibrateButton();
  event.handled = true;
  close_after_delay();
}

void CLayerResult::close_after_delay() {
  m_nResult = 0;
  m_nInputState = kStatePressed;
  m_pDraw->delay_and_callfunc(this, kCloseDelay, [this] { Move_Next(); });
}

void CLayerResult::Move_Next() {
  m_nInputState = kStateRemoving;
  close_without_result();
}
