// The review scene on the table's views: a review between two hands leaves
// the save files, the history and the next hand's line exactly as they are
// without it; random taps and Back keys over it never break it and never
// write; and pictures of its moments drawn offscreen to be looked at (the
// start, a capture, a puk, a bomb, a steal, the go, the end with the
// breakdown and the verdict, and a damaged hand whose verification fails).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>

#include "flow/HandReview.h"
#include "frontend/CSceneReviewList.h"
#include "frontend/SceneFlow.h"
#include "history/CheckCode.h"
#include "history/HistoryFile.h"
#include "platform/engine/Director.h"
#include "flow/ProfileSteps.h"
#include "profile/AppManager.h"
#include "services/SoundId.h"
#include "table/TableAutoplay.h"
#include "platform/os/Clock.h"
#include "rules/AiLevel.h"
#include "table/CNodeCard.h"
#include "table/CNodeGUI.h"
#include "table/CSceneReview.h"
#include "tests/flow/LiveHand.h"
#include "tests/frontend/ScreenFixture.h"
#include "tests/table/TableRun.h"

namespace screentest {
namespace {

constexpr int64_t kTime = 1767225600;

std::string out(const std::string& name) { return std::string(AMBRELL_TEST_OUTPUT_DIR) + "/" + name; }

bool Holds(const ReviewMove& move, const std::string& word) {
  for (const std::string& line : move.caption) {
    if (line.find(word) != std::string::npos) return true;
  }
  return false;
}

// The first seeded hand with a move whose caption holds `word` (and that
// `also` accepts): the hand's record and the move's index.
struct Found {
  history::HandRecord record;
  size_t move = 0;
};
Found FindMove(const std::string& word, const std::function<bool(const ReviewMove&)>& also = nullptr) {
  for (int i = 0; i < 200; ++i) {
    const livehand::LiveHand live = livehand::PlayLive(kTime + 7919 * i, ai_level_code(0, 1, 1), i % 3);
    const HandReview review(live.record);
    for (size_t m = 1; m < review.size(); ++m) {
      if (Holds(review.move(m), word) && (!also || also(review.move(m)))) return {live.record, m};
    }
  }
  ADD_FAILURE() << "no seeded hand holds " << word;
  return {};
}

class ReviewScreens : public ScreenTest {
 protected:
  CSceneReview* open(const history::HandRecord& record) {
    return run<CSceneReview>(SceneFlow::create_review_scene(record));
  }
};

TEST_F(ReviewScreens, PicturesOfItsMoments) {
  use_offscreen_with_real_assets();
  auto app = tabletest::start_at_table();
  const struct {
    const char* file;
    const char* word;
    std::function<bool(const ReviewMove&)> also;
  } moments[] = {
      {"review_capture.png", " 먹음", [](const ReviewMove& m) { return m.kind == DecisionKind::Card; }},
      {"review_puk.png", "뻑", nullptr},
      {"review_bomb.png", "폭탄 (", nullptr},
      {"review_steal.png", "의 피 ", nullptr},
      {"review_go.png", "고", [](const ReviewMove& m) { return m.kind == DecisionKind::GoStop && m.value == 0; }},
  };
  for (const auto& moment : moments) {
    SCOPED_TRACE(moment.file);
    const Found found = FindMove(moment.word, moment.also);
    CSceneReview* review = open(found.record);
    ASSERT_NE(review, nullptr);
    review->show_move(found.move);
    harness->frames(2);
    EXPECT_TRUE(harness->screenshot(out(moment.file)));
  }
  const Found start = FindMove("고");
  CSceneReview* review = open(start.record);
  ASSERT_NE(review, nullptr);
  harness->frames(2);
  EXPECT_TRUE(harness->screenshot(out("review_start.png")));
  for (int frame = 0; frame < 600 && !review->verified(); ++frame) harness->frames(1);
  review->show_move(review->move_count() - 1);
  harness->frames(2);
  EXPECT_TRUE(review->verified());
  EXPECT_TRUE(harness->screenshot(out("review_end.png")));

  history::HandRecord damaged = start.record;
  damaged.money_after[1] += 100;
  review = open(damaged);
  ASSERT_NE(review, nullptr);
  for (int frame = 0; frame < 600 && review->verdict_text().rfind("검증 중", 0) == 0; ++frame) harness->frames(1);
  review->show_move(review->move_count() - 1);
  harness->frames(2);
  EXPECT_EQ(review->verdict_text(), "검증 실패: end");
  EXPECT_TRUE(harness->screenshot(out("review_failed.png")));
}

// Runs `body` in a child process, a copy of this one as it is now, and
// gives back the bytes it returned; two children start from exactly the
// same process-wide state.
std::string InChild(const std::function<std::string()>& body) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return "no pipe";
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    const std::string bytes = body();
    for (size_t done = 0; done < bytes.size();) {
      const ssize_t n = write(pipe_ends[1], bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    close(pipe_ends[1]);
    std::_Exit(0);
  }
  close(pipe_ends[1]);
  std::string bytes;
  char buffer[4096];
  for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<size_t>(n));
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status)) bytes += "\n(the child died)";
  return bytes;
}

void Tap(plat::testing::Harness& harness, CSceneReview::Control control) {
  harness.touch(CSceneReview::control_position(control).x, CSceneReview::control_position(control).y);
}

// A node's box on the design surface.
plat::Rect WorldBox(const plat::Node& node) {
  const plat::Rect box = node.bounding_box();
  plat::Point a{box.x, box.y};
  plat::Point b{box.x + box.width, box.y + box.height};
  if (const plat::Node* parent = node.parent()) {
    a = parent->to_world(a);
    b = parent->to_world(b);
  }
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool Overlap(const plat::Rect& a, const plat::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The computer seats' hands, shown face up, stand whole on the screen and
// clear of their seat's label, at the deal (the fullest hands) and after.
TEST_F(ReviewScreens, OpenHandsStandWholeAndClearOfTheSeatLabels) {
  auto app = tabletest::start_at_table();
  const livehand::LiveHand live = livehand::PlayLive(kTime, ai_level_code(0, 1, 1), 1);
  CSceneReview* review = open(live.record);
  ASSERT_NE(review, nullptr);
  for (int step = 0; step < 3; ++step) {
    for (int seat = 1; seat < kGameSeats; ++seat) {
      const plat::Node* label = review->panels()->getSeatPanel(seat)->child_by_tag(CNodeGUI::kTagIcon);
      ASSERT_NE(label, nullptr);
      const plat::Rect labelBox = WorldBox(*label);
      int cards = 0;
      for (const S_OWN_CARD& own : review->shown_hand().m_player[seat].own) {
        if (own.tag < 0 || own.tag >= kCardPictures) continue;
        const plat::Sprite* card = review->card_view()->getSpriteCardImageByTag(own.tag);
        ASSERT_NE(card, nullptr);
        const plat::Rect box = WorldBox(*card);
        ++cards;
        EXPECT_GE(box.y, 0.f);
        EXPECT_LE(box.y + box.height, 960.f) << "seat " << seat << " card " << own.tag << " at move " << step;
        EXPECT_FALSE(Overlap(box, labelBox)) << "seat " << seat << " card " << own.tag << " at move " << step;
      }
      EXPECT_GT(cards, 0) << seat;
    }
    Tap(*harness, CSceneReview::kNext);
  }
}

// The controls: 다음 수 and 이전 수 show exactly the review's hand of the
// move they reach, 자동 재생 moves on once per interval of the game speed
// and stops at the end, Back closes the review with the Back key's sound
// and no host call.
TEST_F(ReviewScreens, TheControlsStepTheShownHandAndBackCloses) {
  auto app = tabletest::start_at_table();
  const livehand::LiveHand live = livehand::PlayLive(kTime, ai_level_code(0, 1, 1), 2);
  CSceneReview* review = open(live.record);
  ASSERT_NE(review, nullptr);
  const auto shows = [&](size_t move) {
    const CGameManager& want = review->review().move(move).hand;
    const CGameManager& shown = review->shown_hand();
    return review->current_move() == move && std::memcmp(&want.m_table, &shown.m_table, sizeof want.m_table) == 0 &&
           std::memcmp(&want.m_player, &shown.m_player, sizeof want.m_player) == 0 &&
           std::memcmp(&want.m_money, &shown.m_money, sizeof want.m_money) == 0;
  };
  EXPECT_TRUE(shows(0));
  Tap(*harness, CSceneReview::kPrevious);
  EXPECT_TRUE(shows(0)) << "no move before the deal";
  for (size_t move = 1; move < review->move_count(); ++move) {
    Tap(*harness, CSceneReview::kNext);
    EXPECT_TRUE(shows(move)) << move;
  }
  Tap(*harness, CSceneReview::kNext);
  EXPECT_TRUE(shows(review->move_count() - 1)) << "no move after the end";
  for (size_t move = review->move_count() - 1; move-- > 0;) {
    Tap(*harness, CSceneReview::kPrevious);
    EXPECT_TRUE(shows(move)) << move;
  }
  const double interval = CSceneReview::kAutoSeconds / getGameSpeed(*AppManager::GetInstance());
  Tap(*harness, CSceneReview::kAuto);
  EXPECT_TRUE(review->auto_playing());
  harness->step(interval * 3.5);
  EXPECT_EQ(review->current_move(), 3u);
  harness->step(interval * static_cast<double>(review->move_count()));
  EXPECT_EQ(review->current_move(), review->move_count() - 1);
  EXPECT_FALSE(review->auto_playing()) << "stops at the end";

  const size_t host_calls = host.calls().size();
  const int backs_sounded = plays_of(kEffButton);
  harness->back();
  harness->frames(60);
  EXPECT_EQ(main_layer<CSceneReview>(), nullptr);
  EXPECT_NE(main_layer<CSceneReviewList>(), nullptr) << "back to the list of the last hands";
  EXPECT_EQ(plays_of(kEffButton), backs_sounded + 1);
  EXPECT_EQ(host.calls().size(), host_calls);
}

class ReviewBetweenHands : public ScreenTest {
 protected:
  // Plays at the table under the autoplay until `hands` hands have ended.
  bool play_until(TableAutoplay& player, int64_t hands) {
    for (int frame = 0; frame < 60 * 900 && player.hands_done() < hands; ++frame) {
      player.tick();
      tabletest::answer_the_host();
      harness->frames(1);
    }
    return player.hands_done() >= hands;
  }
  // Two hands, then a break (the lobby, or the review of the second hand,
  // stepped to every move and back, played on by itself and closed with
  // Back), then a third hand: the files and the hand lines, as bytes.
  std::string play_with_break(bool review) {
    char* lines = nullptr;
    size_t length = 0;
    std::FILE* out = open_memstream(&lines, &length);
    std::string result;
    {
      TableAutoplay player(0, out);
      auto app = tabletest::start_at_table();
      if (!play_until(player, 2)) return "the first hands did not end";
      if (review) {
        const std::vector<history::HandRecord> records = history::parse_history(*files.get(history::kHistoryFile)).records;
        if (records.size() != 2) return "the history holds " + std::to_string(records.size()) + " hands";
        CSceneReview* scene = run<CSceneReview>(SceneFlow::create_review_scene(records.back()));
        if (scene == nullptr) return "no review";
        for (size_t i = 0; i < scene->move_count(); ++i) Tap(*harness, CSceneReview::kNext);
        for (size_t i = 0; i < scene->move_count(); ++i) Tap(*harness, CSceneReview::kPrevious);
        scene->press(CSceneReview::kAuto);
        harness->step(20.0);
        if (scene->current_move() == 0) return "the automatic play did not move";
        harness->back();
        harness->frames(60);
        if (main_layer<CSceneReview>() != nullptr) return "Back did not close the review";
      } else {
        run<CRvLayer>(SceneFlow::create_lobby_scene());
        harness->step(20.0);
      }
      director().replace_scene(SceneFlow::create_game_scene());
      if (!play_until(player, 3)) return "the third hand did not end";
      app.reset();
    }
    std::fclose(out);
    result.assign(lines, length);
    std::free(lines);
    for (const std::string& name : files.names()) {
      const std::vector<uint8_t>& bytes = *files.get(name);
      result += "\n" + name + " " + std::to_string(bytes.size()) + "\n";
      result.append(bytes.begin(), bytes.end());
    }
    return result;
  }
};

TEST_F(ReviewBetweenHands, LeavesTheSavesTheHistoryAndTheNextHandAsTheyWere) {
  os::set_fixed_calendar_seconds(kTime);
  const std::string without = InChild([this] { return play_with_break(false); });
  const std::string with = InChild([this] { return play_with_break(true); });
  os::set_fixed_calendar_seconds(std::nullopt);
  ASSERT_NE(without.find(history::kHistoryFile), std::string::npos) << without.substr(0, 200);
  // Three hand lines, then the files.
  size_t at = 0;
  for (int hand = 0; hand < 3; ++hand) {
    ASSERT_EQ(without.compare(at, 1, "{"), 0) << without.substr(0, 400);
    at = without.find('\n', at) + 1;
  }
  EXPECT_TRUE(with == without) << "with a review:\n" << with.substr(0, 600) << "\nwithout:\n" << without.substr(0, 600);
}

// Seeded random taps (on the controls and anywhere) and Back keys over the
// review, a sound record and a damaged one in turn, for a few thousand
// frames on the offscreen backend: it never breaks, a closed review is
// opened again, nothing is written and the host is never called.
TEST_F(ReviewBetweenHands, RandomInputNeverBreaksItAndNeverWrites) {
  use_offscreen_with_real_assets();
  auto app = tabletest::start_at_table();
  const livehand::LiveHand live = livehand::PlayLive(kTime, ai_level_code(0, 1, 1), 1);
  history::HandRecord damaged = live.record;
  damaged.decisions[3].value ^= 1;
  const int64_t writes = files.write_count();
  const std::vector<std::string> names = files.names();
  const size_t host_calls = host.calls().size();
  std::mt19937 random(20270101);
  int reopened = 0;
  for (int frame = 0; frame < 4000; ++frame) {
    if (main_layer<CSceneReview>() == nullptr) {
      run<CSceneReview>(SceneFlow::create_review_scene(reopened % 2 == 0 ? live.record : damaged));
      ++reopened;
    }
    const unsigned roll = random() % 100;
    if (roll < 2) {
      harness->back();
    } else if (roll < 30) {
      Tap(*harness, static_cast<CSceneReview::Control>(random() % CSceneReview::kClose));
    } else if (roll < 45) {
      harness->touch(static_cast<float>(random() % 540), static_cast<float>(random() % 960));
    } else {
      harness->frames(1);
    }
  }
  EXPECT_GT(reopened, 3);
  EXPECT_EQ(files.write_count(), writes);
  EXPECT_EQ(files.names(), names);
  EXPECT_EQ(host.calls().size(), host_calls);
}

}  // namespace
}  // namespace screentest
