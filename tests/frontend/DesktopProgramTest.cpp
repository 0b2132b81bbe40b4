// The desktop program run as a user would: every bad option says what is
// wrong and what is allowed, a missing or empty asset folder is named while
// the game still runs, and a data directory it cannot play on (another game
// holds it, a save file cannot be read) stops it with status 2.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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
  // Each text is only a part of the expected message. The longer ones pin the whole wording once,
  // the shorter ones just the part that differs, such as the rejected value.
  const Case cases[] = {
      {"--scale 0", "option --scale needs a window scale above 0 and at most 8 (such as 0.5 or 1), not '0'"},
      {"--scale 9", "at most 8"},
      {"--scale x", "not 'x'"},
      {"--scale", "option --scale needs a window scale"},
      {"--screenshot 4000 a.png", "option --screenshot needs a time in seconds from 0 to 3600 and a PNG path, not '4000'"},
      {"--screenshot 1", "a PNG path after the seconds"},
      {"--data-dir", "option --data-dir needs a directory"},
      {"--colour red", "unknown option '--colour'"},
  };
  for (const Case& c : cases) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix.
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

}  // namespace
