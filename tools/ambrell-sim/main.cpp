// ambrell-sim: plays whole hands headlessly through the hand flow, saving
// into the given directory exactly as the game does.
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "flow/HandLine.h"
#include "flow/HandRecorder.h"
#include "flow/HeadlessTable.h"
#include "flow/TableHand.h"
#include "platform/os/Clock.h"
#include "history/HistoryFiles.h"
#include "history/HistoryWriter.h"
#include "platform/os/Files.h"
#include "profile/AppManager.h"
#include "rules/AiLevel.h"
#include "rules/CGameManager.h"
#include "tools/ambrell-sim/SimOptions.h"
#include "tools/ambrell-sim/VerifyRun.h"

namespace {

// Bad options, an unusable or locked directory, an unreadable save file.
constexpr int kExitUsage = 2;
// A save that did not reach the disk.
constexpr int kExitSaveFailed = 1;

int fail(const std::string& reason) {
  std::fprintf(stderr, "ambrell-sim: %s\n", reason.c_str());
  return kExitUsage;
}

// The profile has already said which file and why; nothing played after a
// failed save would be kept, so the run ends there.
[[noreturn]] void stop_at_failed_save() {
  std::fflush(stdout);
  std::fputs("ambrell-sim: stopped at the first failed save\n", stderr);
  std::exit(kExitSaveFailed);
}

// The money change of every hand played to its end, from its start (after
// the refills between hands) to its end.
struct MoneyWatch {
  flowline::RunTotals* totals;
  uint64_t start[3];
  uint64_t seed_money;
};

void watch_money(void* context, const HeadlessTable& table, FlowBoundary where) {
  auto& watch = *static_cast<MoneyWatch*>(context);
  const CGameManager& game = table.game();
  if (where == FlowBoundary::HandStart) {
    for (int seat = 0; seat < 3; ++seat) watch.start[seat] = game.m_money[seat];
    watch.seed_money = game.m_seedMoney;
  } else if (where == FlowBoundary::HandEnd) {
    watch.totals->add_money_change(watch.start, game.m_money, watch.seed_money);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<sim::SimOptions> options = sim::parse_options(argc, argv, error);
  if (!options) {
    return fail(error +
                " (usage: ambrell-sim --dir DIR --time T [--hands N] [--turns K] [--jsonl] [--summary]"
                " [--ai-level A,B,C] [--history] | ambrell-sim --verify FILE)");
  }
  if (!options->verify.empty()) return sim::run_verify(options->verify);
  if (!sim::prepare_directory(options->dir, error)) return fail(error);

  os::set_writable_dir(options->dir);
  os::set_fixed_calendar_seconds(options->time);

  // Start-up: the profile's two records, as the application loads them. A
  // run never plays on a profile it cannot save: not on another process's
  // directory, not over a save file it cannot read.
  AppManager* profile = AppManager::GetInstance();
  profile->Load();
  profile->LoadByte();
  if (!profile->profile_problem().empty()) return fail(profile->profile_problem());
  if (profile->save_failures() > 0) stop_at_failed_save();
  profile->set_save_failure_handler([](const std::string&) { stop_at_failed_save(); });

  CGameManager& game = *table_hand();
  HeadlessTable driver(game, *profile);
  flowline::RunTotals totals;
  MoneyWatch watch{&totals, {0, 0, 0}, 0};
  if (options->ai_levels) {
    const std::array<int32_t, 3>& levels = *options->ai_levels;
    driver.set_ai_level_for_new_hands(ai_level_code(levels[0], levels[1], levels[2]));
    driver.decision_times().on = true;
    totals.has_ai_levels = true;
    for (int seat = 0; seat < 3; ++seat) totals.ai_levels[seat] = levels[seat];
    driver.set_boundary_hook(&watch_money, &watch);
  }
  // --history: the history file the game writes, with the salts derived.
  history::StoreHistoryFiles history_files(kProfileLockFile);
  history::HistoryWriter history_writer(history_files);
  history_writer.set_reporter(
      [](const std::string& report) { std::fprintf(stderr, "ambrell-sim: %s\n", report.c_str()); });
  history::HandJournal history_journal(history_files);
  HandRecorder recorder(history_writer, history_journal);
  if (options->history) {
    history_writer.open();
    driver.set_recorder(&recorder);
  }
  driver.start_session();

  // --turns replaces --hands: play until the turn budget is spent.
  int64_t turns_left = options->turns ? *options->turns : -1;
  const int64_t hands = options->turns ? INT64_MAX : options->hands;

  char line[flowline::kLineBufferSize];
  const auto started = std::chrono::steady_clock::now();
  for (int64_t hand = 0; hand < hands; ++hand) {
    if (options->turns && turns_left == 0 && hand > 0) break;
    const HandEnd end = driver.play_hand(turns_left);
    totals.add(driver.report());
    if (options->jsonl) {
      const size_t length = flowline::format_hand_line(line, sizeof(line), hand, driver.report());
      std::fwrite(line, 1, length, stdout);
    }
    if (end == HandEnd::Cut) break;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  totals.decision_times = driver.decision_times();
  if (options->summary) {
    const size_t length = flowline::format_summary_line(line, sizeof(line), totals, seconds);
    std::fwrite(line, 1, length, stdout);
  }
  std::fflush(stdout);
  return 0;
}
