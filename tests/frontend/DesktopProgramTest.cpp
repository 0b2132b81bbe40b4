// The desktop program run as a user would: every bad option says what is
// wrong and what is allowed, a missing or empty asset folder is named while
// the game still runs, a data directory it cannot play on (another game
// holds it, a save file cannot be read) stops it with status 2, and an
// autoplay whose saves do not reach the disk stops with status 1.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "history/HistoryJson.h"
#include "history/Verifier.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  // Keeps the value -1 unless the shell exited normally, so a run that broke off cannot pass for
  // the expected 0 or 2.
  int status = -1;
  std::string error;
};

class DesktopProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the six X characters, so this must be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/ambrell-desktop-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    // With an error code, remove_all reports a failed cleanup there instead of throwing out of the
    // teardown.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  // The command goes through the shell, which splits args at blanks, so paths passed in must not
  // contain any. The call blocks until the program ends; tests in which the game really starts
  // therefore use quick(). Each run overwrites stderr.txt, and its text survives only in the
  // returned Outcome.
  Outcome run(const std::string& args) const {
    const fs::path err = root_ / "stderr.txt";
    const std::string command = std::string(AMBRELL_GAME_PATH) + " " + args + " >/dev/null 2>" + err.string();
    const int raw = std::system(command.c_str());
    Outcome r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(err);
    r.error.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return r;
  }
  // A headless start that ends at once (no window, no waiting).
  std::string quick(const fs::path& data) const {
    return "--data-dir " + data.string() + " --screenshot 0 " + (root_ / "shot.png").string();
  }

  fs::path root_;
};

TEST_F(DesktopProgram, BadOptionsSayWhatIsWrongAndWhatIsAllowed) {
  struct Case {
    const char* args;
    const char* says;
  };
  const Case cases[] = {
      {"--scale 0", "option --scale needs a window scale above 0 and at most 8 (such as 0.5 or 1), not '0'"},
      {"--scale 9", "at most 8"},
      {"--scale x", "not 'x'"},
      {"--scale", "option --scale needs a window scale"},
      {"--screenshot 4000 a.png", "option --screenshot needs a time in seconds from 0 to 3600 and a PNG path, not '4000'"},
      {"--screenshot 1", "a PNG path after the seconds"},
      {"--data-dir", "option --data-dir needs a directory"},
      {"--colour red", "unknown option '--colour'"},
      {"--autoplay 1 --null --time 4294967296", "option --time needs calendar seconds from 0 to 4294967295"},
      {"--autoplay 1 --null --time 1e9", "option --time needs calendar seconds as a whole number, not '1e9'"},
      {"--autoplay \"$(printf '\\033[2J')\"", "option --autoplay needs a number of hands above 0, not '\\x1b[2J'"},
      {"\"$(printf -- '--\\033[31m')\"", "unknown option '--\\x1b[31m'"},
  };
  for (const Case& c : cases) {
    const Outcome r = run(c.args);
    for (const char byte : r.error) EXPECT_NE(byte, '\033') << c.args << ": no escape reaches the terminal";
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.error.rfind("ambrell: ", 0), 0u) << c.args << ": " << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << c.args << ": " << r.error;
    EXPECT_NE(r.error.find("usage: ambrell"), std::string::npos) << c.args;
  }
}

TEST_F(DesktopProgram, AMissingOrEmptyAssetFolderIsNamedAndTheGameStillRuns) {
  fs::create_directories(root_ / "empty");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // program looks at it.
  std::ofstream(root_ / "plain") << "x";
  struct Case {
    fs::path assets;
    const char* says;
  };
  const Case cases[] = {{root_ / "missing", "is missing"}, {root_ / "empty", "is empty"}, {root_ / "plain", "is not a directory"}};
  for (const Case& c : cases) {
    // All three cases share one data directory, so the later ones start on what the earlier ones
    // saved.
    const Outcome r = run("--assets " + c.assets.string() + " " + quick(root_ / "data"));
    EXPECT_EQ(r.status, 0) << r.error;
    EXPECT_NE(r.error.find("the asset folder " + c.assets.string() + " " + c.says), std::string::npos) << r.error;
    EXPECT_TRUE(fs::exists(root_ / "data" / "uAmbrell.100")) << "the game ran and saved";
  }
}

TEST_F(DesktopProgram, ADataDirectoryItCannotPlayOnStopsItWithTwo) {
  // Another process holds the directory.
  const fs::path held = root_ / "held";
  fs::create_directories(held);
  // Opened before the fork so that the child inherits the descriptor. An flock lock belongs to the
  // open file description, so once the parent has closed its copy only the child keeps the lock
  // alive.
  const int fd = ::open((held / "uAmbrell.lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    ::flock(fd, LOCK_EX);
    // The child sleeps until it is killed. Should pause() return, _exit ends it without running
    // the test program's exit handlers a second time.
    pause();
    _exit(0);
  }
  ::close(fd);
  bool locked = false;
  // Nothing orders the child's flock against the parent, so the parent polls, at most 500 times
  // with 10 ms between, about 5 s. Each probe opens the file anew, because only a separate open
  // file description conflicts with the child's lock. A probe that gets the lock itself gives it
  // back by closing before it sleeps.
  for (int i = 0; i < 500 && !locked; ++i) {
    const int probe = ::open((held / "uAmbrell.lock").c_str(), O_RDWR);
    locked = ::flock(probe, LOCK_EX | LOCK_NB) != 0;
    ::close(probe);
    if (!locked) usleep(10000);
  }
  ASSERT_TRUE(locked);
  const Outcome in_use = run(quick(held));
  // The holder may go only after the run has ended, since its death releases the lock; waitpid
  // then reaps it.
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_EQ(in_use.status, 2) << in_use.error;
  EXPECT_NE(in_use.error.find("the data directory " + held.string() + " is in use"), std::string::npos)
      << in_use.error;
  EXPECT_FALSE(fs::exists(held / "uAmbrell.100")) << "nothing played on a copy";

  // A directory where the main save file goes.
  const fs::path blocked = root_ / "blocked";
  // A directory under the save file's name cannot be read as a file by any user, root included,
  // which changed permissions would not guarantee.
  fs::create_directories(blocked / "uAmbrell.100");
  const Outcome unreadable = run(quick(blocked));
  EXPECT_EQ(unreadable.status, 2) << unreadable.error;
  EXPECT_NE(unreadable.error.find((blocked / "uAmbrell.100").string() + " (it is a directory"), std::string::npos)
      << unreadable.error;
  // The refusal must also leave the obstacle in place, neither deleted nor replaced by a new save.
  EXPECT_TRUE(fs::is_directory(blocked / "uAmbrell.100"));
}

// Runs the game with every write to a regular file failing as on a full disk
// (a file size limit of 0, its signal ignored); its output through a pipe.
Outcome run_on_a_full_disk(const std::vector<std::string>& args) {
  int out[2];
  if (::pipe(out) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    ::dup2(out[1], 1);
    ::dup2(out[1], 2);
    ::close(out[0]);
    ::close(out[1]);
    ::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit none = {0, 0};
    ::setrlimit(RLIMIT_FSIZE, &none);
    std::vector<char*> argv = {const_cast<char*>(AMBRELL_GAME_PATH)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(AMBRELL_GAME_PATH, argv.data());
    _exit(127);
  }
  ::close(out[1]);
  Outcome r;
  char buffer[4096];
  for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) r.error.append(buffer, static_cast<std::size_t>(got));
  ::close(out[0]);
  int raw = 0;
  ::waitpid(child, &raw, 0);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

TEST_F(DesktopProgram, AnAutoplayWhoseSavesFailStopsThereWithOne) {
  const fs::path data = root_ / "full";
  const Outcome r = run_on_a_full_disk({"--data-dir", data.string(), "--autoplay", "3", "--null", "--jsonl", "--time", "1767225600"});
  EXPECT_EQ(r.status, 1) << r.error;
  EXPECT_NE(r.error.find("cannot save " + (data / "uAmbrell.100").string() + " (write: File too large)"),
            std::string::npos)
      << r.error;
  EXPECT_NE(r.error.find("the autoplay stopped at the first failed save"), std::string::npos) << r.error;
  EXPECT_EQ(r.error.find("play goes on"), std::string::npos) << "it does not: " << r.error;
  EXPECT_NE(r.error.find("{\"hands\":0,"), std::string::npos) << "no hand is played after the failure: " << r.error;
  EXPECT_FALSE(fs::exists(data / "uAmbrell.100"));

  // The same run with room to save plays its hands and ends with 0.
  const Outcome room = run("--data-dir " + (root_ / "room").string() + " --autoplay 1 --null --time 1767225600");
  EXPECT_EQ(room.status, 0) << room.error;
  EXPECT_TRUE(fs::exists(root_ / "room" / "uAmbrell.100"));
}

// Ten hands played by the table, the history exported as JSON lines, and
// every line a hand that verifies.
TEST_F(DesktopProgram, TheExportedHistoryOfTenHandsVerifies) {
  const fs::path data = root_ / "played";
  const Outcome played = run("--data-dir " + data.string() + " --autoplay 10 --null --time 1767225600");
  ASSERT_EQ(played.status, 0) << played.error;
  const fs::path file = root_ / "history.jsonl";
  const Outcome exported = run("--export-history " + file.string() + " --data-dir " + data.string());
  ASSERT_EQ(exported.status, 0) << exported.error;
  std::ifstream in(file);
  int hands = 0;
  for (std::string line; std::getline(in, line);) {
    const std::optional<history::HandRecord> record = history::from_json_line(line);
    ASSERT_TRUE(record) << line;
    EXPECT_EQ(record->hand_number, static_cast<uint32_t>(++hands));
    const history::Verdict verdict = history::verify_hand(*record);
    EXPECT_EQ(verdict.result, history::Verdict::Result::Ok) << verdict.check << ": " << verdict.reason;
  }
  EXPECT_EQ(hands, 10);

  // A directory where the history should be is refused with 1.
  const fs::path odd = root_ / "odd";
  fs::create_directories(odd / "uAmbrell.hist");
  const Outcome refused = run("--export-history " + file.string() + " --data-dir " + odd.string());
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.error.find("a directory"), std::string::npos) << refused.error;
}

}  // namespace
