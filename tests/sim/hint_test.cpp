// The hint (seat 0 asks what level 2 would choose): pressed before every
// choice of seat 0, it changes nothing that follows, and what it shows is
// the choice a level-2 seat 0 then makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/HandLine.h"
#include "flow/HeadlessTable.h"
#include "flow/TableHand.h"
#include "profile/AppManager.h"
#include "rules/AiLevel.h"
#include "rules/InfoSetView.h"
#include "tests/sim/SimSupport.h"

namespace {

constexpr int kHands = 8;
// Seat 0 looks ahead like the hint; seat 1 draws from the shared generator at
// every decision, so a hint that drew from it would change seat 1's play.
constexpr int32_t kLevels = ai_level_code(2, 0, 1);

// Every file of the store, name and bytes, as one text.
std::string files_of(const os::MemoryFileStore& store) {
  std::string all;
  for (const std::string& name : store.names()) {
    const std::vector<uint8_t>* bytes = store.get(name);
    all += name + '=' + std::string(bytes->begin(), bytes->end()) + '\n';
  }
  return all;
}

struct Trace {
  std::vector<std::string> lines;
  std::vector<std::string> files;  // the store at every boundary (each follows a save)
  int64_t writes = 0;
  int64_t seat_zero_choices = 0;
  int64_t hints = 0;
  std::vector<std::string> mismatches;
};

struct Watch {
  const os::MemoryFileStore* store;
  Trace* trace;
  static void on_boundary(void* self, const HeadlessTable&, FlowBoundary) {
    auto* watch = static_cast<Watch*>(self);
    watch->trace->files.push_back(files_of(*watch->store));
  }
};

// Seat 0 as the fixed policy plays it; when hints are pressed, each answer
// is compared with the hint just shown for it.
class CheckedSeatZero final : public SeatZeroPlayer {
 public:
  CheckedSeatZero(const HeadlessTable& table, Trace& trace, bool hints) : table_(table), trace_(trace), hints_(hints) {}
  int32_t card(CGameManager& game, S_AI_DECISION_TIMES* times) override {
    return checked(DecisionKind::Card, SeatZeroPlayer::card(game, times));
  }
  int32_t answer(CGameManager& game, S_AI_DECISION_TIMES* times) override {
    const DecisionKind kind = HandEngine::decision(game).kind;
    const int32_t value = SeatZeroPlayer::answer(game, times);
    return ai_decides(kind) ? checked(kind, value) : value;
  }

 private:
  int32_t checked(DecisionKind kind, int32_t value) {
    ++trace_.seat_zero_choices;
    if (hints_ && (table_.hints_shown() != trace_.seat_zero_choices || table_.last_hint_kind() != kind ||
                   table_.last_hint_answer() != value)) {
      trace_.mismatches.push_back("choice " + std::to_string(trace_.seat_zero_choices) + " kind " +
                                  std::to_string(static_cast<int>(kind)) + ": played " + std::to_string(value) +
                                  ", hint " + std::to_string(table_.last_hint_answer()) + " (hints shown " +
                                  std::to_string(table_.hints_shown()) + ")");
    }
    return value;
  }
  const HeadlessTable& table_;
  Trace& trace_;
  bool hints_;
};

Trace play(int64_t clock, bool press_hints) {
  os::MemoryFileStore store;
  simtest::fresh_process(store, clock);
  simtest::load_profile();
  Trace trace;
  HeadlessTable table(*table_hand(), *AppManager::GetInstance());
  CheckedSeatZero seat_zero(table, trace, press_hints);
  Watch watch{&store, &trace};
  table.set_seat_zero(&seat_zero);
  table.set_press_hints(press_hints);
  table.set_ai_level_for_new_hands(kLevels);
  table.set_boundary_hook(&Watch::on_boundary, &watch);
  table.start_session();
  char line[flowline::kLineBufferSize];
  for (int hand = 0; hand < kHands; ++hand) {
    int64_t unlimited = -1;
    table.play_hand(unlimited);
    trace.lines.emplace_back(line, flowline::format_hand_line(line, sizeof(line), hand, table.report()));
  }
  trace.writes = store.write_count();
  trace.hints = table.hints_shown();
  return trace;
}

TEST(Hint, PressedAtEveryChoiceChangesNoHandLineAndNoSave) {
  for (const int64_t clock : {int64_t{1767225600}, int64_t{1767225600 + 86400 * 40 + 3607}}) {
    SCOPED_TRACE("clock " + std::to_string(clock));
    const Trace plain = play(clock, false);
    const Trace hinted = play(clock, true);
    EXPECT_EQ(plain.hints, 0);
    // Every choice of seat 0 had its hint, and the hint was the choice a
    // level-2 seat 0 made from the same knowledge.
    EXPECT_GT(hinted.seat_zero_choices, kHands * 3);
    EXPECT_EQ(hinted.hints, hinted.seat_zero_choices);
    EXPECT_TRUE(hinted.mismatches.empty()) << hinted.mismatches.front();

    ASSERT_EQ(hinted.lines.size(), plain.lines.size());
    for (size_t i = 0; i < plain.lines.size(); ++i) EXPECT_EQ(hinted.lines[i], plain.lines[i]) << "hand " << i;
    EXPECT_EQ(hinted.writes, plain.writes);
    ASSERT_EQ(hinted.files.size(), plain.files.size());
    for (size_t i = 0; i < plain.files.size(); ++i) EXPECT_EQ(hinted.files[i], plain.files[i]) << "boundary " << i;
  }
}

}  // namespace
