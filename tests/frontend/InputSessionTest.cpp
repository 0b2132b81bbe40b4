// Recording and replaying a session: a scripted walk from the title through
// the table into the lobby and its popups is recorded; replaying the
// recording draws the same pictures at the same moments. The save-file copy
// and the command line (status 2 for a malformed file) are checked too.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/InputSession.h"
#include "flow/TableHand.h"
#include "flow/TableHistory.h"
#include "history/HandJournal.h"
#include "history/HistoryFile.h"
#include "platform/backend/OffscreenBackend.h"
#include "platform/os/Clock.h"
#include "profile/AppManager.h"
#include "rules/CGameCard.h"
#include "rules/CGameManager.h"
#include "tests/frontend/ScreenFixture.h"

namespace screentest {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kStart = 1767225600;

// Title start tap, the deal at the table, the table's menu button once the
// player may move, the statistics row, Back, the wheel, a drag, the close
// button back to the hand; an up and a move with no touch down first.
constexpr const char* kWalk =
    "0.300 up 100 100\n"
    "0.350 move 5 5\n"
    "1.500 down 270 600\n"
    "1.550 up 270 600\n"
    "9.000 down 270 474\n"
    "9.050 up 270 474\n"
    "10.100 down 270 740\n"
    "10.150 up 270 740\n"
    "10.700 key back\n"
    "11.000 wheel 200\n"
    "11.300 down 270 500\n"
    "11.500 move 270 560.25\n"
    "11.600 up 270 560.25\n"
    "12.000 down 25 935\n"
    "12.050 up 25 935\n";
constexpr double kShotsAt[] = {1.0, 3.0, 5.0, 8.5, 10.0, 10.5, 10.9, 11.2, 11.8, 13.0};

fs::path temp_dir(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("ambrell_session_" + std::to_string(::getpid()) + "_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

class InputSession : public ScreenTest {
 protected:
  void TearDown() override {
    os::set_fixed_calendar_seconds(std::nullopt);
    ScreenTest::TearDown();
  }

  // Runs the application from a fresh profile on `events` until 13 s,
  // recording what it was fed into `recording` when given; returns a digest
  // of the picture at each moment of kShotsAt.
  // A recording gives each hand a salt from the system and writes it down; a
  // replay gives the hands `salts`. The history's files are kept in `kept_`.
  std::vector<uint64_t> run(const std::vector<InputEvent>& events, std::FILE* recording,
                            std::vector<history::Salt> salts = {}) {
    // Each run starts the rules as a new process would (their shuffle and
    // decision counters too).
    *table_cards() = rules_card_;
    *table_hand() = rules_game_;
    files.clear();
    AppManager::GetInstance()->Reset();
    host.clear();
    harness.reset();
    auto surface = plat::backend::OffscreenBackend::create();
    FrameClock clock;
    InputReplayer replayer(*surface, clock, events);
    std::unique_ptr<plat::RenderBackend> front;
    if (recording) {
      auto recorder = std::make_unique<InputRecorder>(replayer, clock, recording, kStart);
      RecordSessionSalts(table_recorder(), *recorder);
      front = std::move(recorder);
    } else {
      ReplaySessionSalts(table_recorder(), std::move(salts));
      front = std::make_unique<ForwardingBackend>(static_cast<plat::RenderBackend&>(replayer));
    }
    harness = std::make_unique<plat::testing::Harness>(std::move(front), nullptr, real_asset_dir());
    GameApplication::install_game_table();
    auto app = std::make_unique<GameApplication>();
    os::set_fixed_calendar_seconds(kStart);
    EXPECT_TRUE(app->applicationDidFinishLaunching());
    std::vector<uint64_t> digests;
    std::size_t next_shot = 0;
    RunSessionFrames(
        clock, kStart, false, false, [&] { return next_shot == std::size(kShotsAt); },
        [&] {
          if (clock.frames() < std::lround(kShotsAt[next_shot] * 60)) return;
          digests.push_back(digest(*surface));
          if (const char* dir = std::getenv("AMBRELL_SESSION_SHOTS"))
            surface->save_png(std::string(dir) + "/session-" + std::to_string(next_shot) + (recording ? "-live" : "-replay") + ".png");
          ++next_shot;
        });
    app.reset();
    harness.reset();
    EndSessionSalts(table_recorder());
    kept_.clear();
    for (const char* name : {history::kHistoryFile, history::kJournalFile})
      if (const std::vector<uint8_t>* bytes = files.get(name)) kept_[name] = *bytes;
    return digests;
  }

  std::map<std::string, std::vector<uint8_t>> kept_;

  const CGameCard rules_card_ = *table_cards();
  const CGameManager rules_game_ = *table_hand();

  static uint64_t digest(const plat::backend::OffscreenBackend& surface) {
    uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < int(plat::kDesignHeight); y += 2)
      for (int x = 0; x < int(plat::kDesignWidth); x += 2) {
        const plat::Color c = surface.pixel(x, y);
        h = (h ^ (c.r | c.g << 8 | c.b << 16)) * 1099511628211ull;
      }
    return h;
  }
};

TEST_F(InputSession, AReplayedRecordingDrawsTheSamePictures) {
  InputScript walk;
  InputScriptError error;
  ASSERT_TRUE(ParseInputScript(kWalk, walk, error)) << error.reason;

  const fs::path dir = temp_dir("replay");
  const fs::path file = dir / "walk.txt";
  std::FILE* out = std::fopen(file.c_str(), "w");
  ASSERT_NE(out, nullptr);
  const std::vector<uint64_t> live = run(walk.events, out);
  std::fclose(out);
  EXPECT_GE(calls("CallAppInfo"), 1);

  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  InputScript recorded;
  ASSERT_TRUE(ParseInputScript(text.str(), recorded, error)) << error.line << ": " << error.reason;
  EXPECT_EQ(recorded.start_time, kStart);
  ASSERT_EQ(recorded.events.size(), walk.events.size()) << text.str();
  for (std::size_t i = 0; i < walk.events.size(); ++i) {
    EXPECT_EQ(recorded.events[i].event.kind, walk.events[i].event.kind) << i;
    EXPECT_LE(walk.events[i].ms, recorded.events[i].ms + 17) << "recorded at the frame that took it";
  }

  const std::vector<uint64_t> replayed = run(recorded.events, nullptr);
  ASSERT_EQ(live.size(), std::size(kShotsAt));
  EXPECT_EQ(replayed, live);
  // The walk changed the screen: title, table, lobby, popup, scrolled list.
  std::vector<uint64_t> distinct = live;
  std::sort(distinct.begin(), distinct.end());
  EXPECT_GE(std::unique(distinct.begin(), distinct.end()) - distinct.begin(), 5);
  fs::remove_all(dir);
}

// The walk deals a hand: its salt, drawn from the system, is written into the
// recording, and the replay gives the hand that salt, so the history's files
// come out byte for byte the same.
TEST_F(InputSession, AReplayKeepsTheRecordedSaltsAndGivesTheSameHistoryBytes) {
  InputScript walk;
  InputScriptError error;
  ASSERT_TRUE(ParseInputScript(kWalk, walk, error)) << error.reason;
  const fs::path dir = temp_dir("salts");
  const fs::path file = dir / "walk.txt";
  std::FILE* out = std::fopen(file.c_str(), "w");
  ASSERT_NE(out, nullptr);
  run(walk.events, out);
  std::fclose(out);
  const std::map<std::string, std::vector<uint8_t>> live = kept_;
  const history::HandRecord hand = table_recorder().record();

  InputScript recorded;
  std::string message;
  ASSERT_TRUE(ReadInputScriptFile(file.string(), recorded, message)) << message;
  ASSERT_EQ(recorded.salts.size(), 1u) << "one hand was dealt";
  EXPECT_EQ(recorded.salts[0], hand.salt);
  EXPECT_NE(hand.salt, history::derived_salt(kStart, hand.hand_number)) << "a player's salt is not derived";
  ASSERT_TRUE(live.count(history::kJournalFile)) << "the hand in play is journalled";

  run(recorded.events, nullptr, recorded.salts);
  EXPECT_EQ(table_recorder().record().salt, hand.salt);
  EXPECT_EQ(kept_, live);
  fs::remove_all(dir);
}

TEST_F(InputSession, EachEventArrivesInTheFirstFrameStartingAtOrAfterIt) {
  const struct {
    int64_t ms;
    int64_t frame;
  } cases[] = {{0, 0}, {1, 1}, {16, 1}, {17, 2}, {1000, 60}, {1001, 61}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ms);
    FrameClock clock;
    auto surface = plat::backend::OffscreenBackend::create(4, 4);
    InputEvent e;
    e.ms = c.ms;
    e.event.kind = plat::WindowEvent::Kind::BackKey;
    InputReplayer replayer(*surface, clock, {e});
    plat::WindowEvent got;
    while (!replayer.poll_event(got)) clock.advance();
    EXPECT_EQ(clock.frames(), c.frame);
    EXPECT_EQ(FrameClock{}.ms(), 0);
    EXPECT_TRUE(replayer.finished());
  }
}

TEST_F(InputSession, RecorderAndReplayerDrawThroughTheirBackendUnchanged) {
  // What the wrapped backend keeps of the last frame decides whether frames
  // may be skipped or partly redrawn; the wrappers must not hide it.
  class Keeper final : public ForwardingBackend {
   public:
    using ForwardingBackend::ForwardingBackend;
    Kept kept_frame() const override { return kept; }
    plat::Rect partial_area(plat::Rect area) override { return {area.x - 1, area.y, area.width + 2, area.height}; }
    Kept kept = Kept::Nothing;
  };
  auto surface = plat::backend::OffscreenBackend::create(4, 4);
  Keeper inner(*surface);
  FrameClock clock;
  InputRecorder recorder(inner, clock, nullptr, kStart);
  InputReplayer replayer(inner, clock, {});
  for (auto kept : {plat::RenderBackend::Kept::Nothing, plat::RenderBackend::Kept::InBuffer}) {
    inner.kept = kept;
    EXPECT_EQ(recorder.kept_frame(), kept);
    EXPECT_EQ(replayer.kept_frame(), kept);
  }
  EXPECT_FLOAT_EQ(recorder.partial_area({10, 10, 5, 5}).x, 9);
  EXPECT_FLOAT_EQ(replayer.partial_area({10, 10, 5, 5}).width, 7);
}

TEST_F(InputSession, SaveAndGuideFilesAreCopiedExactlyAsTheyAre) {
  const fs::path from = temp_dir("from"), to = temp_dir("to");
  std::ofstream(from / kProfileMainFile) << "main";
  std::ofstream(to / kProfileMainFile) << "old";
  std::ofstream(to / kProfileByteFile) << "stale";
  std::ofstream(from / "other.txt") << "not a save";
  std::ofstream(from / kProfileGuideFile) << "guide";
  std::ofstream(to / kProfileGuideFile) << "stale";
  ASSERT_TRUE(CopySaveFiles(from.string(), to.string()));
  std::ifstream copied(to / kProfileMainFile);
  std::string content;
  copied >> content;
  EXPECT_EQ(content, "main");
  // The replay starts with the guide as the recording did.
  std::ifstream guide(to / kProfileGuideFile);
  guide >> content;
  EXPECT_EQ(content, "guide");
  EXPECT_FALSE(fs::exists(to / kProfileByteFile)) << "missing at the source: missing in the copy";
  EXPECT_FALSE(fs::exists(to / "other.txt"));
  ASSERT_TRUE(CopySaveFiles(from.string(), (to / "new").string()));
  EXPECT_TRUE(fs::exists(to / "new" / kProfileMainFile));
  fs::remove_all(from);
  fs::remove_all(to);
}

TEST_F(InputSession, SessionCalendarFollowsGameTimeUnlessFrozen) {
  FrameClock clock;
  for (int i = 0; i < 119; ++i) clock.advance();
  EXPECT_EQ(SessionCalendar(kStart, clock, false), kStart + 1);
  clock.advance();
  EXPECT_EQ(SessionCalendar(kStart, clock, false), kStart + 2);
  EXPECT_EQ(SessionCalendar(kStart, clock, true), kStart);
}

// The command line: malformed files, and a good replay.
struct CliRun {
  int status;
  std::string err;
};

// Runs the game; with `tmp` its temporary folders go there. A run that waits
// for ever is ended after a minute (status 124).
CliRun ambrell(const std::string& args, const fs::path& tmp = {}) {
  const fs::path err = temp_dir("cli") / "stderr.txt";
  const std::string env = tmp.empty() ? "" : "TMPDIR=" + tmp.string() + " ";
  const std::string command = env + "timeout 60 " + std::string(AMBRELL_PATH) + " " + args + " 2>" + err.string();
  const int raw = std::system(command.c_str());
  std::ifstream in(err);
  std::stringstream text;
  text << in.rdbuf();
  return CliRun{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

TEST(InputSessionCli, MalformedFilesAreRefusedBeforeAnythingRuns) {
  const fs::path dir = temp_dir("cli_bad");
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"time 5\n0.1 down 1 2\n0.2 hop\n", ":3: unknown word 'hop'"},
      {"0.5 key back\n0.2 key back\n", ":2: time 0.200 goes back before 0.500"},
      {"0.1 down 600 2\n", ":1: point (600, 2) outside 0..540 x 0..960"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const fs::path file = dir / ("bad" + std::to_string(++n) + ".txt");
    std::ofstream(file) << c.text;
    const fs::path data = dir / ("data" + std::to_string(n));
    const CliRun r = ambrell("--offscreen --replay-input " + file.string() + " --data-dir " + data.string() +
                          " --screenshot 1 " + (dir / "never.png").string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(file.string() + c.message), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "never.png"));
    EXPECT_FALSE(fs::exists(data / kProfileMainFile)) << "nothing ran";
  }
  fs::remove_all(dir);
}

bool is_empty_folder(const fs::path& dir) { return fs::is_directory(dir) && fs::is_empty(dir); }

TEST(InputSessionCli, OnlyARegularFileIsReadAndNothingWaitsForAWriter) {
  const fs::path dir = temp_dir("cli_kinds");
  fs::create_directories(dir / "tmp");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_directories(dir / "folder");
  const struct {
    fs::path file;
    const char* kind;
  } cases[] = {
      {dir / "fifo", "a FIFO, socket or device"},
      {dir / "folder", "a directory"},
      {"/dev/null", "a FIFO, socket or device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const CliRun r = ambrell("--offscreen --replay-input " + c.file.string(), dir / "tmp");
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("ambrell: " + c.file.string() + " is not a regular file (it is " + c.kind + ")"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(is_empty_folder(dir / "tmp")) << "no data folder is made for a refused file";
  }
  fs::remove_all(dir);
}

TEST(InputSessionCli, AReplayWithoutADataDirectoryLeavesNoFolderBehind) {
  const fs::path dir = temp_dir("cli_scratch");
  fs::create_directories(dir / "tmp");
  std::ofstream(dir / "bad.txt") << "0.1 hop\n";
  const CliRun refused = ambrell("--offscreen --replay-input " + (dir / "bad.txt").string(), dir / "tmp");
  EXPECT_EQ(refused.status, 2) << refused.err;
  EXPECT_TRUE(is_empty_folder(dir / "tmp")) << "nothing is made for a refused file";

  std::ofstream(dir / "walk.txt") << "time 1767225600\n1.500 down 270 600\n1.550 up 270 600\n";
  const CliRun played = ambrell("--offscreen --replay-input " + (dir / "walk.txt").string() + " --screenshot 3 " +
                                    (dir / "shot.png").string(),
                                dir / "tmp");
  EXPECT_EQ(played.status, 0) << played.err;
  EXPECT_TRUE(fs::exists(dir / "shot.png")) << "the replay ran";
  EXPECT_TRUE(is_empty_folder(dir / "tmp")) << "its data folder is removed at the end";
  fs::remove_all(dir);
}

TEST(InputSessionCli, AReplayStartsFromTheRecordingsSavesAndEndsAfterItsLastEvent) {
  const fs::path dir = temp_dir("cli_good");
  const fs::path file = dir / "walk.txt";
  std::ofstream(file) << "time 1767225600\n1.500 down 270 600\n1.550 up 270 600\n";
  // No copy of saves next to the recording: the data directory as it is.
  const CliRun plain = ambrell("--offscreen --replay-input " + file.string() + " --data-dir " + (dir / "d1").string() +
                            " --shots " + (dir / "shots").string() + " --shot-every 1");
  EXPECT_EQ(plain.status, 0) << plain.err;
  // Pictures at 0, 1 and 2 s: the run ends 1 s after the last event at 1.55 s.
  EXPECT_TRUE(fs::exists(dir / "shots" / "00000.png"));
  EXPECT_TRUE(fs::exists(dir / "shots" / "00002.png"));
  EXPECT_FALSE(fs::exists(dir / "shots" / "00003.png"));
  EXPECT_TRUE(fs::exists(dir / "d1" / kProfileMainFile));

  // With FILE.data the replay starts from its copy and leaves it untouched.
  fs::create_directories(dir / "walk.txt.data");
  fs::copy_file(dir / "d1" / kProfileMainFile, dir / "walk.txt.data" / kProfileMainFile);
  const auto kept = fs::last_write_time(dir / "walk.txt.data" / kProfileMainFile);
  fs::create_directories(dir / "d2");
  std::ofstream(dir / "d2" / kProfileByteFile) << "stale";
  const CliRun copied = ambrell("--offscreen --replay-input " + file.string() + " --data-dir " + (dir / "d2").string() +
                             " --screenshot 2 " + (dir / "shot.png").string());
  EXPECT_EQ(copied.status, 0) << copied.err;
  EXPECT_TRUE(fs::exists(dir / "shot.png"));
  for (const auto& entry : fs::directory_iterator(dir / "d2"))
    EXPECT_EQ(entry.path().filename().string().find(".bad"), std::string::npos)
        << "the stale file was removed, not found damaged: " << entry.path();
  EXPECT_EQ(fs::last_write_time(dir / "walk.txt.data" / kProfileMainFile), kept);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace screentest
