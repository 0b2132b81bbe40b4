/*
 * Draws the table's surroundings: background, strips, menu and hint buttons, and a panel per seat
 * with money, score, marks and turn signs. The creation code builds the nodes once under fixed
 * tags, and the update methods find them again by tag and write in values read from the game
 * manager. The turn display remembers the last seat shown, so its animations restart when the turn
 * changes and not on each call. Lookups of a missing panel or label give null, which the update
 * methods test before writing.
 */
#include "table/CNodeGUI.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "flow/ProfileSteps.h"
#include "flow/TableHand.h"
#include "platform/engine/Actions.h"
#include "profile/AppManager.h"
#include "rules/CGameManager.h"
#include "services/RvUtil.h"
#include "services/SoundId.h"
#include "shell/AppManagerUi.h"
#include "shell/CDraw.h"
#include "table/TableCells.h"
#include "table/TextPlate.h"

using plat::Point;
namespace act = plat::act;

namespace {

// Points are in the gui's own coordinates, as the panels are added without an offset. Marks start
// at firstMark and run to the left.
struct SeatPlaces {
  Point money, score, icon, bar, firstMark;
};
constexpr SeatPlaces kPlaces[3] = {
    {{60, 312}, {536, 312}, {30, 312}, {270, 310}, {440, 312}},
    {{276, 882}, {536, 882}, {302, 908}, {406, 896}, {514, 908}},
    {{4, 882}, {264, 882}, {30, 908}, {134, 896}, {242, 908}},
};

// First picture column of each mark and how many pictures it has.
constexpr int kMarkBase[CNodeGUI::MARK_COUNT] = {19, 0, 9, 12, 15, 16, 17, 18};
// A mark's pictures follow one another from its base: the second entry covers columns 0 to 8, the
// third 9 to 11, the fourth 12 to 14. The two tables must change together, and in the order of the
// mark enumeration.
constexpr int kMarkPictures[CNodeGUI::MARK_COUNT] = {1, 9, 3, 3, 1, 1, 1, 1};

// A computer seat's hand count: between its money and its score.
constexpr Point kHandCountAt[3] = {{0, 0}, {445, 882}, {173, 882}};
constexpr text_plate::Look kHandCountLook{16, plat::Color{255, 255, 255, 255}, plat::Color{40, 70, 130, 230}};
constexpr text_plate::Look kHintButtonLook{22, plat::Color{255, 226, 90, 255}, plat::Color{20, 40, 20, 200}};
constexpr uint8_t kHintDimmed = 110;

constexpr plat::Color kTurnColour{255, 240, 0, 255};
constexpr plat::Color kWhite{255, 255, 255, 255};
// The streak code packs seat and length into one number: 2000003 is seat 2 with 3 wins in a row. A
// streak is shown from kStreakShown on.
constexpr int kStreakSeatUnit = 1000000;
constexpr int kStreakShown = 2;

// Zero is shown as a word for being broke instead of a number.
std::string money_text(uint64_t money) {
  if (money == 0) return "파산";
  return RvUtil::SetDigitNumText(static_cast<int64_t>(money), 1, 2, true, 1);
}

}  // namespace

// Needs a current hand, since the result of table_hand() is dereferenced here.
std::shared_ptr<CNodeGUI> CNodeGUI::create() { return create(*table_hand()); }

// The gui keeps a pointer to the hand, so the hand must outlive it.
std::shared_ptr<CNodeGUI> CNodeGUI::create(CGameManager& hand) {
  auto gui = std::make_shared<CNodeGUI>(hand);
  CDraw* draw = gui->m_pDraw;
  AppManagerUi::make_game_bg(gui.get(), AppManager::GetInstance()->data.table_background);
  plat::TexturePtr objects = draw->GetTexture(kFolderGame, cells::kObjectSheet);
  draw->createSpriteWithTexture(gui.get(), objects, cells::kUpperStrip, Point{0, 924}, ALIGN_LEFT_TOP, true, 1.f);
  draw->createSpriteWithTexture(gui.get(), objects, cells::kLowerStrip, Point{0, 330}, ALIGN_LEFT_TOP, true, 1.f);
  // The gui holds the button as its child; the member is a plain pointer for changing it later.
  gui->m_pMenuButton = draw->createSpriteWithTexture(gui.get(), objects, cells::kMenuButton, ALIGN_CENTER_MIDDLE,
                                                     kTagMenuButton, -999, true, 1.f);
  gui->m_pMenuButton->set_position(270, 474);
  gui->m_pHintButton = text_plate::make(gui.get(), "훈수", Point{kHintButtonX, kHintButtonY}, kHintButtonLook, 0,
                                        kTagHintButton);
  // Starts dimmed and unpressed until the caller enables it.
  gui->setHintButton(false, false);
  for (int seat = 0; seat < 3; ++seat) gui->buildSeatPanel(seat);
  return gui;
}

CNodeGUI::CNodeGUI() : CNodeGUI(*table_hand()) {}

CNodeGUI::CNodeGUI(CGameManager& hand) : m_pGame(&hand), m_pDraw(CDraw::GetInstance()) {}

void CNodeGUI::buildSeatPanel(int seat) {
  plat::NodePtr panel = plat::Node::create();
  // A plain pointer is enough because add_child keeps the panel alive with the gui.
  m_pSeatPanel[seat] = panel.get();
  add_child(panel);
  const SeatPlaces& at = kPlaces[seat];
  plat::TexturePtr objects = m_pDraw->GetTexture(kFolderGame, cells::kObjectSheet);
  plat::Node* p = panel.get();
  m_pDraw->createSpriteWithTexture(p, objects, cells::kTurnRing, ALIGN_CENTER_MIDDLE, kTagTurnRing, -999, false, 1.f)
      ->set_position(at.icon);
  m_pDraw->createSpriteWithTexture(p, objects, cells::seatIcon(seat), ALIGN_CENTER_MIDDLE, kTagIcon, -999, true, 1.f)
      ->set_position(at.icon);
  m_pDraw
      ->createSpriteWithTexture(p, objects, seat == 0 ? cells::kHighlightBarHuman : cells::kHighlightBarOpponent,
                                ALIGN_CENTER_MIDDLE, kTagHighlight, -999, false, 1.f)
      ->set_position(at.bar);
  // DrawText may give no label; the tag is then not set, and later updates find nothing and skip
  // it.
  if (plat::Label* money = m_pDraw->DrawText(p, money_text(m_pGame->m_money[seat]), at.money.x, at.money.y,
                                             kFontFile, 20, RvColor4B{}, ALIGN_LEFT_MIDDLE)) {
    money->set_tag(kTagMoney);
  }
  if (plat::Label* score =
          m_pDraw->DrawText(p, "0점", at.score.x, at.score.y, kFontFile, 24, RvColor4B{}, ALIGN_RIGHT_MIDDLE)) {
    score->set_tag(kTagScore);
  }
  // Marks get a node of their own so that update_player_stat can clear them all without touching
  // the rest of the panel.
  plat::NodePtr holder = plat::Node::create();
  p->add_child(holder, 0, kTagMarkHolder);
  // Seat 0 gets no count badge, so its entry in kHandCountAt is not used. The badge stays hidden
  // until setHandCount receives a positive count.
  if (seat != 0) text_plate::make(p, "", kHandCountAt[seat], kHandCountLook, 0, kTagHandCount)->set_visible(false);
}

void CNodeGUI::setHandCount(int seat, int cards) {
  plat::Node* panel = getSeatPanel(seat);
  plat::Node* badge = panel && seat != 0 ? panel->child_by_tag(kTagHandCount) : nullptr;
  if (!badge) return;
  badge->set_visible(cards > 0);
  if (cards > 0) text_plate::set_text(badge, "손패 " + std::to_string(cards));
}

void CNodeGUI::show_hand_count(int32_t seat, int32_t cards, float delay) {
  // Without a delay the count changes before the call returns. Otherwise the number passed now is
  // what appears later, even if the hand has changed meanwhile, and the wait follows the game
  // speed.
  if (delay <= 0) {
    setHandCount(seat, cards);
    return;
  }
  m_pDraw->delay_and_callfunc(this, delay, [this, seat, cards] { setHandCount(seat, cards); }, true,
                              getGameSpeed(*AppManager::GetInstance()));
}

plat::Node* CNodeGUI::getSeatPanel(int seat) const { return seat >= 0 && seat < 3 ? m_pSeatPanel[seat] : nullptr; }

// Gives null for a bad seat, a missing child or a child that is not a label, so callers test one
// result.
plat::Label* CNodeGUI::label(int seat, int tag) const {
  plat::Node* panel = getSeatPanel(seat);
  return panel ? dynamic_cast<plat::Label*>(panel->child_by_tag(tag)) : nullptr;
}

void CNodeGUI::initGUI() {
  refresh_profile();
  for (int seat = 1; seat < 3; ++seat) setHandCount(seat, m_pGame->playerOwnCountCard(seat));
  // No seat has the number -1, so updateTurn cannot take its early return and lights the current
  // seat even if it was the last one shown.
  m_nLastTurnSeat = -1;
  updateTurn();
}

void CNodeGUI::refresh_profile() {
  for (int seat = 0; seat < 3; ++seat) {
    update_score(seat);
    update_player_money(seat);
    update_player_stat(seat);
  }
}

int CNodeGUI::update_score(int seat) {
  const CGamePlayer* player = m_pGame->get_player(seat);
  if (!player) return 0;
  // The score operations write the seat's score block; a copy keeps the
  // seat record as the hand flow left it.
  CGamePlayer scratch = *player;
  const int score = scratch.get_game_score();
  if (plat::Label* l = label(seat, kTagScore)) l->set_text(std::to_string(score) + "점");
  return score;
}

// The score passed in is ignored; the one shown is worked out again from the seat's record.
void CNodeGUI::update_score(int32_t seat, int32_t /*score*/) { update_score(seat); }

void CNodeGUI::update_player_money(int seat) {
  // Guards the read of m_money as well as the label, which label() alone would not do.
  if (seat < 0 || seat > 2) return;
  if (plat::Label* l = label(seat, kTagMoney)) l->set_text(money_text(m_pGame->m_money[seat]));
}

void CNodeGUI::update_money() {
  for (int seat = 0; seat < 3; ++seat) update_player_money(seat);
}

// Fills one entry per mark: -1 means not shown, otherwise the number of the picture counted from
// 0. A go count of 3 becomes 2, the third picture. With no player all entries stay -1.
void CNodeGUI::getMarkValues(int seat, int (&values)[MARK_COUNT]) const {
  std::fill(std::begin(values), std::end(values), -1);
  const CGamePlayer* player = m_pGame->get_player(seat);
  if (!player) return;
  const int streak = AppManager::GetInstance()->data.win_streak_code;
  if (streak / kStreakSeatUnit == seat && streak % kStreakSeatUnit >= kStreakShown) values[MARK_WIN_STREAK] = 0;
  if (player->go_count >= 1) values[MARK_GO] = player->go_count - 1;
  if (player->shake_count >= 1) values[MARK_SHAKE] = player->shake_count - 1;
  if (player->puk_count >= 1) values[MARK_PUK] = player->puk_count - 1;
  for (int flag = 0; flag < 4; ++flag) {
    // The four flags map onto four marks in a row from MARK_GWANGBAK on, so the order of the flags
    // and of the enumeration must agree.
    if (player->warn_flag[flag]) values[MARK_GWANGBAK + flag] = 0;
  }
}

int CNodeGUI::getMarkColumn(int mark, int value) {
  if (mark < 0 || mark >= MARK_COUNT) return -1;
  // A count past the last picture of its mark keeps the last picture rather
  // than showing the next mark's.
  return kMarkBase[mark] + std::clamp(value, 0, kMarkPictures[mark] - 1);
}

void CNodeGUI::update_player_stat(int seat) {
  plat::Node* panel = getSeatPanel(seat);
  plat::Node* holder = panel ? panel->child_by_tag(kTagMarkHolder) : nullptr;
  if (!holder) return;
  // The marks are rebuilt from nothing each time, so one that no longer applies disappears without
  // being tracked.
  holder->remove_all_children(true);
  int values[MARK_COUNT];
  getMarkValues(seat, values);
  const int shown = static_cast<int>(std::count_if(std::begin(values), std::end(values), [](int v) { return v >= 0; }));
  // The computer panels are narrower, so past kCompactAbove marks they switch to small pictures 32
  // apart; the human panel keeps 44.
  const bool compact = shown > kCompactAbove && seat != 0;
  const float step = compact ? 32.f : 44.f;
  const Point first = kPlaces[seat].firstMark;
  plat::TexturePtr marks = m_pDraw->GetTexture(kFolderGame, cells::kMarkSheet);
  int rank = 0;
  for (int mark = 0; mark < MARK_COUNT; ++mark) {
    if (values[mark] < 0) continue;
    const int column = getMarkColumn(mark, values[mark]);
    plat::Sprite* sprite =
        m_pDraw->createSpriteWithTexture(holder, marks, compact ? cells::seatMarkCompact(column) : cells::seatMark(column),
                                         ALIGN_CENTER_MIDDLE, mark, -999, true, 1.f);
    // Rank counts the marks shown, not the mark number, so hidden ones leave no gap. For seat 1 at
    // the wide step the third mark is at x 514 - 88 = 426.
    sprite->set_position(first.x - step * static_cast<float>(rank), first.y);
    ++rank;
  }
}

void CNodeGUI::update_player_stat_all() {
  for (int seat = 0; seat < 3; ++seat) update_player_stat(seat);
}

// The icon and the bar pulse until showTurnOff stops them, while the ring swells once and hides
// itself. Old actions are stopped and scale and opacity reset first, because a new pulse would
// otherwise start from whatever state the last one had reached.
void CNodeGUI::showTurnOn(int seat) {
  plat::Node* panel = m_pSeatPanel[seat];
  if (plat::Node* icon = panel->child_by_tag(kTagIcon)) {
    icon->stop_all_actions();
    icon->set_scale(1);
    icon->run_action(act::repeat_forever(act::sequence({act::scale_to(0.6f, 1.15f), act::scale_to(0.6f, 1.f)})));
  }
  if (plat::Node* ring = panel->child_by_tag(kTagTurnRing)) {
    ring->stop_all_actions();
    ring->set_scale(1);
    ring->set_opacity(255);
    ring->set_visible(true);
    ring->run_action(act::sequence({act::spawn({act::fade_out(1.0f), act::scale_to(1.0f, 1.8f)}), act::hide()}));
  }
  if (plat::Node* bar = panel->child_by_tag(kTagHighlight)) {
    bar->stop_all_actions();
    bar->set_opacity(255);
    bar->set_visible(true);
    bar->run_action(act::repeat_forever(act::sequence({act::fade_out(0.8f), act::fade_in(0.8f)})));
  }
}

// Stopping a pulse leaves the node at its current size or opacity, so the icon and the bar are set
// back by hand. The ring is just hidden, as showTurnOn resets it before use.
void CNodeGUI::showTurnOff(int seat) {
  plat::Node* panel = m_pSeatPanel[seat];
  if (plat::Node* icon = panel->child_by_tag(kTagIcon)) {
    icon->stop_all_actions();
    icon->set_scale(1);
  }
  if (plat::Node* bar = panel->child_by_tag(kTagHighlight)) {
    bar->stop_all_actions();
    bar->set_opacity(255);
    bar->set_visible(false);
  }
  if (plat::Node* ring = panel->child_by_tag(kTagTurnRing)) {
    ring->stop_all_actions();
    ring->set_visible(false);
  }
}

void CNodeGUI::updateTurn() {
  const int turn = m_pGame->m_turnSeat;
  // Makes repeated calls harmless: without it the pulses would start over and the human's turn
  // sound would play again each time.
  if (turn == m_nLastTurnSeat) return;
  m_nLastTurnSeat = turn;
  for (int seat = 0; seat < 3; ++seat) {
    const plat::Color colour = seat == turn ? kTurnColour : kWhite;
    if (plat::Label* l = label(seat, kTagMoney)) l->set_text_color(colour);
    if (plat::Label* l = label(seat, kTagScore)) l->set_text_color(colour);
    if (seat == turn)
      showTurnOn(seat);
    else
      showTurnOff(seat);
  }
  if (turn == 0 && !m_bQuiet) AppManagerUi::PlayEff(kEffMyTurn);
}

void CNodeGUI::offTurn() {
  // Forgets the seat, so the next updateTurn lights it again even if the turn has not moved. The
  // label colours are left as they are.
  m_nLastTurnSeat = -1;
  for (int seat = 0; seat < 3; ++seat) showTurnOff(seat);
}

void CNodeGUI::setMenuButton(bool pressed) {
  if (m_pMenuButton) m_pMenuButton->set_scale(pressed ? 0.9f : 1.0f);
}

// The two flags are independent: enabled sets the opacity and pressed the size. Whether a press
// counts is not decided here.
void CNodeGUI::setHintButton(bool enabled, bool pressed) {
  if (!m_pHintButton) return;
  m_pHintButton->set_opacity(enabled ? 255 : kHintDimmed);
  m_pHintButton->set_scale(pressed ? 0.9f : 1.0f);
}
