/*
 * Shows one of two full-screen pages, picked once while the layer is built: a table of figures
 * read from the profile, or a set of pictures with buttons to page through them. Touches go
 * through one button list whose indexes decide the action, so the close button has to be added
 * before the page buttons. Paging keeps the popup ready for input. Closing by touch first enters a
 * closing state and waits, while the Back key closes at once; both end in Move_Next.
 */
#include "frontend/CLayerPopBig.h"

#include <cstdio>

#include "frontend/GuideCells.h"
#include "frontend/UiText.h"
#include "profile/AppManager.h"
#include "services/RvUtil.h"
#include "shell/AppManagerUi.h"
#include "shell/CDraw.h"
#include "shell/SoundTable.h"

namespace {

constexpr const char* kMenuSheet = "menu_object.png";
constexpr plat::Rect kTitleBarRect{0, 0, 540, 76};
constexpr plat::Rect kCloseRect{320, 242, 50, 50};
constexpr plat::Rect kHeaderRect{0, 242, 320, 62};
constexpr plat::Rect kSeparatorRect{0, 238, 458, 4};
constexpr plat::Point kRulesPageCentre{270, 414};
// The page buttons sit on the header's row, either side of its plate.
constexpr plat::Point kPreviousCentre{58, 818};
// With the half sizes below, the two touch areas span x 3 to 113 and 427 to 537, both at y 792 to
// 844.
constexpr plat::Point kNextCentre{482, 818};
constexpr int kButtonHalfWidth = 55;
constexpr int kButtonHalfHeight = 26;
// The lines frame the row groups of make_anal: 670 falls between the rows at 702 and 610, 520
// between 564 and 472, 380 between 426 and 334, and 194 between 242 and 150. Moving a row means
// checking these too.
constexpr float kSeparatorY[] = {734, 670, 520, 380, 194, 62};
const RvColor4B kWhite{255, 255, 255, 255};
const RvColor4B kHeaderInk{240, 255, 160, 255};
const RvColor4F kDim{0.2f, 0.2f, 0.2f, 1.f};

std::string money_text(uint64_t value) {
  return RvUtil::SetDigitNumText(static_cast<int64_t>(value), 1, 2, true, 1);
}

// The pattern is handed to snprintf at run time, so it must take exactly one int. Text too long
// for the buffer is cut short.
std::string number_text(const char* pattern, int value) {
  char buffer[kUiTextBuffer];
  std::snprintf(buffer, sizeof buffer, pattern, value);
  return buffer;
}

}  // namespace

// The sum and the product are taken in 64 bits, because wins x 1000 would pass the 32-bit range
// from 2,147,484 wins on. The division drops the remainder: 7 wins and 5 losses give 7000 / 12 =
// 583.
int CLayerPopBig::getWinRate(int wins, int losses) {
  const int64_t played = static_cast<int64_t>(wins) + losses;
  if (played <= 0) return 0;
  return static_cast<int>(static_cast<int64_t>(wins) * 1000 / played);
}

// The last digit of the rate is the decimal: 583 splits into 58 and 3 and reads "58.3%".
std::string CLayerPopBig::win_rate_text(int rate) {
  char buffer[kUiTextBuffer];
  std::snprintf(buffer, sizeof buffer, "%d.%d%%", rate / 10, rate % 10);
  return buffer;
}

bool CLayerPopBig::init() {
  m_menu.clear();
  // Taken once here; a later change of the profile's popup kind does not alter this popup.
  m_nKind = m_pApp->popup_kind;
  set_state(State::Building);

  m_pDraw->make_blind(this, 0, 0, plat::kDesignWidth, plat::kDesignHeight, kDim);
  plat::TexturePtr sheet = m_pDraw->GetTexture(kFolderMenu, kMenuSheet);
  plat::Sprite* bar =
      m_pDraw->createSpriteWithTexture(this, sheet, kTitleBarRect, plat::Point{0, plat::kDesignHeight}, ALIGN_LEFT_TOP, true, 1.f);
  if (bar) {
    m_pDraw->DrawText(bar, GetUiText(m_nKind == kKindRules ? 58 : 36), 270, 42, kFontFile, 46, kWhite,
                      ALIGN_CENTER_MIDDLE);
    plat::Sprite* close = m_pDraw->createSpriteWithTexture(bar, sheet, kCloseRect, plat::Point{38, 42},
                                                           ALIGN_CENTER_MIDDLE, true, 1.f);
    // The sprite sits in the bar's coordinates, but the touch area is in screen coordinates and
    // reaches up to the top edge of the design area. Being added first gives it the index
    // kButtonClose.
    m_menu.add(close, 0, 50, 910, static_cast<int>(plat::kDesignHeight), 0, 1.f, 0.9f);
  }
  plat::Sprite* header =
      m_pDraw->createSpriteWithTexture(this, sheet, kHeaderRect, plat::Point{270, 818}, ALIGN_CENTER_MIDDLE, true, 1.f);
  if (header) header->set_tag(kTagHeader);

  // Any other kind gets just the title bar and the header plate, and can still be closed.
  if (m_nKind == kKindStats)
    make_anal(header);
  else if (m_nKind == kKindRules)
    make_rule(header);

  // There is no opening animation to wait for, so the popup becomes ready as soon as its children
  // exist.
  openDone();
  bind_touch(true);
  bind_keys();
  return true;
}

// The header carries today's rate and the rows carry the lifetime figures. All are copied into
// labels here, so they do not follow later changes of the profile.
void CLayerPopBig::make_anal(plat::Node* header) {
  const S_PROFILE_MAIN& d = m_pApp->data;
  if (header)
    m_pDraw->DrawText(header, "오늘의 승률 " + win_rate_text(getWinRate(d.wins_today, d.losses_today)), 160, 31,
                      kFontFile, 30, kHeaderInk, ALIGN_CENTER_MIDDLE);

  char record[kUiTextBuffer];
  std::snprintf(record, sizeof record, "%d승/%d패", d.wins, d.losses);
  const struct {
    float y;
    int label;
    std::string value;
  } rows[] = {
      // Shown one up from the stored level, in 64 bits: any level a file holds has a next one.
      {702, 59, std::to_string(int64_t{d.level} + 1)},
      {610, 60, record},
      {564, 61, win_rate_text(getWinRate(d.wins, d.losses))},
      {472, 62, "+" + money_text(d.total_money_won)},
      {426, 63, "-" + money_text(d.total_money_lost)},
      {334, 64, "+" + money_text(d.best_money)},
      {288, 65, number_text("%d점", d.best_score)},
      {242, 66, number_text("%d연승", d.best_win_streak)},
      {150, 67, number_text("%d회", d.opponent_bankruptcies)},
      {104, 68, number_text("%d회", d.human_bankruptcies)},
  };
  for (const auto& row : rows) {
    m_pDraw->DrawText(this, GetUiText(row.label), 44, row.y, kFontFile, 26, kWhite, ALIGN_LEFT_MIDDLE);
    m_pDraw->DrawText(this, row.value, 496, row.y, kFontFile, 26, kWhite, ALIGN_RIGHT_MIDDLE);
  }
  plat::TexturePtr sheet = m_pDraw->GetTexture(kFolderMenu, kMenuSheet);
  for (float y : kSeparatorY)
    m_pDraw->createSpriteWithTexture(this, sheet, kSeparatorRect, plat::Point{270, y}, ALIGN_CENTER_MIDDLE, true, 1.f);
}

// The previous button is added before the next one, after the close button, to match
// kButtonPrevious and kButtonNext. The closing call to show_rule_page replaces the plain header
// text with the page counter and hides the previous button on the first page.
void CLayerPopBig::make_rule(plat::Node* header) {
  if (header)
    m_pHeaderText = m_pDraw->DrawText(header, GetUiText(51), 160, 31, kFontFile, 30, kHeaderInk, ALIGN_CENTER_MIDDLE);
  m_pRulesPage = m_pDraw->createSpriteWithTexture(
      this, m_pDraw->GetTexture(kFolderMenu, guide_cells::rulesPagePicture(0)), guide_cells::rulesPageRect(0),
      kRulesPageCentre, ALIGN_CENTER_MIDDLE, true, 1.f);
  plat::TexturePtr buttons = m_pDraw->GetTexture(kFolderMenu, guide_cells::kGuideButtons);
  m_pPrevious = add_page_button(buttons, guide_cells::kPreviousPage, kPreviousCentre);
  m_pNext = add_page_button(buttons, guide_cells::kNextPage, kNextCentre);
  show_rule_page(0);
}

// The touch area is derived from the centre, so moving a button moves its area as well. Hiding the
// sprite later does not take its record off the list, which is why onTouchBegan checks visibility.
plat::Sprite* CLayerPopBig::add_page_button(const plat::TexturePtr& sheet, plat::Rect cell, plat::Point centre) {
  plat::Sprite* button = m_pDraw->createSpriteWithTexture(this, sheet, cell, centre, ALIGN_CENTER_MIDDLE, true, 1.f);
  m_menu.add(button, static_cast<int>(centre.x) - kButtonHalfWidth, static_cast<int>(centre.x) + kButtonHalfWidth,
             static_cast<int>(centre.y) - kButtonHalfHeight, static_cast<int>(centre.y) + kButtonHalfHeight, 0, 1.f,
             0.9f);
  return button;
}

// Out-of-range pages are clamped here, so -3 shows page 0. The picture and its cell are both
// looked up again because they depend on the page. The counter is one up from the index, so page 0
// reads as 1.
void CLayerPopBig::show_rule_page(int page) {
  m_nPage = page < 0 ? 0 : (page >= guide_cells::kRulesPages ? guide_cells::kRulesPages - 1 : page);
  if (m_pRulesPage)
    m_pRulesPage->set_texture(m_pDraw->GetTexture(kFolderMenu, guide_cells::rulesPagePicture(m_nPage)),
                              guide_cells::rulesPageRect(m_nPage));
  if (m_pHeaderText) {
    char counter[kUiTextBuffer];
    std::snprintf(counter, sizeof counter, "%s  %d/%d", GetUiText(51), m_nPage + 1, guide_cells::kRulesPages);
    m_pHeaderText->set_text(counter);
  }
  if (m_pPrevious) m_pPrevious->set_visible(m_nPage > 0);
  if (m_pNext) m_pNext->set_visible(m_nPage < guide_cells::kRulesPages - 1);
}

void CLayerPopBig::openDone() {
  AppManagerUi::PlayEff(kEffPopup);
  set_state(State::Ready);
}

bool CLayerPopBig::onTouchBegan(const plat::Touch& touch) {
  // Every touch is kept from the lobby below: the list hidden under this
  // full-screen popup must not scroll.
  if (state() != State::Ready) return true;
  const int button = m_menu.press(touch.location.x, touch.location.y);
  if (button < 0) return true;
  // A page button hidden at the first or last page is not there to press.
  if (m_menu.menu[button].sprite && !m_menu.menu[button].sprite->visible()) {
    // The press above already holds the button; letting go here keeps the coming release from
    // turning a page.
    m_menu.release();
    return true;
  }
  AppManagerUi::PlayEff(kEffButton);
  return true;
}

void CLayerPopBig::onTouchEnded(const plat::Touch&) {
  if (state() != State::Ready) return;
  const int button = m_menu.release();
  if (button < 0) return;
  // Paging leaves the state at Ready, so the next press can follow immediately.
  if (button == kButtonPrevious || button == kButtonNext) {
    turn_rule_page(button == kButtonNext ? 1 : -1);
    return;
  }
  m_nResult = 0;
  // Leaving Ready makes further touches and the Back key do nothing during the delay, so the close
  // is scheduled once.
  set_state(State::Closing);
  m_pDraw->delay_and_callfunc(this, kCloseDelay, [this] { Move_Next(); });
}

// A step past either end is dropped before show_rule_page would clamp it, so the shown page is not
// set again.
void CLayerPopBig::turn_rule_page(int step) {
  const int page = m_nPage + step;
  if (page < 0 || page >= guide_cells::kRulesPages) return;
  show_rule_page(page);
}

// Closes without the delay used for the button. The key is marked handled here because this path
// plays the sound itself and does not go through accept_back_key, which would also vibrate.
void CLayerPopBig::onKeyReleased(plat::KeyEvent& event) {
  if (state() != State::Ready) return;
  AppManagerUi::PlayEff(kEffButton);
  m_nResult = 0;
  event.handled = true;
  Move_Next();
}

// Closing sets input state 3, which state() reports as Removed, so later input is refused.
void CLayerPopBig::Move_Next() { close_with_result(0); }
