// The simulator program itself: options, exit statuses, the line formats,
// cut and resume across two runs, damaged save files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int status = -1;
  std::vector<std::string> lines;  // standard output
  std::string error;               // standard error
};

class SimProgram : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/ambrell-sim-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    dir_ = root_ / "data";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  RunResult run(const std::string& args) const {
    RunResult result;
    const fs::path err = root_ / "stderr.txt";
    const std::string command = std::string(AMBRELL_SIM_PATH) + " " + args + " 2>" + err.string();
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    std::string out;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) out.append(buffer, n);
    const int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream stream(out);
    for (std::string line; std::getline(stream, line);) result.lines.push_back(line);
    std::ifstream errors(err);
    result.error.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
    return result;
  }

  std::string dir_arg() const { return "--dir " + dir_.string(); }

  // Starts the simulator with `args` (no shell), standard output and error
  // going to files under the test's root; `in_child` runs in the child just
  // before the program starts (limits, another user). A run that hangs is
  // killed by an alarm after 30 s.
  pid_t start(const std::vector<std::string>& args, const std::function<void()>& in_child = nullptr,
              const std::string& tag = "run") const {
    const std::string out = (root_ / (tag + ".out")).string(), err = (root_ / (tag + ".err")).string();
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out_fd, 1);
    dup2(err_fd, 2);
    if (in_child) in_child();
    alarm(30);
    std::vector<char*> argv{const_cast<char*>(AMBRELL_SIM_PATH)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(AMBRELL_SIM_PATH, argv.data());
    _exit(127);
  }
  RunResult finish(pid_t pid, const std::string& tag = "run") const {
    RunResult result;
    int raw = 0;
    waitpid(pid, &raw, 0);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream out(root_ / (tag + ".out"));
    for (std::string line; std::getline(out, line);) result.lines.push_back(line);
    std::ifstream err(root_ / (tag + ".err"));
    result.error.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return result;
  }
  RunResult run_args(const std::vector<std::string>& args, const std::function<void()>& in_child = nullptr) const {
    return finish(start(args, in_child));
  }
  std::vector<std::string> args(std::initializer_list<std::string> more) const {
    std::vector<std::string> all{"--dir", dir_.string(), "--time", "1767225600"};
    all.insert(all.end(), more);
    return all;
  }

  // Names and contents of the regular files in the data directory, kinds of the rest.
  std::map<std::string, std::string> snapshot() const {
    std::map<std::string, std::string> entries;
    for (const auto& e : fs::directory_iterator(dir_)) {
      const fs::file_status st = fs::symlink_status(e.path());
      std::string& what = entries[e.path().filename().string()];
      if (st.type() == fs::file_type::regular) {
        std::ifstream in(e.path(), std::ios::binary);
        what.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      } else {
        what = "<" + std::to_string(static_cast<int>(st.type())) + ">";
      }
    }
    return entries;
  }

  fs::path root_;
  fs::path dir_;
};

// One hand line, every field in its place, pulled apart.
struct HandLine {
  int hand = -1;
  bool resumed = false;
  std::string deck;
  std::string turns;
  std::string end;
  int winner = -2;
  std::string records;
};

bool parse_hand_line(const std::string& line, HandLine& out) {
  static const std::regex pattern(
      R"re(^\{"hand":(\d+),"first":[0-2],"resumed":(true|false),"deck":\[((?:\d+,){50}\d+)\],)re"
      R"re("turns":\[((?:\[-?\d+,-?\d+,-?\d+,-?\d+,-?\d+\],?)*)\],)re"
      R"re("end":"(stop|president|floor_president|three_puk|nagari|cut)","winner":(-1|[0-2]),)re"
      R"re("scores":\[-?\d+,-?\d+,-?\d+\],)re"
      R"re("records":\[((?:\{"loser":[0-2],"owed":\d+,"paid":\d+,"total":\d+,"score":-?\d+\},?){0,2})\],)re"
      R"re("money":\[\d+,\d+,\d+\],"level":\d+,"big":\d+\}$)re");
  std::smatch m;
  if (!std::regex_match(line, m, pattern)) return false;
  out.hand = std::stoi(m[1]);
  out.resumed = m[2] == "true";
  out.deck = m[3];
  out.turns = m[4];
  out.end = m[5];
  out.winner = std::stoi(m[6]);
  out.records = m[7];
  return true;
}

int count_turns(const std::string& turns) {
  int n = 0;
  for (char c : turns) n += c == '[';
  return n;
}

TEST_F(SimProgram, PlaysTheHandsAskedForInTheLineFormat) {
  const RunResult r = run(dir_arg() + " --time 1767225600 --hands 30 --jsonl --summary");
  ASSERT_EQ(r.status, 0) << r.error;
  EXPECT_TRUE(r.error.empty()) << r.error;
  ASSERT_EQ(r.lines.size(), 31u);
  for (int i = 0; i < 30; ++i) {
    HandLine hand;
    ASSERT_TRUE(parse_hand_line(r.lines[i], hand)) << r.lines[i];
    EXPECT_EQ(hand.hand, i);
    EXPECT_FALSE(hand.resumed);
    EXPECT_NE(hand.end, "cut");
    EXPECT_EQ(hand.winner == -1, hand.end == "nagari") << r.lines[i];
    EXPECT_GE(count_turns(hand.turns), 3);
    if (hand.end != "nagari") {
      EXPECT_FALSE(hand.records.empty()) << r.lines[i];
    }
  }
  static const std::regex summary(
      R"re(^\{"hands":30,"seconds":[0-9.]+,"hands_per_s":[0-9.]+,"wins":\[(\d+),(\d+),(\d+)\],"nagari":(\d+),)re"
      R"re("mean_winner_score":[0-9.]+,"money":\[\d+,\d+,\d+\]\}$)re");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(r.lines[30], m, summary)) << r.lines[30];
  EXPECT_EQ(std::stoi(m[1]) + std::stoi(m[2]) + std::stoi(m[3]) + std::stoi(m[4]), 30);
  EXPECT_TRUE(fs::exists(dir_ / "uAmbrell.100"));
  EXPECT_TRUE(fs::exists(dir_ / "uAmbrell.101"));
}

// --history adds the history and its journal to the directory and changes
// nothing else: the hand lines and the two save files are those of a run
// without it. --verify then answers 0 for the file, 1 once a record is
// damaged, 2 for a file that is no history.
TEST_F(SimProgram, HistoryRunsKeepTheirLinesAndSavesAndVerify) {
  const RunResult plain = run(dir_arg() + " --time 1767225600 --hands 12 --ai-level 0,1,1 --jsonl");
  ASSERT_EQ(plain.status, 0) << plain.error;
  const std::map<std::string, std::string> saves = snapshot();
  fs::remove_all(dir_);
  const RunResult kept = run(dir_arg() + " --time 1767225600 --hands 12 --ai-level 0,1,1 --jsonl --history");
  ASSERT_EQ(kept.status, 0) << kept.error;
  EXPECT_EQ(kept.lines, plain.lines);
  std::map<std::string, std::string> with_history = snapshot();
  ASSERT_EQ(with_history.count("uAmbrell.hist"), 1u);
  ASSERT_EQ(with_history.count("uAmbrell.hist.j"), 1u);
  const std::string history = with_history["uAmbrell.hist"];
  with_history.erase("uAmbrell.hist");
  with_history.erase("uAmbrell.hist.j");
  EXPECT_EQ(with_history, saves);

  const std::string file = (dir_ / "uAmbrell.hist").string();
  const RunResult verified = run("--verify " + file);
  EXPECT_EQ(verified.status, 0) << verified.error;
  ASSERT_EQ(verified.lines.size(), 13u);
  EXPECT_EQ(verified.lines[0], "{\"hand\":1,\"ok\":true}");
  EXPECT_EQ(verified.lines[12], "{\"hands\":12,\"verified\":12,\"failed\":0,\"unknown\":0,\"damaged_frames\":0}");

  std::string damaged = history;
  damaged[40] = static_cast<char>(damaged[40] ^ 0x10);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
  const RunResult broken = run("--verify " + file);
  EXPECT_EQ(broken.status, 1);
  ASSERT_EQ(broken.lines.size(), 13u);
  EXPECT_NE(broken.lines[0].find("\"check\":\"frame\""), std::string::npos) << broken.lines[0];

  for (const std::string& bad : {(dir_ / "uAmbrell.100").string(), (root_ / "missing").string(), dir_.string()}) {
    EXPECT_EQ(run("--verify " + bad).status, 2) << bad;
  }
}

// Killed at random moments (in a hand, in a save, in the history's append,
// its journal or its compaction), the simulator leaves a history that reads
// without damage and verifies, with every hand numbered once in order, and a
// run after the kills goes on with the next number.
TEST_F(SimProgram, KilledAtRandomMomentsTheHistoryStaysWholeAndVerifies) {
  std::mt19937 random(20270101);
  std::uniform_int_distribution<int> delay_ms(5, 120);
  for (int kill_round = 0; kill_round < 12; ++kill_round) {
    const pid_t pid = start(args({"--hands", "100000", "--history", "--ai-level", "0,1,0"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms(random)));
    kill(pid, SIGKILL);
    finish(pid);
  }
  const RunResult last = run(dir_arg() + " --time 1767225600 --hands 3 --history --ai-level 0,1,0");
  ASSERT_EQ(last.status, 0) << last.error;
  EXPECT_EQ(last.error.find("damaged"), std::string::npos) << last.error;
  for (const auto& e : fs::directory_iterator(dir_)) {
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << "left over: " << e.path();
  }

  const RunResult verified = run("--verify " + (dir_ / "uAmbrell.hist").string());
  EXPECT_EQ(verified.status, 0) << verified.error;
  ASSERT_GE(verified.lines.size(), 4u);
  for (size_t i = 0; i + 1 < verified.lines.size(); ++i) {
    EXPECT_EQ(verified.lines[i], "{\"hand\":" + std::to_string(i + 1) + ",\"ok\":true}");
  }
  EXPECT_NE(verified.lines.back().find("\"failed\":0,\"unknown\":0,\"damaged_frames\":0"), std::string::npos)
      << verified.lines.back();
}

TEST_F(SimProgram, SameClockSameOutput) {
  const RunResult a = run(dir_arg() + " --time 1767225600 --hands 10 --jsonl");
  fs::remove_all(dir_);
  const RunResult b = run(dir_arg() + " --time 1767225600 --hands 10 --jsonl");
  ASSERT_EQ(a.status, 0);
  EXPECT_EQ(a.lines, b.lines);
}

TEST_F(SimProgram, BadOptionsAndUnusableDirectoriesExitWithTwo) {
  std::ofstream(root_ / "plain-file") << "x";
  const std::vector<std::string> cases = {
      "",                                          // no --dir
      "--time 5",                                  // still no --dir
      dir_arg() + " --hands",                      // value missing
      dir_arg() + " --hands ten",                  // not a number
      dir_arg() + " --hands 3x",                   // trailing junk
      dir_arg() + " --turns -1",                   // negative count
      dir_arg() + " --time 1.5",                   // not an integer
      dir_arg() + " --colour",                     // unknown option
      "--dir " + (root_ / "plain-file").string(),  // a file, not a directory
      "--dir " + (root_ / "plain-file" / "sub").string(),
  };
  for (const std::string& args : cases) {
    const RunResult r = run(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_TRUE(r.lines.empty()) << args;
    EXPECT_EQ(std::count(r.error.begin(), r.error.end(), '\n'), 1) << args << ": " << r.error;
  }
}

TEST_F(SimProgram, CutAndResumeAcrossTwoRuns) {
  for (const int cut : {0, 4, 9, 30}) {
    fs::remove_all(dir_);
    const RunResult first = run(dir_arg() + " --time 1767225600 --turns " + std::to_string(cut) + " --jsonl");
    ASSERT_EQ(first.status, 0) << first.error;
    ASSERT_FALSE(first.lines.empty());
    HandLine last;
    ASSERT_TRUE(parse_hand_line(first.lines.back(), last)) << first.lines.back();
    if (last.end != "cut") continue;  // the budget ended with the hand
    int passed = 0;
    for (const std::string& line : first.lines) {
      HandLine h;
      ASSERT_TRUE(parse_hand_line(line, h));
      EXPECT_EQ(h.end == "cut", &line == &first.lines.back());
      passed += count_turns(h.turns);
    }
    EXPECT_GE(passed, cut);
    if (cut == 0) {
      EXPECT_EQ(count_turns(last.turns), 0);
    }

    const RunResult second = run(dir_arg() + " --time 1767225600 --hands 2 --jsonl");
    ASSERT_EQ(second.status, 0) << second.error;
    ASSERT_EQ(second.lines.size(), 2u);
    HandLine resumed;
    ASSERT_TRUE(parse_hand_line(second.lines[0], resumed)) << second.lines[0];
    EXPECT_TRUE(resumed.resumed) << "cut " << cut;
    EXPECT_EQ(resumed.deck, last.deck) << "cut " << cut;
    EXPECT_NE(resumed.end, "cut");
    HandLine next;
    ASSERT_TRUE(parse_hand_line(second.lines[1], next));
    EXPECT_FALSE(next.resumed);
  }
}

TEST_F(SimProgram, DamagedSaveFilesNeverStopIt) {
  std::mt19937 random(7);
  const std::vector<size_t> sizes = {0, 100, 2739, 2740, 2741, 9000};
  for (const size_t size : sizes) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream file(dir_ / "uAmbrell.100", std::ios::binary);
    for (size_t i = 0; i < size; ++i) file.put(static_cast<char>(random()));
    file.close();
    std::ofstream(dir_ / "uAmbrell.101", std::ios::binary) << "short";
    const RunResult r = run(dir_arg() + " --time 1767225600 --hands 3 --jsonl");
    EXPECT_EQ(r.status, 0) << "size " << size << ": " << r.error;
    EXPECT_EQ(r.lines.size(), 3u) << "size " << size;
    for (const std::string& line : r.lines) {
      HandLine h;
      EXPECT_TRUE(parse_hand_line(line, h)) << line;
    }
  }
}

// Leftovers of an older build at the fixed temporary names: a link to a file
// outside and a FIFO. Neither is written through nor waited on, and neither
// is removed (only regular files of our own are).
TEST_F(SimProgram, LinksAndFifosAtTemporaryNamesAreNotWrittenThrough) {
  fs::create_directories(dir_);
  const fs::path victim = root_ / "victim";
  std::ofstream(victim) << "someone's file";
  fs::create_symlink(victim, dir_ / "uAmbrell.101.tmp");
  ASSERT_EQ(mkfifo((dir_ / "uAmbrell.100.tmp").c_str(), 0600), 0);
  const RunResult r = run_args(args({"--hands", "3"}));
  ASSERT_EQ(r.status, 0) << r.error;
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "someone's file");
  EXPECT_EQ(fs::symlink_status(dir_ / "uAmbrell.100").type(), fs::file_type::regular);
  EXPECT_EQ(fs::symlink_status(dir_ / "uAmbrell.101").type(), fs::file_type::regular);
  EXPECT_EQ(fs::symlink_status(dir_ / "uAmbrell.101.tmp").type(), fs::file_type::symlink);
  EXPECT_EQ(fs::symlink_status(dir_ / "uAmbrell.100.tmp").type(), fs::file_type::fifo);
}

// Drops to an unprivileged user in the child (a root process reads every
// file whatever its mode); exits 77 when it cannot.
void become_nobody() {
  if (geteuid() != 0) return;
  if (setgid(65534) != 0 || setuid(65534) != 0) _exit(77);
}

// A save file that is there but cannot be used is named with the reason,
// left exactly as it is (nothing renamed, nothing reset), and the run stops
// with status 2 before anything is played.
TEST_F(SimProgram, UnusableSaveFilesStopItWithTwoAndAreLeftAlone) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& dir)> make;
    const char* path;
    const char* reason;
    bool other_user;
  };
  const Case cases[] = {
      {"directory at the main file", [](const fs::path& d) {
         fs::remove(d / "uAmbrell.100");
         fs::create_directory(d / "uAmbrell.100");
       },
       "uAmbrell.100", "it is a directory", false},
      {"directory at the secondary file", [](const fs::path& d) {
         fs::remove(d / "uAmbrell.101");
         fs::create_directory(d / "uAmbrell.101");
       },
       "uAmbrell.101", "it is a directory", false},
      {"link at the main file",
       [](const fs::path& d) {
         fs::rename(d / "uAmbrell.100", d / "real");
         fs::create_symlink("real", d / "uAmbrell.100");
       },
       "uAmbrell.100", "it is a symbolic link", false},
      {"main file of another user",
       [](const fs::path& d) {
         fs::permissions(d / "uAmbrell.100", fs::perms::none);
         if (geteuid() == 0) {
           fs::permissions(d.parent_path(), fs::perms::others_exec, fs::perm_options::add);
           // The directory and its files are the player's, the save file is not.
           for (const auto& e : fs::directory_iterator(d)) ASSERT_EQ(lchown(e.path().c_str(), 65534, 65534), 0);
           ASSERT_EQ(chown(d.c_str(), 65534, 65534), 0);
           ASSERT_EQ(chown((d / "uAmbrell.100").c_str(), 0, 0), 0);
         }
       },
       "uAmbrell.100", "Permission denied", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    const RunResult first = run_args(args({"--hands", "2"}));
    ASSERT_EQ(first.status, 0) << first.error;
    c.make(dir_);
    const std::map<std::string, std::string> before = snapshot();
    const RunResult r = run_args(args({"--hands", "2", "--jsonl"}), c.other_user ? become_nobody : nullptr);
    if (r.status == 77) GTEST_SKIP() << "cannot run the simulator as an unprivileged user here";
    EXPECT_EQ(r.status, 2) << r.error;
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(std::count(r.error.begin(), r.error.end(), '\n'), 1) << r.error;
    EXPECT_NE(r.error.find((dir_ / c.path).string()), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    std::map<std::string, std::string> after = snapshot();
    after.erase("uAmbrell.lock");
    std::map<std::string, std::string> expected = before;
    expected.erase("uAmbrell.lock");
    EXPECT_EQ(after, expected) << "nothing renamed, reset or written";
  }
}

// One simulator per data directory: a second one started while the first
// plays says the directory is in use and exits with 2 without touching the
// files; once the first is gone (killed here) the next one plays on.
TEST_F(SimProgram, ASecondSimulatorOnTheSameDirectoryIsRefused) {
  const pid_t first = start(args({"--hands", "100000000"}), nullptr, "first");
  bool started = false;
  for (int i = 0; i < 1000 && !started; ++i) {
    started = fs::exists(dir_ / "uAmbrell.100") && fs::exists(dir_ / "uAmbrell.101");
    if (!started) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(started);
  const RunResult second = run_args(args({"--hands", "1", "--jsonl"}));
  kill(first, SIGKILL);
  const RunResult killed = finish(first, "first");
  EXPECT_EQ(second.status, 2) << second.error;
  EXPECT_TRUE(second.lines.empty());
  EXPECT_NE(second.error.find("in use"), std::string::npos) << second.error;
  EXPECT_NE(second.error.find(dir_.string()), std::string::npos) << second.error;
  EXPECT_EQ(killed.status, -1) << "the first one was still playing";

  const RunResult next = run_args(args({"--hands", "1", "--jsonl"}));
  EXPECT_EQ(next.status, 0) << next.error;
  EXPECT_EQ(next.lines.size(), 1u);
  for (const auto& e : fs::directory_iterator(dir_)) {
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << "left over: " << e.path();
  }
}

// A save that cannot be written (here the file-size limit, which fails the
// write part way as a full disk does) stops the run at once with status 1,
// names the file and the reason, and leaves the previous record in place
// for the next run to go on from.
TEST_F(SimProgram, AFailedSaveStopsItWithOneAndTheLastRecordStays) {
  const RunResult first = run_args(args({"--hands", "2"}));
  ASSERT_EQ(first.status, 0) << first.error;
  const std::map<std::string, std::string> before = snapshot();
  const RunResult r = run_args(args({"--hands", "5", "--jsonl", "--summary"}), [] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
  });
  EXPECT_EQ(r.status, 1) << r.error;
  EXPECT_NE(r.error.find((dir_ / "uAmbrell.100").string()), std::string::npos) << r.error;
  EXPECT_NE(r.error.find(std::strerror(EFBIG)), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("stopped at the first failed save"), std::string::npos) << r.error;
  EXPECT_TRUE(r.lines.empty()) << "no hand and no summary of money that was never kept";
  EXPECT_EQ(snapshot(), before);

  const RunResult next = run_args(args({"--hands", "1", "--jsonl"}));
  EXPECT_EQ(next.status, 0) << next.error;
}

}  // namespace
