/*
 * Draws the table's two information strips and keeps their labels in step with the hand and the
 * profile. create builds the strips, hangs empty tagged labels on them and fills them through
 * update_bar. Later updates find each label again by its tag through getLabel, so no label
 * pointers are stored.
 */
#include "table/CNodeBar.h"

#include <string>

#include "flow/TableHand.h"
#include "frontend/UiText.h"
#include "platform/engine/DesignSize.h"
#include "profile/AppManager.h"
#include "rules/AiLevel.h"
#include "rules/CGameManager.h"
#include "services/RvUtil.h"
#include "shell/CDraw.h"
#include "table/TableCells.h"

namespace {

constexpr plat::Color kBigGameColour{255, 240, 0, 255};
constexpr plat::Color kWhite{255, 255, 255, 255};
constexpr int kBigGameFrom = 2;  // a multiplier from this on means a big game is on
constexpr int kLabelSize = 20;

std::string money_text(uint64_t money) { return RvUtil::SetDigitNumText(static_cast<int64_t>(money), 1, 2, true, 1); }

// The tag is the only handle kept on the label; getLabel depends on it.
void add_label(CDraw* draw, plat::Node* bar, float x, int align, int tag) {
  if (plat::Label* label = draw->DrawText(bar, "", x, 18, kFontFile, kLabelSize, RvColor4B{}, align))
    label->set_tag(tag);
}

}  // namespace

std::shared_ptr<CNodeBar> CNodeBar::create() {
  auto bar = std::make_shared<CNodeBar>();
  CDraw* draw = bar->m_pDraw;
  plat::TexturePtr objects = draw->GetTexture(kFolderGame, cells::kObjectSheet);
  bar->m_pUpperBar =
      draw->createSpriteWithTexture(bar.get(), objects, cells::kInfoBar, ALIGN_LEFT_TOP, kTagUpperBar, -999, true, 1.f);
  // The strip is aligned by its top-left corner, so it hangs down from the top edge of the design
  // area.
  bar->m_pUpperBar->set_position(0, plat::kDesignHeight);
  add_label(draw, bar->m_pUpperBar, 10, ALIGN_LEFT_MIDDLE, kTagStake);
  add_label(draw, bar->m_pUpperBar, 534, ALIGN_RIGHT_MIDDLE, kTagBigGame);
  add_label(draw, bar->m_pUpperBar, 270, ALIGN_CENTER_MIDDLE, kTagAiLevel);
  bar->m_pLowerBar = draw->createSpriteWithTexture(bar.get(), objects, cells::kInfoBar, ALIGN_LEFT_BOTTOM,
                                                   kTagLowerBar, -999, true, 1.f);
  bar->m_pLowerBar->set_position(0, 0);
  add_label(draw, bar->m_pLowerBar, 10, ALIGN_LEFT_MIDDLE, kTagLevel);
  add_label(draw, bar->m_pLowerBar, 534, ALIGN_RIGHT_MIDDLE, kTagLevelUp);
  bar->update_bar();
  return bar;
}

// Leaves both strips null; until create adds them getLabel returns nullptr and the updates do
// nothing.
CNodeBar::CNodeBar() : m_pGame(table_hand()), m_pDraw(CDraw::GetInstance()) {}

// The three tags named here are looked up on the upper strip, all others on the lower one. A new
// upper label must be added to this test or it will not be found.
plat::Label* CNodeBar::getLabel(int tag) const {
  plat::Sprite* bar = tag == kTagStake || tag == kTagBigGame || tag == kTagAiLevel ? m_pUpperBar : m_pLowerBar;
  return bar ? dynamic_cast<plat::Label*>(bar->child_by_tag(tag)) : nullptr;
}

void CNodeBar::update_bar() {
  if (plat::Label* stake = getLabel(kTagStake)) stake->set_text("점당 " + money_text(m_pGame->m_seedMoney));
  updateBigGame(getLabel(kTagBigGame));
  if (plat::Label* ai = getLabel(kTagAiLevel)) {
    // The level the computer seats play this hand at; nothing at level 0.
    const int level = ai_table_level(m_pGame->m_aiLevel);
    ai->set_text(level > 0 ? UiTextWithString(kUiTextAiLevelBar, GetUiText(kUiTextAiLevelFirst + level)) : "");
    ai->set_visible(level > 0);
  }
  // Levels are stored from 0 and shown from 1, so level 0 reads "Lv.1". Widening before the
  // addition keeps the largest int from overflowing.
  if (plat::Label* level = getLabel(kTagLevel)) level->set_text("Lv." + std::to_string(int64_t{m_pGame->m_level} + 1));
  if (plat::Label* goal = getLabel(kTagLevelUp))
    goal->set_text("레벨업 조건: " + money_text(m_pGame->getGoalMoney(m_pGame->m_level)) + " 이상 소지");
}

// A running big game takes precedence over the countdown: multiplier 3 shows the yellow notice,
// while multiplier 1 with countdown 5 shows five hands to go in white. Both paths set the colour
// because they share one label.
void CNodeBar::updateBigGame(plat::Label* label) {
  if (!label) return;
  const int multiplier = AppManager::GetInstance()->data.big_game_multiplier;
  if (multiplier >= kBigGameFrom) {
    label->set_text("이번 판은 " + std::to_string(multiplier) + "배 대박판");
    label->set_text_color(kBigGameColour);
    return;
  }
  const int countdown = m_pGame->m_bigGameCountdown;
  label->set_text(countdown > 0 ? std::to_string(countdown) + "판만 치면 대박판" : " ");
  label->set_text_color(kWhite);
}

// The text is refreshed before the label is shown. update_bar rewrites the text but leaves this
// label's visibility alone, so a hidden label stays hidden.
void CNodeBar::visibleBigGame(bool show) {
  plat::Label* label = getLabel(kTagBigGame);
  if (!label) return;
  if (show) updateBigGame(label);
  label->set_visible(show);
}
