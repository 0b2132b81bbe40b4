// The review scene on the table's views: pictures of its moments drawn
// offscreen to be looked at (the start, a capture, a puk, a bomb, a steal,
// the go, the end with the breakdown and the verdict, and a damaged hand
// whose verification fails).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "flow/HandReview.h"
#include "frontend/SceneFlow.h"
#include "history/CheckCode.h"
#include "platform/os/Clock.h"
#include "rules/AiLevel.h"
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

}  // namespace
}  // namespace screentest
