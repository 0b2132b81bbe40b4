// The desktop game's autoplay killed with SIGKILL at random moments and
// started again, many times over one data directory: no save file is ever
// torn, a hand in progress is always one that can be taken back, and a
// restart that plays its hand to the end continues the saved hand (the same
// deck, marked as resumed) whenever one was in progress.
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
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "profile/AppManager.h"
#include "rules/CGameCard.h"

namespace {

constexpr const char* kTime = "1767225600";
constexpr int kRuns = 30;

std::vector<uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Starts `ambrell --autoplay 1` on `dir`, its standard output into `out`.
pid_t start_game(const std::string& dir, const std::string& out) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  std::freopen(out.c_str(), "w", stdout);
  std::freopen("/dev/null", "w", stderr);
  execl(AMBRELL_GAME_PATH, AMBRELL_GAME_PATH, "--data-dir", dir.c_str(), "--autoplay", "1", "--null", "--time", kTime,
        "--jsonl", static_cast<char*>(nullptr));
  _exit(127);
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
  std::vector<uint8_t> main = read_file(dir + "/" + kProfileMainFile);
  const std::vector<uint8_t> second = read_file(dir + "/" + kProfileByteFile);
  EXPECT_EQ(main.size(), kProfileMainSize);
  EXPECT_EQ(second.size(), kProfileByteSize);
  if (main.size() != kProfileMainSize) return saved;
  ProfileStore::Scramble(main.data(), main.size());
  S_PROFILE_MAIN data;
  std::memcpy(&data, main.data(), sizeof(data));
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
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    if (WIFSIGNALED(status)) {
      ++killed;
    } else {
      ASSERT_TRUE(WIFEXITED(status));
      ASSERT_EQ(WEXITSTATUS(status), 0);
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
