// The simulator program itself: options, exit statuses, the line formats,
// cut and resume across two runs, damaged save files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

}  // namespace
