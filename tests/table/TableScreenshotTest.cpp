// Pictures of the table drawn offscreen with the generated assets, written
// under the build directory to be looked at: the human's turn with the hand
// marks, a floor slot held open, the detail view of seats 0 and 1, and the
// moments of a hand reached from laid-out hands taken back by the table: a
// bomb, the decision popups, the event notices, the result, a nagari, and
// the checks between hands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/TableHand.h"
#include "frontend/CLayerPopMenu.h"
#include "platform/os/Clock.h"
#include "frontend/ScoreTexts.h"
#include "profile/AppManager.h"
#include "rules/AiSearch.h"
#include "rules/InfoSetView.h"
#include "rules/LevelTable.h"
#include "table/CLayerPopGame.h"
#include "table/CLayerResult.h"
#include "table/CNodeBar.h"
#include "table/CNodeCard.h"
#include "table/CSceneGame.h"
#include "table/TableAutoplay.h"
#include "tests/frontend/ScreenFixture.h"
#include "tests/table/HandLayout.h"
#include "tests/table/PopupFixture.h"
#include "tests/table/TableRun.h"

namespace screentest {
namespace {

constexpr int64_t kTime = 1767225600;

class TableScreenshot : public ScreenTest {
 protected:
  std::string out(const char* name) const { return std::string(AMBRELL_TEST_OUTPUT_DIR) + "/" + name; }
  // Plays (seat 0 by the autoplay) until seat 0 may play its `turn`-th card.
  CSceneGame* human_turn(TableAutoplay& player, int turn) {
    for (int frame = 0, seen = 0; frame < 60 * 300; ++frame) {
      CSceneGame* table = TableAutoplay::running_table();
      if (table != nullptr && table->chk_able_input_key() && !table->card_view()->isCompactHand()) {
        if (++seen > turn) return table;
        player.tick();
      } else {
        player.tick();
      }
      tabletest::answer_the_host();
      harness->frames(1);
    }
    return nullptr;
  }
};

TEST_F(TableScreenshot, HumansTurnHeldSlotAndDetailViews) {
  use_offscreen_with_real_assets();
  os::set_fixed_calendar_seconds(kTime);
  TableAutoplay player(0, nullptr);
  auto app = tabletest::start_at_table();
  CSceneGame* table = human_turn(player, 0);
  ASSERT_NE(table, nullptr);
  harness->step(1.0);  // the marks move
  EXPECT_TRUE(harness->screenshot(out("table_human_turn.png")));

  // Hold the floor slot with the most cards open.
  int best = 0;
  for (int slot = 1; slot < 12; ++slot) {
    if (table_hand()->m_table.get_count_badak_pos_card(slot) >
        table_hand()->m_table.get_count_badak_pos_card(best))
      best = slot;
  }
  const plat::Point base = CNodeCard::getBadakPosition(best, 0);
  harness->press(base.x, base.y);
  harness->frames(2);
  EXPECT_EQ(table->pressed_slot(), best);
  EXPECT_TRUE(harness->screenshot(out("table_held_slot.png")));
  harness->release(base.x, base.y);
  harness->frames(2);
  EXPECT_EQ(table->pressed_slot(), -1);

  for (int seat : {0, 1}) {
    const float y = seat == 0 ? 230.f : 850.f;
    const float x = seat == 0 ? 270.f : 400.f;
    harness->touch(x, y);
    harness->step(1.0);
    EXPECT_EQ(table->input_state(), static_cast<int>(TableInput::DetailOpen)) << seat;
    EXPECT_TRUE(harness->screenshot(out(seat == 0 ? "table_detail_seat0.png" : "table_detail_seat1.png")));
    harness->back();
    harness->touch(270, 500);
    harness->step(1.5);
    EXPECT_EQ(table->input_state(), static_cast<int>(TableInput::HumanTurn)) << seat;
  }
  os::set_fixed_calendar_seconds(std::nullopt);
}

// ---- moments reached from a laid-out hand or profile ----

template <class T>
T* child_of_type(plat::Node* parent) {
  for (const plat::NodePtr& child : parent->children()) {
    if (auto* found = dynamic_cast<T*>(child.get())) return found;
  }
  return nullptr;
}

// Nodes on the card view besides the card container and the alert marks:
// the effects running.
int effects_on(CNodeCard* view) {
  int n = 0;
  for (const plat::NodePtr& child : view->children()) {
    const int tag = child->tag();
    n += tag != CNodeCard::kTagContainer && tag != CNodeCard::kTagHandMark &&
         (tag < CNodeCard::kTagAlertBase || tag > CNodeCard::kTagAlertBase + 3);
  }
  return n;
}

int bomb_dummies() {
  int n = 0;
  for (const S_OWN_CARD& card : table_hand()->m_player[0].own)
    n += card.tag >= kTagFirstBombDummy && card.tag < kTagPlayedOut;
  return n;
}

class TableMoments : public TableScreenshot {
 protected:
  void SetUp() override {
    TableScreenshot::SetUp();
    use_offscreen_with_real_assets();
    os::set_fixed_calendar_seconds(kTime);
  }
  void TearDown() override {
    os::set_fixed_calendar_seconds(std::nullopt);
    TableScreenshot::TearDown();
  }
  template <class F>
  bool run_until(F done, double seconds) {
    return tabletest::run_until(*harness, done, seconds);
  }
  static CSceneGame* table() { return TableAutoplay::running_table(); }
  // The table started on the saved profile, once it waits for seat 0 (or,
  // when `seat_zero_moves` is false, once it is running).
  bool enter(bool seat_zero_moves) {
    app = tabletest::start_at_table();
    if (!seat_zero_moves) return run_until([] { return table() != nullptr; }, 5);
    return run_until([] { return table() != nullptr && table()->chk_able_input_key(); }, 10);
  }
  // Seat 0 plays the card showing `picture`.
  void play(int picture) {
    CGameManager* game = table_hand();
    for (int column = 0; column < CGamePlayer::kOwnCards; ++column) {
      const int tag = game->m_player[0].own[column].tag;
      if (tag >= 0 && tag < kCardPictures && table_cards()->card_deck[tag] == picture) {
        table()->game_play_card(column);
        return;
      }
    }
    ADD_FAILURE() << "seat 0 holds no " << picture;
  }
  template <class T>
  T* wait_popup(double seconds) {
    T* found = nullptr;
    run_until([&found] { return table() != nullptr && (found = child_of_type<T>(table())) != nullptr; }, seconds);
    return found;
  }
  // Presses button `index` of a popup's button list.
  void press(const S_MENU_LIST& buttons, int index) {
    ASSERT_LT(index, buttons.count);
    const plat::Point p = popuptest::centre_of(buttons.menu[index]);
    harness->touch(p.x, p.y);
  }
  std::unique_ptr<GameApplication> app;
};

// What the picture of a moment must show.
enum class Sight { Bomb, Decision, Result, Nagari, Alert, HeldSlot };

struct Moment {
  const char* name;  // the picture is table_<name>.png
  viewtest::Layout layout;
  void (*adjust)();  // on the core before the save, or nullptr
  int play;          // the picture seat 0 plays, or -1
  Sight sight;
  int kind;     // Decision: the question kind; Result: 1 won, 0 lost; Alert: 1 broken; HeldSlot: the slot
  int buttons;  // Decision: how many buttons it offers
  int answer;   // Decision: the button pressed after the picture (-1 none), a won result following
  int record;   // the record notice once that result is confirmed, -1 none
  std::vector<std::string> texts;  // Decision: every text on the popup, in drawing order (the hint button's last)
};

void PrintTo(const Moment& m, std::ostream* os) { *os << m.name; }

// A money record held before, which the win beats.
void money_record_to_beat() { AppManager::GetInstance()->data.best_money = 1; }
// Seat 2 said go first, and a score record is held, which the win beats.
void first_go_by_seat_two() {
  CGameManager* game = table_hand();
  game->m_firstGoSeat = 2;
  game->m_player[2].go_count = 1;
  AppManager::GetInstance()->data.best_score = 1;
}
void second_turn_after_a_puk() {
  CGameManager* game = table_hand();
  game->m_player[0].first_turn = 0;
  game->m_player[0].cont_puk_count = 1;
  game->m_player[0].puk_count = 1;
}

// Seats 1 and 2 hold cards of months no play below touches.
viewtest::Layout with_hands(std::vector<std::vector<int>> floor, std::vector<int> seat0, std::vector<int> draws = {},
                            std::vector<int> captured0 = {}, std::vector<int> captured1 = {}) {
  viewtest::Layout layout;
  layout.floor = std::move(floor);
  layout.hands[0] = std::move(seat0);
  layout.hands[1] = {12, 13, 16};
  layout.hands[2] = {44, 45, 17};
  layout.draws = std::move(draws);
  layout.captured[0] = std::move(captured0);
  layout.captured[1] = std::move(captured1);
  return layout;
}
// Seat 1 plays the last card of the hand.
viewtest::Layout last_play_by_seat_one(std::vector<std::vector<int>> floor, int card, std::vector<int> captured1) {
  viewtest::Layout layout;
  layout.floor = std::move(floor);
  layout.hands[1] = {card};
  layout.captured[1] = std::move(captured1);
  layout.seat_to_move = 1;
  return layout;
}

// Three cards of each month but the first on the floor; what is left over
// (the first month's pi, one pi of each month, the bonus cards) is too
// little for a score in anyone's piles.
std::vector<std::vector<int>> low_floor() {
  std::vector<std::vector<int>> floor;
  for (int month = 1; month < 12; ++month) floor.push_back({4 * month, 4 * month + 1, 4 * month + 2});
  return floor;
}

const Moment kMoments[] = {
    {"bomb", with_hands({{39}, {20}}, {36, 37, 38}), nullptr, 36, Sight::Bomb, 0, 0, -1, -1, {}},
    {"choice", with_hands({{24, 25}, {20}}, {26, 36, 40}), nullptr, 26, Sight::Decision, QUESTION_SELECT_CARD, 2, -1, -1,
     {"뭘 먹을까요?", "훈수"}},
    {"cup", with_hands({{kCupPicture}, {20}}, {34, 36, 40}), nullptr, 34, Sight::Decision, QUESTION_CUP, 2, -1, -1,
     {"국진을 어디에 놓을까요?", "훈수"}},
    {"go_stop", with_hands({{28}, {20}}, {29, 36, 40}, {}, {0, 8}), money_record_to_beat, 29, Sight::Decision,
     QUESTION_GO_STOP, 2, 1, kNoticeMoneyRecord,
     {"1고 하시겠습니까?", "스톱 시 획득 금액", "+60냥", "+60냥", "남은 패 2장 · 고박 위험: 상대1 5점 · 상대2 5점", "훈수"}},
    {"go_bak", with_hands({{28}, {20}}, {29, 36, 40}, {}, {0, 8}), first_go_by_seat_two, 29, Sight::Decision,
     QUESTION_GO_STOP, 2, 1, kNoticeScoreRecord,
     // Seat 2 went first: going puts no go-bak on seat 0.
     {"1고 하시겠습니까?", "스톱 시 획득 금액", "+0냥", "+120냥", "남은 패 2장", "훈수"}},
    {"first_puk", with_hands({{20}, {36}}, {21, 40, 46}, {22}), nullptr, 21, Sight::Decision, QUESTION_EVENT_FIRST_PUK,
     1, -1, -1,
     {"첫뻑", "획득금액", "+50냥", "+50냥"}},
    {"two_puks", with_hands({{20}, {36}}, {21, 40, 46}, {22}), second_turn_after_a_puk, 21, Sight::Decision,
     QUESTION_EVENT_TWO_PUKS, 1, -1, -1,
     {"연뻑", "획득금액", "+100냥", "+100냥"}},
    {"first_ddadak", with_hands({{20, 21}, {36}}, {22, 40, 46}, {23}), nullptr, 22, Sight::Decision,
     QUESTION_EVENT_FIRST_DDADAK, 1, -1, -1,
     {"첫따닥", "획득금액", "+50냥", "+50냥"}},
    {"result_lost", last_play_by_seat_one({{28}, {20}}, 29, {0, 8}), nullptr, -1, Sight::Result, 0, 0, -1, -1, {}},
    {"nagari", last_play_by_seat_one(low_floor(), 3, {}), nullptr, -1, Sight::Nagari, 0, 0, -1, -1, {}},
    {"alert_mark", with_hands({{5}, {20}}, {4, 36, 40}, {}, {1}), nullptr, 4, Sight::Alert, 0, 0, -1, -1, {}},
    {"broken_set", with_hands({{9}, {20}}, {8, 36, 40}, {}, {}, {1, 5}), nullptr, 8, Sight::Alert, 1, 0, -1, -1, {}},
    {"held_slot_three", with_hands({{20}, {24, 25, 26}}, {21, 36, 40}), nullptr, -1, Sight::HeldSlot, 1, 0, -1, -1, {}},
};

class TableMoment : public TableMoments, public ::testing::WithParamInterface<Moment> {};

TEST_P(TableMoment, IsShownAtTheTable) {
  const Moment& m = GetParam();
  ASSERT_TRUE(viewtest::save_to_resume(m.layout, m.adjust)) << "the laid-out hand is not one to take back";
  table_hand()->m_seedMoney = 0;  // as a new process holds it before the save is read
  ASSERT_TRUE(enter(m.layout.seat_to_move == 0));
  CSceneGame* scene = table();
  ASSERT_TRUE(scene->flow()->report().resumed);
  EXPECT_TRUE(has_text(scene->top_bar(), "점당 10냥")) << "the stake of the saved level";
  const int effects_before = effects_on(scene->card_view());
  if (m.play >= 0) play(m.play);
  const std::string picture = out((std::string("table_") + m.name + ".png").c_str());
  switch (m.sight) {
    case Sight::Bomb: {
      // Two dummy cards take the place of the three played; the blast
      // starts once the three have landed.
      ASSERT_TRUE(run_until([] { return bomb_dummies() == 2; }, 3));
      harness->step(0.2);
      EXPECT_TRUE(harness->screenshot(out("table_bomb_flight.png")));
      harness->step(0.7);
      EXPECT_GT(effects_on(scene->card_view()), effects_before) << "no blast on the card view";
      break;
    }
    case Sight::Decision: {
      CLayerPopGame* popup = wait_popup<CLayerPopGame>(10);
      ASSERT_NE(popup, nullptr);
      EXPECT_EQ(popup->kind(), m.kind);
      EXPECT_EQ(popup->buttons().count, m.buttons);
      harness->step(1.0);
      EXPECT_EQ(texts_under(popup), m.texts);
      break;
    }
    case Sight::Result: {
      CLayerResult* popup = wait_popup<CLayerResult>(15);
      ASSERT_NE(popup, nullptr);
      EXPECT_EQ(popup->won(), m.kind == 1);
      harness->step(1.0);
      break;
    }
    case Sight::Nagari:
      ASSERT_TRUE(run_until([scene] { return scene->flow()->report().end == HandEnd::Nagari; }, 15))
          << "the hand ended otherwise: " << hand_end_name(scene->flow()->report().end);
      harness->step(0.5);
      EXPECT_GT(effects_on(scene->card_view()), effects_before) << "no banner on the card view";
      EXPECT_TRUE(screentest::has_text(scene->card_view(), nagari_caption())) << "the nagari explained";
      break;
    case Sight::Alert: {
      // The red ribbons: two with one seat, or the third taken by another.
      plat::Node* mark = nullptr;
      ASSERT_TRUE(run_until([scene, &mark] { return (mark = scene->card_view()->child_by_tag(CNodeCard::kTagAlertBase)); }, 5));
      if (m.kind == 1) {
        ASSERT_TRUE(run_until([mark] { return mark->child_by_tag(CNodeCard::kTagAlertBroken)->visible(); }, 5));
      }
      harness->step(1.0);
      EXPECT_TRUE(mark->visible());
      EXPECT_EQ(mark->child_by_tag(CNodeCard::kTagAlertBroken)->visible(), m.kind == 1);
      break;
    }
    case Sight::HeldSlot: {
      const plat::Point base = CNodeCard::getBadakPosition(m.kind, 0);
      harness->press(base.x, base.y);
      harness->frames(10);
      EXPECT_EQ(scene->pressed_slot(), m.kind);
      break;
    }
  }
  EXPECT_TRUE(harness->screenshot(picture));
  if (m.answer < 0) return;
  CLayerPopGame* popup = child_of_type<CLayerPopGame>(scene);
  ASSERT_NE(popup, nullptr);
  press(popup->buttons(), m.answer);
  CLayerResult* result = wait_popup<CLayerResult>(15);
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->won());
  harness->step(1.0);
  EXPECT_TRUE(harness->screenshot(out((std::string("table_") + m.name + "_result.png").c_str())));
  if (m.record < 0) return;
  press(result->buttons(), 0);
  CLayerPopMenu* notice = wait_popup<CLayerPopMenu>(5);
  ASSERT_NE(notice, nullptr) << "no record notice";
  EXPECT_EQ(notice->kind(), m.record);
  harness->step(1.0);
  EXPECT_TRUE(harness->screenshot(out((std::string("table_") + m.name + "_record.png").c_str())));
}

INSTANTIATE_TEST_SUITE_P(Moments, TableMoment, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment>& info) { return std::string(info.param.name); });

// The floor-choice popup's hint button at the table: the card level 2 would
// take from seat 0's view gets the mark, and nothing is answered by it.
TEST_F(TableMoments, HintInTheFloorChoicePopupMarksTheLookAheadCard) {
  const Moment& m = kMoments[1];
  ASSERT_STREQ(m.name, "choice");
  ASSERT_TRUE(viewtest::save_to_resume(m.layout, m.adjust));
  table_hand()->m_seedMoney = 0;
  ASSERT_TRUE(enter(true));
  play(m.play);
  CLayerPopGame* popup = wait_popup<CLayerPopGame>(10);
  ASSERT_NE(popup, nullptr);
  harness->step(1.0);
  const S_PENDING_DECISION decision = HandEngine::decision(*table_hand());
  ASSERT_EQ(decision.kind, DecisionKind::Floor);
  InfoSetView view;
  InfoSetView::build(*table_hand(), 0, AI_DECIDE_FLOOR, decision.which, view);
  const int expected = AiSearch::decide(view, 2);

  const auto marks = [popup] {
    const std::vector<std::string> texts = texts_under(popup);
    return std::count(texts.begin(), texts.end(), std::string("훈수"));
  };
  EXPECT_EQ(marks(), 1) << "the button alone";
  harness->touch(CLayerPopGame::kBackgroundLeft + CLayerPopGame::kHintX,
                 CLayerPopGame::kBackgroundBottom + CLayerPopGame::kHintY);
  ASSERT_TRUE(run_until([&marks] { return marks() == 2; }, 5)) << "the hint's mark shows";
  EXPECT_EQ(child_of_type<CLayerPopGame>(table()), popup) << "the popup stays open";
  harness->step(0.5);
  EXPECT_TRUE(harness->screenshot(out("table_hint_choice.png")));
  // The mark frames the expected card: its plate sits on that card's top edge.
  const plat::Point card = popuptest::centre_of(popup->buttons().menu[expected]);
  const plat::Point other = popuptest::centre_of(popup->buttons().menu[1 - expected]);
  plat::Color on, off;
  ASSERT_TRUE(harness->pixel(card.x, card.y + 78, on));
  ASSERT_TRUE(harness->pixel(other.x, other.y + 78, off));
  EXPECT_GT(on.r + on.g, 400) << "yellow over the hinted card";
  EXPECT_GT(std::abs(int(on.b) - int(off.b)), 100) << "and not over the other";
}

// ---- the checks between hands, from a laid-out profile ----

struct Between;
void PrintTo(const Between& b, std::ostream* os);

struct Between {
  const char* name;   // the pictures are table_<name>.png and table_<name>_after.png
  void (*set)();      // on the profile (and the core) before the table starts
  const char* level;  // the top bar's level once the checks ran
  bool level_up;      // the level-up effect plays
  int notice;         // the notice kind that opens, -1 none
  int press;          // the notice's button then pressed, -1 none
  int next_notice;    // the notice kind it turns into, -1: it closes
  int toasts;         // toasts shown
  const char* toast;  // words of the last toast, or nullptr
};

void PrintTo(const Between& b, std::ostream* os) { *os << b.name; }

S_PROFILE_MAIN& profile() { return AppManager::GetInstance()->data; }
void money_for_level_two() { profile().money[0] = level_table::goal_money(0); }
void money_for_level_ten() {
  profile().level = 9;
  profile().money[0] = level_table::goal_money(9);
}
void big_game_due() { table_hand()->m_bigGameCountdown = 0; }
void two_opponents_broke() { profile().money[1] = profile().money[2] = 0; }

const Between kBetween[] = {
    {"level_up_review_no", money_for_level_two, "Lv.2", true, kNoticeReview, 0, kNoticeApology, 0, nullptr},
    {"level_up_review_yes", money_for_level_two, "Lv.2", true, kNoticeReview, 1, kNoticeThanks, 0, nullptr},
    {"level_up_share", money_for_level_ten, "Lv.11", true, kNoticeShare, -1, -1, 0, nullptr},
    {"big_game_declined", big_game_due, "Lv.1", false, kNoticeBigGame, 0, -1, 0, nullptr},
    {"big_game_watched", big_game_due, "Lv.1", false, kNoticeBigGame, 1, -1, 1, "배 획득!"},
    {"bankruptcy", two_opponents_broke, "Lv.1", false, -1, -1, -1, 2, "1000냥"},
};

class TableBetween : public TableMoments, public ::testing::WithParamInterface<Between> {};

TEST_P(TableBetween, IsShownAtTheTable) {
  const Between& b = GetParam();
  b.set();
  AppManager::GetInstance()->Save();
  ASSERT_TRUE(enter(false));
  CSceneGame* scene = table();
  harness->step(0.7);
  EXPECT_TRUE(harness->screenshot(out((std::string("table_") + b.name + ".png").c_str())));
  EXPECT_TRUE(has_text(scene->top_bar(), b.level)) << b.level;
  if (b.level_up) {
    EXPECT_GT(effects_on(scene->card_view()), 0) << "no level-up effect";
  }
  if (b.notice >= 0) {
    CLayerPopMenu* notice = wait_popup<CLayerPopMenu>(10);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->kind(), b.notice);
    harness->step(1.0);
    EXPECT_TRUE(harness->screenshot(out((std::string("table_") + b.name + "_notice.png").c_str())));
    if (b.press >= 0) {
      press(notice->buttons(), b.press);
      harness->step(0.5);
      tabletest::answer_the_host();
      harness->step(0.5);
      EXPECT_TRUE(harness->screenshot(out((std::string("table_") + b.name + "_after.png").c_str())));
      CLayerPopMenu* next = child_of_type<CLayerPopMenu>(scene);
      EXPECT_EQ(next != nullptr ? next->kind() : -1, b.next_notice);
    }
  }
  EXPECT_EQ(host.count("ShowToast"), b.toasts);
  if (b.toast != nullptr) {
    const bridge::RecordingHost::Call* last = host.last("ShowToast");
    ASSERT_NE(last, nullptr);
    ASSERT_FALSE(last->args.empty());
    EXPECT_NE(last->args[0].text.find(b.toast), std::string::npos) << last->args[0].text;
  }
}

INSTANTIATE_TEST_SUITE_P(Checks, TableBetween, ::testing::ValuesIn(kBetween),
                         [](const ::testing::TestParamInfo<Between>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace screentest
