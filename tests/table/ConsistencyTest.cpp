// The table and the simulator play the same hands: the game scene, with seat
// 0 tapped by the simulator's seat-0 policy on the null backend with the
// calendar standing still, gives the same hand lines as the headless table,
// and both leave byte-identical main save files at every turn boundary and
// hand end; also when both are killed at the same turn boundaries and
// started again on what they saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "flow/HandLine.h"
#include "flow/HeadlessTable.h"
#include "flow/TableHand.h"
#include "platform/os/Clock.h"
#include "platform/os/MemoryFileStore.h"
#include "profile/AppManager.h"
#include "table/CSceneGame.h"
#include "table/TableAutoplay.h"
#include "tests/frontend/ScreenFixture.h"
#include "tests/table/TableRun.h"

namespace {

constexpr int64_t kTime = 1767225600;
constexpr int kHands = 50;
// Frames a hand may take at most before the test gives up on the table.
constexpr int kFramesPerHandLimit = 20000;

struct Record {
  std::vector<std::string> lines;                // finished hands
  std::vector<std::vector<uint8_t>> main_saves;  // at every turn boundary and hand end
};

// A new process on the files: the profile, the table state and the game
// manager as at start-up, the calendar at the run's time.
void fresh_process(os::MemoryFileStore& files) {
  os::set_files(&files);
  os::set_fixed_calendar_seconds(kTime);
  AppManager* profile = AppManager::GetInstance();
  profile->Reset();
  *table_cards() = CGameCard();
  *table_hand() = CGameManager();
  profile->Load();
  profile->LoadByte();
}

std::string line_of(int64_t hand, const HandReport& report) {
  char line[flowline::kLineBufferSize];
  return std::string(line, flowline::format_hand_line(line, sizeof(line), hand, report));
}

// Counted boundaries: passed turns and nagari hand ends, as the simulator's
// turn budget counts them.
bool counts(FlowBoundary where, const HandReport& report) {
  return where == FlowBoundary::TurnEnd || (where == FlowBoundary::HandEnd && report.end == HandEnd::Nagari);
}

class TableConsistency : public screentest::ScreenTest {
 protected:
  // The headless table, killed once the counted boundaries reach each of
  // `kills` in turn (at the next deal when a nagari reached it).
  Record simulate(const std::vector<int64_t>& kills) {
    os::MemoryFileStore store;
    Record record;
    struct Hook {
      Record* record;
      os::MemoryFileStore* store;
      static void on(void* self, const HeadlessTable&, FlowBoundary where) {
        auto* hook = static_cast<Hook*>(self);
        if (where != FlowBoundary::HandStart) hook->record->main_saves.push_back(*hook->store->get(kProfileMainFile));
      }
    } hook{&record, &store};
    int64_t passed = 0;
    size_t next_kill = 0;
    while (static_cast<int>(record.lines.size()) < kHands) {
      fresh_process(store);
      HeadlessTable table(*table_hand(), *AppManager::GetInstance());
      table.set_boundary_hook(&Hook::on, &hook);
      table.start_session();
      const int64_t budget = next_kill < kills.size() ? kills[next_kill] - passed : -1;
      int64_t left = budget;
      while (static_cast<int>(record.lines.size()) < kHands) {
        const HandEnd end = table.play_hand(left);
        if (end == HandEnd::Cut) break;
        record.lines.push_back(line_of(static_cast<int64_t>(record.lines.size()), table.report()));
      }
      if (budget >= 0) {
        passed = kills[next_kill++];
      }
    }
    return record;
  }

  // The game scene, seat 0 tapped by the autoplay, killed at the same
  // boundaries: the scene is dropped mid-frame loop and the application
  // started again on the saved files.
  Record play_table(const std::vector<int64_t>& kills) {
    Record record;
    struct Watch {
      Record* record;
      os::MemoryFileStore* store;
      const std::vector<int64_t>* kills;
      size_t next_kill = 0;
      int64_t passed = 0;
      bool killed = false;
      static void on(void* self, FlowBoundary where, const HandReport& report) {
        auto* w = static_cast<Watch*>(self);
        if (where == FlowBoundary::HandEnd) {
          w->record->lines.push_back(line_of(static_cast<int64_t>(w->record->lines.size()), report));
        }
        if (where != FlowBoundary::HandStart) w->record->main_saves.push_back(*w->store->get(kProfileMainFile));
        if (counts(where, report)) ++w->passed;
        const bool due = w->next_kill < w->kills->size() && w->passed >= (*w->kills)[w->next_kill];
        if (due && (where == FlowBoundary::TurnEnd || where == FlowBoundary::HandStart)) {
          ++w->next_kill;
          w->killed = true;
        }
      }
    } watch{&record, &files, &kills};
    files.clear();
    while (static_cast<int>(record.lines.size()) < kHands) {
      use_asset_root(screentest::real_asset_dir());
      fresh_process(files);
      const int64_t left = kHands - static_cast<int64_t>(record.lines.size());
      TableAutoplay player(left, nullptr);
      player.set_boundary_hook(&Watch::on, &watch);
      watch.killed = false;
      auto app = tabletest::start_at_table();
      for (int64_t frame = 0; !player.done() && !watch.killed; ++frame) {
        if (frame > left * kFramesPerHandLimit) {
          ADD_FAILURE() << "the table stopped after " << record.lines.size() << " hands";
          return record;
        }
        player.tick();
        tabletest::answer_the_host();
        harness->frames(1);
      }
    }
    return record;
  }

  void expect_same(const Record& sim, const Record& table) {
    ASSERT_EQ(table.lines.size(), sim.lines.size());
    for (size_t i = 0; i < sim.lines.size(); ++i) EXPECT_EQ(table.lines[i], sim.lines[i]) << "hand " << i;
    ASSERT_EQ(table.main_saves.size(), sim.main_saves.size());
    size_t differing = 0;
    for (size_t i = 0; i < sim.main_saves.size(); ++i) differing += table.main_saves[i] != sim.main_saves[i];
    EXPECT_EQ(differing, 0u) << "of " << sim.main_saves.size() << " boundaries";
  }
};

TEST_F(TableConsistency, FreshProfilePlaysTheSimulatorsHands) {
  const Record sim = simulate({});
  const Record table = play_table({});
  EXPECT_GT(sim.main_saves.size(), static_cast<size_t>(kHands) * 10);
  expect_same(sim, table);
}

TEST_F(TableConsistency, KilledAtTurnBoundariesAndResumedPlaysTheSameHands) {
  // Early in the first hand, in its middle, and in later hands.
  const std::vector<int64_t> kills = {1, 9, 23, 24, 140, 301};
  const Record sim = simulate(kills);
  const Record table = play_table(kills);
  expect_same(sim, table);
  int resumed = 0;
  for (const std::string& line : table.lines) resumed += line.find("\"resumed\":true") != std::string::npos;
  EXPECT_GE(resumed, 4);
}

}  // namespace
