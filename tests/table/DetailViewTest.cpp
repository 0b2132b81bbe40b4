// The captured-cards detail view: where the panel comes from, its title and
// cards for each seat, and how a touch or the Back key sends it away.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "flow/TableHistory.h"
#include "frontend/ScoreTexts.h"
#include "history/CheckCode.h"
#include "platform/engine/Label.h"
#include "profile/AppManager.h"
#include "rules/CGameCard.h"
#include "shell/SoundTable.h"
#include "table/CLayerGameDetail.h"
#include "tests/table/PopupFixture.h"

namespace popuptest {
namespace {

// Sprites on the panel cut from the card sheet's 98 x 144 cells.
std::vector<plat::Sprite*> cards_on(plat::Node* panel) {
  // Only direct children are looked at, and they keep the panel's child order, which the layout
  // test below relies on when it picks cards by index.
  std::vector<plat::Sprite*> cards;
  for (const plat::NodePtr& child : panel->children())
    if (auto* s = dynamic_cast<plat::Sprite*>(child.get()); s && s->texture_rect().width == 98) cards.push_back(s);
  return cards;
}

class DetailView : public PopupTest {
 protected:
  // The seat reaches the view through detail_seat and not through an argument, so it has to be set
  // before the popup is opened.
  CLayerGameDetail* open_for(int seat) {
    AppManager::GetInstance()->detail_seat = seat;
    return open_popup<CLayerGameDetail>(1000, 2001);
  }
};

// Start position and contents are checked before any frame runs, then time is stepped to the very
// frame on which the slide ends. Seat 0's panel rises from -495, the panels of seats 1 and 2 come
// down from 1455, and both kinds rest at y 554.
TEST_F(DetailView, EachSeatsPanelSlidesInWithItsNameScoreAndCards) {
  // Three kwang (3 points), the three hongdan ribbons (3) and ten pi (1).
  const std::vector<int> seven = {0, 8, 28, 1, 5, 9, 2, 3, 6, 7, 10, 11, 14, 15, 18, 19};
  const std::vector<int> one = {2, 3, 6, 7, 10, 11, 14, 15, 18, 19};  // ten pi
  const std::vector<int> none = {40, 2, 33};  // one kwang, one pi, one ribbon
  // The title carries points only when there are some: the sixteen cards of `seven` give 3 + 3 + 1
  // = 7, while the three cards of `none` score nothing and leave the bare name.
  const struct {
    int seat;
    std::vector<int> captured;
    const char* title;
    float start_y;
  } cases[] = {
      {0, seven, "나(7점)", -495},
      {0, none, "나", -495},
      {1, none, "상대1", 1455},
      {1, one, "상대1(1점)", 1455},
      {2, seven, "상대2(7점)", 1455},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    reset_hand();
    for (int picture : c.captured) gain(c.seat, {picture});
    // A copy by value from before the view opens, so that any change made while the title's score
    // is worked out shows up in the comparison.
    CGamePlayer before = game().m_player[c.seat];
    CLayerGameDetail* view = open_for(c.seat);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(std::memcmp(&before, &game().m_player[c.seat], sizeof before), 0) << "the seat record is not touched";
    plat::Node* panel = view->child_by_tag(CLayerGameDetail::kTagPanel);
    ASSERT_NE(panel, nullptr);
    plat::Node* blind = view->child_by_tag(CLayerGameDetail::kTagBlind);
    ASSERT_NE(blind, nullptr);
    EXPECT_FLOAT_EQ(panel->y(), c.start_y);
    EXPECT_EQ(blind->opacity(), 0);
    EXPECT_TRUE(screentest::has_text(panel, c.title));
    for (const char* caption : {"광", "열", "띠", "피"}) EXPECT_TRUE(screentest::has_text(panel, caption));

    // The expected number is counted from the seat's piles, where a tag of 0 or more marks a
    // filled entry, so the panel is held against the record itself.
    int captured = 0;
    for (int cls = 0; cls < 4; ++cls)
      for (int i = 0; i < CGamePlayer::gain_capacity(cls); ++i) captured += game().m_player[c.seat].gain_pile(cls)[i].tag >= 0;
    EXPECT_EQ(static_cast<int>(cards_on(panel).size()), captured);

    // One frame short of the full slide the view must still be sliding; the next single frame
    // brings it to rest. This pins the duration to the frame.
    harness->step(CLayerGameDetail::kSlideSeconds - plat::testing::Harness::kFrame);
    EXPECT_EQ(view->state(), CLayerGameDetail::State::Sliding);
    harness->frames(1);
    EXPECT_EQ(view->state(), CLayerGameDetail::State::Waiting);
    EXPECT_FLOAT_EQ(panel->y(), 554.f);
    EXPECT_FLOAT_EQ(panel->x(), 270.f);
    EXPECT_EQ(blind->opacity(), 255);
    // The view is dropped without its closing slide, so that the next case opens on an owner with
    // no children.
    owner->remove_all_children();
  }
}

// The running score stands in the title band on both sides of the title,
// drawn with the game's font: the categories left, the sets, the go count
// and the total right, never reaching the title or the band's ends, however
// many sets the seat holds.
TEST_F(DetailView, TheRunningScoreFitsInTheTitleBandBesideTheTitle) {
  use_offscreen_with_real_assets();
  // Godori, hongdan and cheongdan with three kwang: the longest line a seat
  // reaches in practice.
  std::vector<int> sets = {0, 8, 28};
  for (int p = 0; p < kFirstBonusPicture; ++p) {
    const int cls = CGameCard::getCardClass(p), variant = CGameCard::getCardVariant(p);
    if ((cls == CARD_TEN && variant == 1) || (cls == CARD_LINE && (variant == 1 || variant == 2))) sets.push_back(p);
  }
  const struct {
    int seat;
    std::vector<int> captured;
    int goes;
    const char* total;
  } cases[] = {
      {1, {}, 0, "= 0점"},
      {1, {2, 3, 6, 7, 10, 11, 14, 15, 18, 19, 1, 5, 0}, 1, "= 2점"},  // ten pi and a go
      {0, {0, 8, 28, 1, 5, 9, 2, 3, 6, 7, 10, 11, 14, 15, 18, 19}, 0, "= 7점"},
      {2, sets, 2, "= 18점"},  // kwang 3, six ribbons 2, godori 5, hongdan 3, cheongdan 3, two goes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.total);
    reset_hand();
    for (int picture : c.captured) gain(c.seat, {picture});
    game().m_player[c.seat].go_count = c.goes;
    CLayerGameDetail* view = open_for(c.seat);
    ASSERT_NE(view, nullptr);
    plat::Label* left = view->running_left();
    plat::Label* right = view->running_right();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    const RunningScore score = running_score(game().m_player[c.seat]);
    // Read across the title, the two sides make the seat's whole line.
    const bool total_only = right->text().rfind("=", 0) == 0;
    const std::string across = left->text() + (total_only ? " " : " · ") + right->text();
    const std::string tight = left->text() + (total_only ? " " : "·") + right->text();
    EXPECT_TRUE(across == score.line() || tight == score.rest_text(0, "·")) << left->text() << " | " << right->text();
    EXPECT_NE(right->text().find(c.total), std::string::npos) << right->text();
    EXPECT_EQ(left->font_size(), 14);
    EXPECT_EQ(right->font_size(), 14);

    // The title is the centred label at (268, 434) of the panel.
    plat::Label* title = nullptr;
    for (const plat::NodePtr& child : view->panel()->children()) {
      auto* label = dynamic_cast<plat::Label*>(child.get());
      if (label && label->x() == 268.f && label->y() == 434.f) title = label;
    }
    ASSERT_NE(title, nullptr);
    const float title_half = title->content_size().width / 2;
    const float left_end = left->x(), left_start = left_end - left->content_size().width;
    const float right_start = right->x(), right_end = right_start + right->content_size().width;
    EXPECT_GE(left_start, 8.f) << left->text();
    EXPECT_LE(left_end, 268.f - title_half);
    EXPECT_GE(right_start, 268.f + title_half);
    EXPECT_LE(right_end, 528.f) << right->text();
    EXPECT_FLOAT_EQ(left->y(), 434.f);
    EXPECT_FLOAT_EQ(right->y(), 434.f);
    // A picture of the panel at rest, for a person to look at.
    harness->step(0.5);
    const std::string file = "detail_running_seat" + std::to_string(c.seat) + "_" + std::to_string(score.total) + ".png";
    EXPECT_TRUE(harness->screenshot(std::string(AMBRELL_TEST_OUTPUT_DIR) + "/" + file));
    owner->remove_all_children();
  }
}

// From the deal on, the hand's check code stands on a line of its own under
// the title band: its first 8 hex digits, the same for every seat's view;
// before the deal there is none.
TEST_F(DetailView, TheCheckCodeStandsUnderTheTitleBandFromTheDealOn) {
  use_offscreen_with_real_assets();
  reset_hand();
  HandRecorder& recorder = table_recorder();
  recorder.set_derived_salt(true);
  recorder.shuffled(game(), 1767225600);
  CLayerGameDetail* before = open_for(0);
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->check_code_line(), nullptr) << "no code before the deal";
  owner->remove_all_children();

  recorder.dealt(game(), *AppManager::GetInstance());
  const std::string code = history::hex(history::check_code(recorder.record()));
  ASSERT_EQ(recorder.check_code(), code);
  for (int seat = 0; seat < 3; ++seat) {
    SCOPED_TRACE(seat);
    CLayerGameDetail* view = open_for(seat);
    ASSERT_NE(view, nullptr);
    plat::Label* line = view->check_code_line();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), "패 확인 코드 " + code.substr(0, 8));
    ASSERT_NE(view->running_left(), nullptr);
    EXPECT_LT(line->y(), view->running_left()->y() - 14) << "a line of its own under the running score";
    EXPECT_GT(line->y() - 6, CLayerGameDetail::kCardTop) << "above the first row of cards";
    EXPECT_LT(line->content_size().width, 268.f);
    if (seat == 0) {
      harness->step(0.5);
      EXPECT_TRUE(harness->screenshot(std::string(AMBRELL_TEST_OUTPUT_DIR) + "/detail_check_code.png"));
    }
    owner->remove_all_children();
  }
}

TEST_F(DetailView, CardsStandElevenALineByClassAndBonusCardsComeFromTheirColumn) {
  // Seat 1: the rain kwang (row 0), and 24 pi entries: 22 single pi, the
  // rain's double pi, then the triple-pi bonus card as entry 23.
  gain(1, {44});
  const int singles[] = {2, 3, 6, 7, 10, 11, 14, 15, 18, 19, 22, 23, 26, 27, 30, 31, 34, 35, 38, 39, 42, 43, 47};
  for (int p : singles) gain(1, {p});
  // Arguments are seat, tag, picture and class; class 3 is the pi pile, so the bonus card lands
  // behind the 23 pi gained above.
  game().playerGainSetTag(1, 50, 50, 3);
  CLayerGameDetail* view = open_for(1);
  ASSERT_NE(view, nullptr);
  const std::vector<plat::Sprite*> cards = cards_on(view->panel());
  ASSERT_EQ(cards.size(), 25u);
  const struct {
    const char* what;
    int index;  // in drawing order: the kwang, then pi entries 0..23
    float left, top;
    // Regular pictures lie eight to a row on the sheet: picture 44 is column 4, row 5, so x = 4 *
    // 98 = 392 and y = 5 * 144 = 720. Bonus picture 50 is outside that grid, in a ninth column at
    // x 8 * 98 = 784.
    plat::Rect cell;
  } expect[] = {
      {"rain kwang", 0, 16, 400, {392, 720, 98, 144}},
      {"first pi", 1, 16, 142, {196, 0, 98, 144}},
      {"eleventh pi", 11, 16 + 46 * 10, 142, {588, 288, 98, 144}},
      {"twelfth pi: a second line", 12, 16, 70, {686, 288, 98, 144}},
      {"23rd pi: a third line below the panel", 23, 16, -2, {686, 720, 98, 144}},
      {"the bonus card", 24, 16 + 46, -2, {784, 288, 98, 144}},
  };
  for (const auto& e : expect) {
    SCOPED_TRACE(e.what);
    plat::Sprite* card = cards[e.index];
    EXPECT_FLOAT_EQ(card->x(), e.left);
    EXPECT_FLOAT_EQ(card->y(), e.top);
    EXPECT_FLOAT_EQ(card->anchor().x, 0.f);
    EXPECT_FLOAT_EQ(card->anchor().y, 1.f) << "anchored at the top-left corner";
    EXPECT_FLOAT_EQ(card->scale(), 0.44f);
    EXPECT_EQ(card->texture_rect().x, e.cell.x);
    EXPECT_EQ(card->texture_rect().y, e.cell.y);
  }
}

TEST_F(DetailView, AnyTouchOrTheBackKeyClosesItOnceItHasArrived) {
  AppManager::GetInstance()->data.vibration_on = 1;
  const struct {
    const char* what;
    int seat;
    float x, y;  // a touch, or the Back key when x < 0
  } inputs[] = {
      {"touch on the panel, seat 0", 0, 270, 554},
      {"touch outside the panel, seat 1", 1, 270, 100},
      {"touch on a screen corner, seat 2", 2, 0, plat::kDesignHeight},
      {"Back key, seat 0", 0, -1, -1},
      {"Back key, seat 1", 1, -1, -1},
  };
  for (const auto& in : inputs) {
    SCOPED_TRACE(in.what);
    CLayerGameDetail* view = open_for(in.seat);
    ASSERT_NE(view, nullptr);
    plat::Node* panel = view->panel();
    // While the panel slides in nothing is taken.
    harness->step(0.1);
    const int touches = owner->touches, backs = owner->backs;
    harness->touch(270, 554);
    harness->back();
    EXPECT_EQ(owner->touches, touches + 1);
    EXPECT_EQ(owner->backs, backs + 1);
    harness->step(0.2);
    ASSERT_EQ(view->state(), CLayerGameDetail::State::Waiting);

    const int clicks = plays_of(kEffButton), vibrations = calls("Vibrate");
    if (in.x < 0) {
      harness->back();
      EXPECT_EQ(owner->backs, backs + 1) << "the view took the key";
    } else {
      harness->press(in.x, in.y);
      EXPECT_EQ(plays_of(kEffButton), clicks + 1) << "the press clicks";
      EXPECT_EQ(view->state(), CLayerGameDetail::State::Waiting) << "the release closes";
      harness->release(in.x, in.y);
      EXPECT_EQ(owner->touches, touches + 1);
    }
    EXPECT_EQ(plays_of(kEffButton), clicks + 1);
    EXPECT_EQ(calls("Vibrate"), vibrations + 1);
    EXPECT_EQ(view->state(), CLayerGameDetail::State::Closing);
    harness->touch(270, 554);  // a second close cannot start
    EXPECT_EQ(plays_of(kEffButton), clicks + 1);
    harness->step(CLayerGameDetail::kSlideSeconds - plat::testing::Harness::kFrame);
    ASSERT_FALSE(popup_gone());
    EXPECT_NEAR(panel->y(), in.seat == 0 ? -495.f : 1455.f, 30.f) << "on its way back";
    harness->frames(1);
    EXPECT_TRUE(popup_gone());
    EXPECT_FALSE(owner->popup_open());
  }
}

}  // namespace
}  // namespace popuptest
