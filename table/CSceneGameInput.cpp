// The human's touches and the Back key. Input counts only while the table
// waits for the human's play (input state 1); a touch that began on a hand
// card plays it when it ends, wherever that is.
#include "profile/AppManager.h"
#include "rules/CGameManager.h"
#include "shell/AppManagerUi.h"
#include "shell/CDraw.h"
#include "shell/SoundTable.h"
#include "table/CLayerGameDetail.h"
#include "table/CNodeCard.h"
#include "table/HandColumns.h"
#include "table/CNodeGUI.h"
#include "table/CSceneGame.h"

namespace {

// Touch areas in whole design units (x > 0 for all): lower bound exclusive,
// upper bound inclusive.
struct Area {
  int x0, x1, y0, y1;
  bool holds(int x, int y) const { return x > x0 && x <= x1 && y > y0 && y <= y1; }
};
constexpr Area kHandArea{0, 539, 34, 161};
constexpr Area kOwnPilesArea{0, 539, 164, 305};
constexpr Area kSeat1PilesArea{274, 539, 788, 923};
constexpr Area kSeat2PilesArea{0, 265, 788, 923};
constexpr Area kMenuArea{230, 309, 454, 493};
constexpr Area kFloorArea{0, 539, 334, 784};
constexpr Area kHintArea{static_cast<int>(CNodeGUI::kHintButtonX - CNodeGUI::kHintButtonW / 2),
                         static_cast<int>(CNodeGUI::kHintButtonX + CNodeGUI::kHintButtonW / 2),
                         static_cast<int>(CNodeGUI::kHintButtonY - CNodeGUI::kHintButtonH / 2),
                         static_cast<int>(CNodeGUI::kHintButtonY + CNodeGUI::kHintButtonH / 2)};

// Base points of the floor slots' hit boxes and the box around each.
constexpr int kSlotBase[12][2] = {{68, 686},  {182, 686}, {68, 418},  {182, 418}, {358, 686}, {472, 686},
                                  {358, 418}, {472, 418}, {182, 552}, {358, 552}, {68, 552},  {472, 552}};
constexpr int kSlotLeft = 35, kSlotRight = 79, kSlotBelow = 99, kSlotAbove = 59;

constexpr float kMenuLeaveDelay = 0.3f;

}  // namespace

int CSceneGame::getBadakIndex(int x, int y) {
  for (int slot = 0; slot < 12; ++slot) {
    const int bx = kSlotBase[slot][0], by = kSlotBase[slot][1];
    if (x >= bx - kSlotLeft && x <= bx + kSlotRight && y >= by - kSlotBelow && y <= by + kSlotAbove) return slot;
  }
  return -1;
}

bool CSceneGame::onTouchBegan(const plat::Touch& touch) {
  if (!chk_able_input_key()) return false;
  const int x = static_cast<int>(touch.location.x);
  const int y = static_cast<int>(touch.location.y);
  if (kHandArea.holds(x, y) && !m_pCard->isCompactHand()) {
    const int column = handColumnAt(x);
    m_nSelectedColumn = column;
    if (column < m_pGame->playerOwnCountCard(0)) {
      m_nTouchTarget = TOUCH_HAND;
      AppManagerUi::VibrateButton();
      return true;
    }
    m_nSelectedColumn = -1;
    return m_nTouchTarget != TOUCH_NONE;
  }
  if (kOwnPilesArea.holds(x, y)) {
    m_nTouchTarget = TOUCH_OWN_PILES;
    return true;
  }
  if (kSeat1PilesArea.holds(x, y)) {
    m_nTouchTarget = TOUCH_SEAT1_PILES;
    return true;
  }
  if (kSeat2PilesArea.holds(x, y)) {
    m_nTouchTarget = TOUCH_SEAT2_PILES;
    return true;
  }
  if (kMenuArea.holds(x, y)) {
    m_nTouchTarget = TOUCH_MENU;
    m_pGUI->setMenuButton(true);
    AppManagerUi::VibrateButton();
    AppManagerUi::PlayEff(kEffButton);
    return true;
  }
  if (kHintArea.holds(x, y)) {
    m_nTouchTarget = TOUCH_HINT;
    AppManagerUi::VibrateButton();
    AppManagerUi::PlayEff(kEffButton);
    return true;
  }
  if (kFloorArea.holds(x, y)) {
    m_nPressedSlot = getBadakIndex(x, y);
    if (m_nPressedSlot < 0) return m_nTouchTarget != TOUCH_NONE;
    m_nTouchTarget = TOUCH_FLOOR;
    m_pCard->setViewBadakCard(true, m_nPressedSlot);
    return true;
  }
  return m_nTouchTarget != TOUCH_NONE;
}

void CSceneGame::onTouchEnded(const plat::Touch& /*touch*/) {
  if (!chk_able_input_key()) return;
  const int target = m_nTouchTarget;
  m_nTouchTarget = TOUCH_NONE;
  switch (target) {
    case TOUCH_HAND: game_play_card(m_nSelectedColumn); return;
    case TOUCH_OWN_PILES:
    case TOUCH_SEAT1_PILES:
    case TOUCH_SEAT2_PILES: open_detail(target - TOUCH_OWN_PILES); return;
    case TOUCH_MENU:
      m_pGUI->setMenuButton(false);
      leave_after(kMenuLeaveDelay, kResultLobby);
      return;
    case TOUCH_FLOOR:
      if (m_nPressedSlot >= 0) m_pCard->setViewBadakCard(false, m_nPressedSlot);
      m_nPressedSlot = -1;
      return;
    case TOUCH_HINT: m_flow->ask_hint(); return;
    default: return;
  }
}

void CSceneGame::update_hint_button() {
  m_pGUI->setHintButton(chk_able_input_key(), m_nTouchTarget == TOUCH_HINT);
}

// The application went to the background with a finger down: a held floor
// slot closes, nothing is played.
void CSceneGame::onTouchCancelled(const plat::Touch& /*touch*/) {
  if (m_nTouchTarget == TOUCH_MENU) m_pGUI->setMenuButton(false);
  if (m_nPressedSlot >= 0) m_pCard->setViewBadakCard(false, m_nPressedSlot);
  m_nPressedSlot = -1;
  m_nTouchTarget = TOUCH_NONE;
}

// The Back key leaves the table at once, through the advert to the title;
// the hand stays saved.
void CSceneGame::onKeyReleased(plat::KeyEvent& event) {
  if (!chk_able_input_key()) return;
  AppManagerUi::VibrateButton();
  AppManagerUi::PlayEff(kEffButton);
  event.handled = true;
  leave_after(0.0f, kResultBackKey);
}

void CSceneGame::open_detail(int seat) {
  m_pApp->detail_seat = seat;
  std::shared_ptr<CLayerGameDetail> detail = create<CLayerGameDetail>();
  if (!detail) return;
  m_nInputState = static_cast<int>(TableInput::DetailOpen);
  m_bPopupOpen = true;
  add_child(std::move(detail), kZNotice, kTagDetailView);
}
