// The desktop game's autoplay killed with SIGKILL at random moments and
// started again, many times over one data directory: no save file is ever
// torn, a hand in progress is always one that can be taken back, and a
// restart that plays its hand to the end continues the saved hand (the same
// deck, marked as resumed) whenever one was in progress. And the hand
// history under kills inside its writes (the append, the journal, the
// compaction) and at random moments: never torn before its last record, no
// hand lost, the numbering going on, every hand verifying.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "history/HistoryFile.h"
#include "history/HistoryWriter.h"
#include "history/Verifier.h"
#include "profile/AppManager.h"
#include "rules/CGameCard.h"

namespace {

constexpr const char* kTime = "1767225600";
constexpr int kRuns = 30;

std::vector<uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Starts `ambrell --autoplay HANDS` on `dir`, its standard output into
// `out`. A `kill_in_write` plan ("N NAME", see kill_in_write/KillInWrite.cpp)
// has the game killed in the middle of that write.
pid_t start_game(const std::string& dir, const std::string& out, int hands = 1, const std::string& kill_in_write = "") {
  // What the test printed so far must not be written again by the child.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid != 0) return pid;
  std::freopen(out.c_str(), "w", stdout);
  std::freopen("/dev/null", "w", stderr);
  if (!kill_in_write.empty()) {
    setenv("LD_PRELOAD", AMBRELL_KILL_IN_WRITE_PATH, 1);
    setenv("AMBRELL_KILL_IN_WRITE", kill_in_write.c_str(), 1);
    // A sanitizer build wants its runtime first; the preloaded killer needs none.
    const char* asan = getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":verify_asan_link_order=0").c_str(), 1);
  }
  const std::string count = std::to_string(hands);
  execl(AMBRELL_GAME_PATH, AMBRELL_GAME_PATH, "--data-dir", dir.c_str(), "--autoplay", count.c_str(), "--null", "--time",
        kTime, "--jsonl", static_cast<char*>(nullptr));
  _exit(127);
}

// Waits for the game; true when it was killed, false when it exited 0.
bool waited_killed(pid_t pid) {
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, 0), pid);
  if (WIFSIGNALED(status)) return true;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  return false;
}

// The main save file unscrambled, when it is whole.
std::optional<S_PROFILE_MAIN> saved_main(const std::string& dir) {
  std::vector<uint8_t> main = read_file(dir + "/" + kProfileMainFile);
  if (main.size() != kProfileMainSize) return std::nullopt;
  ProfileStore::Scramble(main.data(), main.size());
  S_PROFILE_MAIN data;
  std::memcpy(&data, main.data(), sizeof(data));
  return data;
}

struct Saved {
  bool in_progress = false;
  std::string deck;  // the deck as the hand line writes it
};

// What the main save file holds: sizes exact, and a hand in progress with a
// deck that is a permutation of the 51 cards.
Saved saved_hand(const std::string& dir) {
  Saved saved;
  // Killed before its first save, a run leaves no files at all.
  if (!std::filesystem::exists(dir + "/" + kProfileMainFile)) return saved;
  const std::optional<S_PROFILE_MAIN> main = saved_main(dir);
  const std::vector<uint8_t> second = read_file(dir + "/" + kProfileByteFile);
  EXPECT_TRUE(main.has_value()) << "the main save is torn";
  EXPECT_EQ(second.size(), kProfileByteSize);
  if (!main) return saved;
  const S_PROFILE_MAIN& data = *main;
  saved.in_progress = data.snapshot_state == 1;
  std::vector<bool> seen(kCardPictures, false);
  saved.deck = "\"deck\":[";
  for (int i = 0; i < kCardPictures; ++i) {
    const int32_t pic = data.table_block[i];
    if (pic >= 0 && pic < kCardPictures) seen[pic] = true;
    saved.deck += (i ? "," : "") + std::to_string(pic);
  }
  saved.deck += "]";
  if (saved.in_progress) {
    for (int pic = 0; pic < kCardPictures; ++pic) EXPECT_TRUE(seen[pic]) << "picture " << pic << " missing";
  }
  return saved;
}

TEST(KillSoak, KilledAnywhereTheGameGoesOnFromItsLastSave) {
  const std::string dir = std::string(AMBRELL_TEST_OUTPUT_DIR) + "/kill_soak";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string out = dir + "/out.jsonl";
  std::mt19937 rng(20260101);
  // Kills anywhere in a run: up to nine tenths of the time the first run (a
  // whole hand) took.
  std::uniform_int_distribution<int> kill_after_ms(5, 150);
  int killed = 0, finished = 0, resumed_checked = 0;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE(run);
    const Saved before = run == 0 ? Saved{} : saved_hand(dir);
    const bool let_finish = run % 3 == 0;
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = start_game(dir, out);
    ASSERT_GT(pid, 0);
    if (!let_finish) {
      std::this_thread::sleep_for(std::chrono::milliseconds(kill_after_ms(rng)));
      kill(pid, SIGKILL);
    }
    if (waited_killed(pid)) {
      ++killed;
    } else {
      ++finished;
      if (run == 0) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        kill_after_ms = std::uniform_int_distribution<int>(5, static_cast<int>(ms.count() * 9 / 10) + 5);
      }
      std::ifstream lines(out);
      std::string first;
      ASSERT_TRUE(std::getline(lines, first));
      if (before.in_progress) {
        EXPECT_NE(first.find("\"resumed\":true"), std::string::npos) << first.substr(0, 80);
        EXPECT_NE(first.find(before.deck), std::string::npos) << "not the saved hand";
        ++resumed_checked;
      } else {
        EXPECT_NE(first.find("\"resumed\":false"), std::string::npos);
      }
    }
    saved_hand(dir);
  }
  EXPECT_GE(killed, kRuns / 3);
  EXPECT_GE(finished, kRuns / 4);
  EXPECT_GE(resumed_checked, 1);
}

}  // namespace

namespace {

// Hands in the history before the soak starts: four played hands copied
// under new numbers, four short of a compaction.
constexpr uint32_t kPrefilled = history::kCompactAbove - 4;
constexpr int kHandsPerRun = 8;

// A history of `count` records numbered from 1, the `played` ones in turn.
std::vector<uint8_t> prefilled_history(const std::vector<history::HandRecord>& played, uint32_t count) {
  std::vector<uint8_t> bytes;
  history::put_header(bytes);
  for (uint32_t hand = 1; hand <= count; ++hand) {
    history::HandRecord record = played[hand % played.size()];
    record.hand_number = hand;
    history::put_frame(bytes, history::encode(record));
  }
  return bytes;
}

// The history as a kill may leave it: whole frames but for a torn last one,
// hand numbers one after another, and every hand read before still there
// with the same bytes unless a compaction dropped it (older than the first).
// Returns the records and whether the last frame was torn.
std::pair<std::vector<history::HandRecord>, bool> checked_history(const std::string& dir,
                                                                  std::map<uint32_t, std::vector<uint8_t>>& seen) {
  const std::vector<uint8_t> bytes = read_file(dir + "/" + history::kHistoryFile);
  history::ParsedHistory parsed = history::parse_history(bytes);
  EXPECT_EQ(parsed.header, history::ParsedHistory::Header::Ok);
  bool torn = false;
  if (parsed.damaged_frames > 0) {
    torn = true;
    EXPECT_EQ(parsed.damaged_frames, 1);
    const history::ParsedHistory before = history::parse_history(std::span(bytes).first(parsed.first_damage));
    EXPECT_EQ(before.damaged_frames, 0) << "torn before its last record";
    EXPECT_EQ(before.records.size(), parsed.records.size()) << "torn before its last record";
  }
  const std::vector<history::HandRecord>& records = parsed.records;
  if (records.empty()) {
    ADD_FAILURE() << "no record";
    return {records, torn};
  }
  for (size_t i = 1; i < records.size(); ++i)
    EXPECT_EQ(records[i].hand_number, records[i - 1].hand_number + 1) << "at record " << i;
  const uint32_t first = records.front().hand_number;
  // The numbers run on without a gap, so a hand read before is still there
  // when its number is within the file's.
  for (const auto& [hand, encoded] : seen) {
    if (hand >= first) {
      EXPECT_LE(hand, records.back().hand_number) << "recorded hand " << hand << " lost";
    }
  }
  for (const history::HandRecord& record : records) {
    const std::vector<uint8_t> encoded = history::encode(record);
    const auto [at, fresh] = seen.emplace(record.hand_number, encoded);
    if (!fresh) {
      EXPECT_EQ(at->second, encoded) << "hand " << record.hand_number << " changed";
    }
  }
  return {std::move(parsed.records), torn};
}

// The desktop game's history under kills: in the middle of a hand's append
// (a torn last frame), of the journal's write, of the compaction past 1,200
// hands and at random moments. After every kill the history holds whole
// records but for a torn last frame, keeps every hand it held, and numbers
// on; at the end every hand played is recorded once (as many as the saves
// counted), every new record verifies and the saves load.
TEST(KillSoak, KilledAnywhereTheHistoryKeepsEveryRecordedHand) {
  const std::string dir = std::string(AMBRELL_TEST_OUTPUT_DIR) + "/kill_soak_history";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string out = dir + "/out.jsonl";

  const auto started = std::chrono::steady_clock::now();
  ASSERT_FALSE(waited_killed(start_game(dir, out, 4)));
  const auto run_ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  const std::vector<history::HandRecord> played =
      history::parse_history(read_file(dir + "/" + history::kHistoryFile)).records;
  ASSERT_EQ(played.size(), 4u);
  for (const history::HandRecord& record : played)
    ASSERT_EQ(history::verify_hand(record).result, history::Verdict::Result::Ok) << record.hand_number;
  const std::optional<S_PROFILE_MAIN> at_start = saved_main(dir);
  ASSERT_TRUE(at_start);
  {
    const std::vector<uint8_t> prefilled = prefilled_history(played, kPrefilled);
    std::ofstream(dir + "/" + history::kHistoryFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(prefilled.data()), static_cast<std::streamsize>(prefilled.size()));
  }

  // Each run plays up to kHandsPerRun hands; a plan that finds no such write
  // in its run lets it finish.
  const char* const plans[] = {
      "1 uAmbrell.hist",        "2 uAmbrell.hist.j.tmp-*", "1 uAmbrell.hist.tmp-*", "",  // "" kills at random
      "3 uAmbrell.hist",        "1 uAmbrell.hist.tmp-*",   "5 uAmbrell.hist.j.tmp-*", "",
      "2 uAmbrell.hist",        "9 uAmbrell.hist.j.tmp-*", "",                        "4 uAmbrell.hist",
      "14 uAmbrell.hist.j.tmp-*", "",                      "1 uAmbrell.hist",         "",
  };
  std::mt19937 rng(20270101);
  // Up to three quarters of the time a run of kHandsPerRun hands takes.
  std::uniform_int_distribution<int> kill_after_ms(2, static_cast<int>(run_ms.count()) * kHandsPerRun * 3 / 16 + 2);
  std::map<uint32_t, std::vector<uint8_t>> seen;
  checked_history(dir, seen);
  int torn_appends = 0, journal_kills = 0, compaction_kills = 0, random_kills = 0;
  for (size_t run = 0; run < std::size(plans); ++run) {
    const std::string plan = plans[run];
    SCOPED_TRACE(testing::Message() << "run " << run << " '" << plan << "'");
    const pid_t pid = start_game(dir, out, kHandsPerRun, plan);
    ASSERT_GT(pid, 0);
    if (plan.empty()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(kill_after_ms(rng)));
      kill(pid, SIGKILL);
    }
    const bool killed = waited_killed(pid);
    const auto [records, torn] = checked_history(dir, seen);
    saved_hand(dir);
    if (!killed) continue;
    if (plan.empty()) ++random_kills;
    if (plan.ends_with(" uAmbrell.hist")) torn_appends += torn;
    if (plan.ends_with(" uAmbrell.hist.j.tmp-*")) ++journal_kills;
    // Killed while writing a whole new file of more than 1,200 records.
    if (plan.ends_with(" uAmbrell.hist.tmp-*") && records.size() >= history::kCompactAbove) ++compaction_kills;
  }
  EXPECT_GE(torn_appends, 2);
  EXPECT_GE(journal_kills, 3);
  EXPECT_GE(compaction_kills, 1);
  EXPECT_GE(random_kills, 2);

  // A last run to the end: the hands a kill left half recorded are in.
  ASSERT_FALSE(waited_killed(start_game(dir, out, 2)));
  const auto [records, torn] = checked_history(dir, seen);
  EXPECT_FALSE(torn);
  ASSERT_FALSE(records.empty());
  int settled = 0;
  for (const history::HandRecord& record : records) {
    if (record.hand_number <= kPrefilled) continue;
    settled += record.winner >= 0;
    const history::Verdict verdict = history::verify_hand(record);
    EXPECT_EQ(verdict.result, history::Verdict::Result::Ok)
        << "hand " << record.hand_number << ": " << verdict.check << ": " << verdict.reason;
  }
  EXPECT_GT(records.back().hand_number, kPrefilled + kHandsPerRun);
  const std::optional<S_PROFILE_MAIN> at_end = saved_main(dir);
  ASSERT_TRUE(at_end);
  EXPECT_EQ(at_end->hands_played - at_start->hands_played, settled) << "a settled hand is missing from the history";
}

}  // namespace
