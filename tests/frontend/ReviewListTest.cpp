// The list of the last hands: the newest 50 hands of the history newest
// first with what each row says, a picked hand handed to the review, the
// close button and the Back key back to the lobby, the lobby's row that
// opens it, the export button where one is installed, and random input over
// the lobby and the list that never breaks them and, over the list, never
// writes a file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "flow/HandRecorder.h"
#include "flow/HeadlessTable.h"
#include "flow/TableHand.h"
#include "frontend/CSceneOption.h"
#include "frontend/CSceneReviewList.h"
#include "frontend/HandListTexts.h"
#include "frontend/SceneFlow.h"
#include "frontend/UiText.h"
#include "history/HandJournal.h"
#include "history/HistoryFile.h"
#include "history/HistoryFiles.h"
#include "history/HistoryWriter.h"
#include "platform/os/Clock.h"
#include "profile/AppManager.h"
#include "profile/ProfileStore.h"
#include "services/RvUtil.h"
#include "shell/SoundTable.h"
#include "tests/frontend/ScreenFixture.h"
#include "tests/frontend/TableStandIn.h"

namespace screentest {
namespace {

constexpr int64_t kFirstDeal = 1767225600;  // 2026-01-01 00:00 UTC
constexpr int64_t kMinutesApart = 60;
constexpr int kFixtureHands = 60;

class ReviewList : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    SceneFlow::set_review_scene_factory([this](const history::HandRecord& record) {
      picked.push_back(record);
      return TableStandIn::createScene();
    });
  }
  void TearDown() override {
    SceneFlow::set_review_scene_factory({});
    CSceneReviewList::set_export_action({});
    os::set_fixed_calendar_seconds(std::nullopt);
    ScreenTest::TearDown();
  }

  // Plays `hands` hands through the simulator's table into the data
  // directory's history, a minute of calendar apart; the last one is cut
  // after three turns and taken back by a new table, so it is a resumed hand.
  void play_into_history(int hands) {
    AppManager& profile = *AppManager::GetInstance();
    history::StoreHistoryFiles store(kProfileLockFile);
    history::HistoryWriter writer(store);
    writer.open();
    history::HandJournal journal(store);
    HandRecorder recorder(writer, journal);
    int64_t unlimited = -1;
    {
      HeadlessTable table(*table_hand(), profile);
      table.set_recorder(&recorder);
      table.start_session();
      for (int h = 0; h < hands - 1; ++h) {
        os::set_fixed_calendar_seconds(kFirstDeal + kMinutesApart * h);
        table.play_hand(unlimited);
      }
      os::set_fixed_calendar_seconds(kFirstDeal + kMinutesApart * (hands - 1));
      int64_t three_turns = 3;
      ASSERT_EQ(table.play_hand(three_turns), HandEnd::Cut);
    }
    HeadlessTable table(*table_hand(), profile);
    table.set_recorder(&recorder);
    table.start_session();
    table.play_hand(unlimited);
  }

  // The history as its file holds it, oldest first, read apart from the list.
  std::vector<history::HandRecord> history_file() const {
    const std::vector<uint8_t>* bytes = files.get(history::kHistoryFile);
    if (!bytes) return {};
    return history::parse_history(*bytes).records;
  }

  CSceneReviewList* ready_list() {
    auto* list = run<CSceneReviewList>(CSceneReviewList::createScene());
    harness->frames(1);
    return list;
  }

  static plat::Point row_point(const CSceneReviewList* list, int index) {
    const int rows = static_cast<int>(list->hands().size());
    return plat::Point{270, static_cast<float>(CSceneReviewList::row_y(index, rows)) +
                                list->scroll_view()->content_offset().y};
  }

  // Every file of the data directory with its bytes.
  std::map<std::string, std::vector<uint8_t>> data_files() const {
    std::map<std::string, std::vector<uint8_t>> all;
    for (const std::string& name : files.names()) all[name] = *files.get(name);
    return all;
  }

  std::vector<history::HandRecord> picked;
};

std::string local_minute(int64_t seconds) {
  const std::tm t = RvUtil::LocalTimeT(seconds);
  char text[80];
  std::snprintf(text, sizeof text, "%04d.%02d.%02d %02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                t.tm_min);
  return text;
}

TEST_F(ReviewList, ShowsTheNewestFiftyHandsNewestFirstWithWhatEachRowSays) {
  play_into_history(kFixtureHands);
  const std::vector<history::HandRecord> kept = history_file();
  ASSERT_EQ(kept.size(), static_cast<size_t>(kFixtureHands));
  ASSERT_EQ(kept.back().resumed, 1) << "the fixture's last hand was taken back";

  CSceneReviewList* list = ready_list();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->state(), CSceneReviewList::State::Ready);
  ASSERT_EQ(list->hands().size(), 50u);
  EXPECT_EQ(list->empty_line(), nullptr);
  EXPECT_FLOAT_EQ(list->scroll_view()->inner_size().height, 124 + 96 * 49 + 96);
  int wins = 0, losses = 0;
  for (int i = 0; i < 50; ++i) {
    SCOPED_TRACE(i);
    const history::HandRecord& hand = kept[static_cast<size_t>(kFixtureHands - 1 - i)];
    EXPECT_EQ(list->hands()[static_cast<size_t>(i)], hand);
    plat::Node* row = list->row(i);
    ASSERT_NE(row, nullptr);
    if (i > 0) {
      EXPECT_LT(row->y(), list->row(i - 1)->y()) << "newer hands above older ones";
    }
    EXPECT_TRUE(has_text(row, std::to_string(hand.hand_number) + "번째 판"));
    EXPECT_TRUE(has_text(row, local_minute(hand.calendar_time)));
    EXPECT_EQ(has_text(row, "이어 친 판"), i == 0);
    const int64_t change = static_cast<int64_t>(hand.money_after[0]) - static_cast<int64_t>(hand.money_at_deal[0]);
    if (hand.winner < 0) {
      EXPECT_TRUE(has_text(row, "나가리"));
      EXPECT_TRUE(has_text(row, "승자 없음"));
      continue;
    }
    const std::string winner = hand.winner == 0 ? "나" : "상대" + std::to_string(hand.winner);
    EXPECT_TRUE(has_text(row, "승자 " + winner + "  " + std::to_string(hand.scores[hand.winner]) + "점"));
    if (hand.winner == 0) {
      ++wins;
      EXPECT_TRUE(has_text(row, "승"));
      EXPECT_GT(change, 0);
      EXPECT_TRUE(has_text(row, "+" + RvUtil::SetDigitNumText(change, 1, 2, true, 1)));
    } else {
      ++losses;
      EXPECT_TRUE(has_text(row, "패"));
      if (change < 0) {
        EXPECT_TRUE(has_text(row, "-" + RvUtil::SetDigitNumText(-change, 1, 2, true, 1)));
      }
    }
  }
  EXPECT_GT(wins, 0);
  EXPECT_GT(losses, 0);
  EXPECT_GT(list->hands().front().calendar_time, list->hands().back().calendar_time) << "the hands' own times";
}

// A real hand of the fixture with its end changed: what each kind of row
// says, exactly.
TEST_F(ReviewList, EachKindOfHandReadsAsItEnded) {
  play_into_history(2);
  const history::HandRecord real = history_file().front();
  const struct {
    const char* what;
    int8_t winner;
    uint8_t end;
    uint64_t before, after;
    HandOutcome outcome;
    const char* result;
    const char* amount;
    const char* winner_line;
  } cases[] = {
      {"won", 0, 1, 100000, 112000, HandOutcome::Won, "승", "+1만2000냥", "승자 나  7점"},
      {"lost", 2, 1, 100000, 99300, HandOutcome::Lost, "패", "-700냥", "승자 상대2  7점"},
      {"lost, another seat paid", 1, 1, 5000, 5000, HandOutcome::Lost, "패", "0냥", "승자 상대1  7점"},
      {"nagari", -1, 5, 5000, 5000, HandOutcome::Nagari, "나가리", "", "승자 없음"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    history::HandRecord hand = real;
    hand.winner = c.winner;
    hand.end = c.end;
    hand.scores = {7, 7, 7};
    hand.money_at_deal[0] = c.before;
    hand.money_after[0] = c.after;
    hand.resumed = 0;
    hand.calendar_time = kFirstDeal + 9 * 3600 + 5 * 60 + 59;  // the tests run on UTC
    const HandListTexts t = hand_list_texts(hand);
    EXPECT_EQ(t.outcome, c.outcome);
    EXPECT_EQ(t.result, c.result);
    EXPECT_EQ(t.amount, c.amount);
    EXPECT_EQ(t.winner, c.winner_line);
    EXPECT_EQ(t.when, "2026.01.01 09:05");
    EXPECT_EQ(t.number, std::to_string(real.hand_number) + "번째 판");
    EXPECT_FALSE(t.resumed);
  }
}

TEST_F(ReviewList, AnEmptyHistorySaysSoAndHasNothingToPick) {
  CSceneReviewList* list = ready_list();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->hands().empty());
  ASSERT_NE(list->empty_line(), nullptr);
  EXPECT_TRUE(has_text(list, GetUiText(kUiTextReviewListEmpty)));
  EXPECT_EQ(list->row(0), nullptr);
  harness->touch(270, 836);
  harness->touch(270, 480);
  harness->step(0.5);
  EXPECT_EQ(main_layer<CSceneReviewList>(), list);
  EXPECT_EQ(list->state(), CSceneReviewList::State::Ready);
  EXPECT_TRUE(picked.empty());
}

TEST_F(ReviewList, APickedHandOpensItsReviewAndADragDoesNot) {
  play_into_history(12);
  const struct {
    const char* what;
    float scroll_by;  // the list moved up by this much first
    int row;
    float drag;       // the finger moved this far before the release
    bool opens;
  } cases[] = {
      {"the newest", 0, 0, 0, true},
      {"one further down", 0, 3, 0, true},
      {"scrolled to the oldest", 400, 11, 0, true},
      {"a short drag still picks", 0, 2, 80, true},
      {"a longer drag scrolls", 0, 2, 81, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    picked.clear();
    CSceneReviewList* list = ready_list();
    const float top = list->scroll_view()->content_offset().y;
    list->scroll_view()->set_content_offset({0, top + c.scroll_by});
    const plat::Point p = row_point(list, c.row);
    harness->press(p.x, p.y);
    EXPECT_FLOAT_EQ(list->row(c.row)->scale(), ScrollRows::kRowPressedScale);
    harness->move(p.x, p.y + c.drag);
    harness->release(p.x, p.y + c.drag);
    EXPECT_FLOAT_EQ(list->row(c.row)->scale(), 1.f);
    if (!c.opens) {
      harness->step(0.5);
      EXPECT_TRUE(picked.empty());
      EXPECT_EQ(main_layer<CSceneReviewList>(), list);
      continue;
    }
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], list->hands()[static_cast<size_t>(c.row)]);
    EXPECT_EQ(list->state(), CSceneReviewList::State::Leaving);
    harness->frames(1);
    EXPECT_TRUE(director().in_transition());
    harness->step(0.5);
    EXPECT_NE(main_layer<TableStandIn>(), nullptr) << "the review's scene runs";
  }
}

TEST_F(ReviewList, WithoutAReviewInstalledAPickedHandLeavesTheListAsItIs) {
  play_into_history(3);
  SceneFlow::set_review_scene_factory({});
  CSceneReviewList* list = ready_list();
  const plat::Point p = row_point(list, 1);
  harness->touch(p.x, p.y);
  harness->step(0.5);
  EXPECT_EQ(main_layer<CSceneReviewList>(), list);
  EXPECT_EQ(list->state(), CSceneReviewList::State::Ready);
}

TEST_F(ReviewList, CloseButtonAndBackKeyLeadToTheLobby) {
  for (bool back_key : {false, true}) {
    SCOPED_TRACE(back_key ? "Back key" : "close button");
    CSceneReviewList* list = ready_list();
    const int buttons_before = plays_of(kEffButton);
    if (back_key) {
      harness->back();
    } else {
      harness->touch(25, 935);
    }
    EXPECT_EQ(plays_of(kEffButton), buttons_before + 1);
    EXPECT_EQ(list->state(), CSceneReviewList::State::Leaving);
    harness->frames(1);
    EXPECT_TRUE(director().in_transition()) << "the lobby's fade";
    harness->step(0.5);
    CSceneOption* lobby = main_layer<CSceneOption>();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->state(), CSceneOption::State::Ready);
  }
}

TEST_F(ReviewList, TheLobbysRowOpensTheListWithTheLobbysFade) {
  play_into_history(4);
  host.clear();
  CSceneOption* lobby = ready_lobby();
  const int row = lobby_row_of(kUiTextReviewList);
  ASSERT_GE(row, 0);
  EXPECT_TRUE(has_text(lobby->row(row), "지난 판 보기"));
  const plat::Point p = lobby_row_point(lobby, row);
  harness->touch(p.x, p.y);
  EXPECT_EQ(lobby->state(), CSceneOption::State::Leaving);
  EXPECT_EQ(host.calls().size(), 0u) << "the list is no host page";
  harness->frames(1);
  EXPECT_TRUE(director().in_transition()) << "the lobby's fade";
  harness->step(0.5);
  CSceneReviewList* list = main_layer<CSceneReviewList>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->hands().size(), 4u);
}

TEST_F(ReviewList, TheExportButtonIsThereOnlyWhereAnExportIsInstalled) {
  int exports = 0;
  {
    SCOPED_TRACE("no export installed");
    CSceneReviewList* list = ready_list();
    EXPECT_EQ(list->export_button(), nullptr);
    harness->touch(468, 918);
    harness->step(0.3);
    EXPECT_EQ(main_layer<CSceneReviewList>(), list);
    EXPECT_EQ(host.calls().size(), 0u);
  }
  CSceneReviewList::set_export_action([&exports] { ++exports; });
  {
    SCOPED_TRACE("an empty history: nothing to export");
    CSceneReviewList* list = ready_list();
    ASSERT_NE(list->export_button(), nullptr);
    EXPECT_TRUE(has_text(list->export_button(), "내보내기"));
    harness->touch(468, 918);
    EXPECT_EQ(exports, 0);
    ASSERT_EQ(calls("ShowToast"), 1);
    EXPECT_EQ(host.calls().back().args[0].text, GetUiText(kUiTextNothingToExport));
  }
  play_into_history(2);
  {
    SCOPED_TRACE("hands kept");
    host.clear();
    CSceneReviewList* list = ready_list();
    const plat::Point edge_left{410, 903}, edge_right{526, 949};
    harness->touch(edge_left.x, edge_left.y);
    harness->touch(edge_right.x, edge_right.y);
    EXPECT_EQ(exports, 2);
    EXPECT_EQ(calls("ShowToast"), 0);
    EXPECT_EQ(main_layer<CSceneReviewList>(), list) << "the list stays";
    EXPECT_EQ(list->state(), CSceneReviewList::State::Ready);
  }
}

// The pictures of the list, drawn offscreen with the real assets and kept in
// the test's output folder for a person to look at: the lobby with its new
// row, a full page of the list, the list scrolled to its end, the empty list
// and the list with the export button. Each is checked where it must differ:
// a row plate where a row is, the gap between two rows, the white line of the
// empty list, the export plate.
TEST_F(ReviewList, PicturesOfTheListAndTheLobbyRow) {
  play_into_history(kFixtureHands);
  plat::backend::OffscreenBackend* surface = use_offscreen_with_real_assets();
  ASSERT_NE(surface, nullptr);
  const auto output = [](const char* name) { return std::string(AMBRELL_TEST_OUTPUT_DIR) + "/" + name; };
  const auto brightest = [&](float x0, float x1, float y0, float y1) {
    int most = 0;
    for (float yy = y0; yy <= y1; yy += 1)
      for (float xx = x0; xx <= x1; xx += 1) {
        const plat::Color c = design_pixel(*surface, xx, yy);
        most = std::max({most, static_cast<int>(c.r), static_cast<int>(c.g), static_cast<int>(c.b)});
      }
    return most;
  };

  CSceneOption* lobby = ready_lobby();
  lobby->scroll_view()->set_content_offset({0, kLobbyTopOffset + 400});
  harness->frames(1);
  ASSERT_TRUE(harness->screenshot(output("lobby_review_row.png")));

  CSceneReviewList* list = ready_list();
  ASSERT_TRUE(harness->screenshot(output("review_list.png")));
  const plat::Point first = row_point(list, 0);
  EXPECT_GT(brightest(30, 100, first.y + 4, first.y + 24), 200) << "the result word of the newest hand";
  EXPECT_LT(brightest(30, 500, first.y - 47, first.y - 45), 80) << "the gap under the first row";

  list->scroll_view()->set_content_offset({0, 0});
  harness->frames(1);
  ASSERT_TRUE(harness->screenshot(output("review_list_scrolled.png")));
  const plat::Point last = row_point(list, 49);
  EXPECT_GT(brightest(30, 100, last.y + 4, last.y + 24), 200) << "the result word of the oldest hand shown";

  files.remove(history::kHistoryFile);
  CSceneReviewList::set_export_action([] {});
  ready_list();
  ASSERT_TRUE(harness->screenshot(output("review_list_empty.png")));
  EXPECT_GT(brightest(150, 390, 470, 490), 200) << "the empty list's line";
  EXPECT_GT(brightest(420, 516, 908, 928), 200) << "the export button's caption";
}

// Random taps, presses, drags, releases, wheel turns and Back keys. Over the
// list alone (every scene it leads to replaced by a new list), no byte of the
// data directory changes; from the lobby, which leads to the list and back,
// nothing breaks and the list's scroll stays within its ends.
class ReviewListWalk : public ReviewList, public ::testing::WithParamInterface<bool> {};

TEST_P(ReviewListWalk, RandomInputNeverBreaksTheListAndTheListNeverWrites) {
  const bool from_lobby = GetParam();
  play_into_history(kFixtureHands);
  ASSERT_NE(use_offscreen_with_real_assets(), nullptr);
  const auto before = data_files();
  std::mt19937 rng(from_lobby ? 7 : 11);
  std::uniform_real_distribution<float> x(-20.0f, 560.0f), y(-20.0f, 980.0f), wheel(-400.0f, 400.0f);
  std::uniform_int_distribution<int> move(0, 9), frames(1, 20);
  auto start = [&] {
    if (from_lobby) run<CSceneOption>(CSceneOption::createScene());
    else run<CSceneReviewList>(CSceneReviewList::createScene());
  };
  start();
  int lists_seen = 0, reviews_opened = 0;
  for (int step = 0; step < 3000; ++step) {
    SCOPED_TRACE(step);
    switch (move(rng)) {
      case 0: case 1: harness->touch(x(rng), y(rng)); break;
      case 2: harness->press(x(rng), y(rng)); break;
      case 3: harness->move(x(rng), y(rng)); break;
      case 4: harness->release(x(rng), y(rng)); break;
      case 5: harness->wheel(x(rng), y(rng), wheel(rng)); break;
      case 6: harness->back(); break;
      case 7: harness->touch(270, from_lobby ? 260 : y(rng)); break;  // the lobby's list row
      default: harness->frames(frames(rng)); break;
    }
    harness->frames(1);
    if (director().in_transition()) continue;
    plat::Node* layer = find_main_layer_node();
    ASSERT_NE(layer, nullptr);
    if (auto* list = dynamic_cast<CSceneReviewList*>(layer)) {
      ++lists_seen;
      const float offset = list->scroll_view()->content_offset().y;
      ASSERT_TRUE(offset >= list->scroll_view()->min_offset_y() && offset <= 0) << offset;
      continue;
    }
    reviews_opened += static_cast<int>(picked.size());
    picked.clear();
    // Anywhere else than where the walk goes on (the list; from the lobby,
    // the lobby too), it starts again.
    if (!from_lobby || !dynamic_cast<CSceneOption*>(layer)) start();
  }
  EXPECT_GT(lists_seen, 0);
  EXPECT_GT(reviews_opened, 0) << "the walk picked hands";
  if (!from_lobby) {
    EXPECT_EQ(data_files(), before) << "the list wrote into the data directory";
  }
}

INSTANTIATE_TEST_SUITE_P(Walks, ReviewListWalk, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "FromTheLobby" : "OverTheList";
                         });

}  // namespace
}  // namespace screentest
