// The desktop game: the game in a window (or headless on the offscreen
// surface), saving in the user's data directory, with the desktop host
// answering the host calls. The options are in app/DesktopOptions.h; each
// mode runs in its own function below.
//
// --at-table starts at the game table instead of the title, as the autoplay
// does but played by hand (the idle benchmark measures the table waiting for
// a touch this way).
//
// A recording writes FILE (see app/InputScript.h) and keeps the save files
// as they were at the start in FILE.data/. A replay starts from a copy of
// FILE.data/ (when there is one) in the data directory (a new temporary one
// when none is given, so a player's own saves are never replaced, removed at
// the end), and ends one second after the last event unless a screenshot
// time is given. A FILE that is not a regular file or is malformed is
// refused with status 2 before anything runs or is made.
//
// Status: 0; 1 when a file could not be written (a save, a picture, the
// recording) or the data directory cannot be used; 2 for bad options, a
// refused recording, or a profile that cannot be played on.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "app/Autoplay.h"
#include "app/DesktopGame.h"
#include "app/DesktopOptions.h"
#include "app/DesktopRun.h"
#include "app/GameApplication.h"
#include "app/HistoryExport.h"
#include "app/InputScript.h"
#include "app/InputSession.h"
#include "app/ScratchDataDir.h"
#include "flow/TableHistory.h"
#include "platform/engine/Director.h"
#include "platform/os/Clock.h"

namespace {

int run_window(const DesktopOptions& options) { return RunWindowGame(options, DesktopGame::Host::Desktop); }

int run_screenshot(const DesktopOptions& options) {
  if (!UseFolders(options)) return kExitFailed;
  DesktopGame game(options);
  game.start();
  if (!game.launch()) return kExitRefused;
  plat::Director& director = plat::Director::instance();
  const long frames = std::lround(options.screenshot_seconds / GameApplication::kFrameInterval);
  for (long i = 0; i < frames && !director.ended(); ++i) director.frame(GameApplication::kFrameInterval);
  if (!director.ended() && director.frame_count() == 0) director.frame(0);
  if (!game.render() || !director.screenshot(options.screenshot_path)) {
    std::fprintf(stderr, "ambrell: cannot write %s\n", options.screenshot_path.c_str());
    return kExitFailed;
  }
  return 0;
}

int run_autoplay(const DesktopOptions& options) {
  if (!UseFolders(options)) return kExitFailed;
  // The calendar stands still at T, as in the simulator.
  if (options.time) os::set_fixed_calendar_seconds(*options.time);
  // Made before the first table and gone after the last one.
  std::unique_ptr<Autoplay> player;
  DesktopGame game(options);
  game.start();
  player = std::make_unique<Autoplay>(
      AutoplayOptions{options.autoplay_hands, options.jsonl, options.shots_dir, options.shot_every});
  if (!game.launch()) return kExitRefused;
  return player->run(game.render());
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

int run_recording(const DesktopOptions& options) {
  if (!UseDataDir(options.data_dir)) return kExitFailed;
  const std::string kept = RecordingDataDir(options.record_input);
  if (!CopySaveFiles(options.data_dir, kept)) {
    std::fprintf(stderr, "ambrell: cannot keep the saves in %s\n", kept.c_str());
    return kExitFailed;
  }
  // Written until the tear-down, closed after it.
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(options.record_input.c_str(), "w"));
  if (!file) {
    std::fprintf(stderr, "ambrell: cannot write %s\n", options.record_input.c_str());
    return kExitFailed;
  }
  UseAssets(options.assets);
  FrameClock clock;
  const int64_t start_time = os::calendar_seconds();
  os::set_fixed_calendar_seconds(start_time);
  DesktopGame game(options);
  std::unique_ptr<InputRecorder> recorder =
      game.render() ? std::make_unique<InputRecorder>(*game.render(), clock, file.get(), start_time) : nullptr;
  if (recorder) RecordSessionSalts(table_recorder(), *recorder);
  game.start(std::move(recorder));
  if (!game.launch()) return kExitRefused;
  RunSessionFrames(clock, start_time, false, true, {}, {});
  // No hand is dealt after the last frame; the recorder goes with the game.
  EndSessionSalts(table_recorder());
  return 0;
}

int run_replay(const DesktopOptions& options) {
  InputScript script;
  std::string error;
  if (!ReadInputScriptFile(options.replay_input, script, error)) {
    std::fprintf(stderr, "ambrell: %s\n", error.c_str());
    return kExitRefused;
  }
  // Removed after the tear-down.
  std::optional<ScratchDataDir> scratch;
  std::string data_dir = options.data_dir;
  if (data_dir.empty()) {
    scratch.emplace("ambrell-replay");
    data_dir = scratch->path();
    if (data_dir.empty()) {
      std::fputs("ambrell: no temporary data directory could be made for the replay; give --data-dir\n", stderr);
      return kExitFailed;
    }
  }
  if (!UseDataDir(data_dir)) return kExitFailed;
  const std::string kept = RecordingDataDir(options.replay_input);
  std::error_code ec;
  if (std::filesystem::is_directory(kept, ec) && !CopySaveFiles(kept, data_dir)) {
    std::fprintf(stderr, "ambrell: cannot copy the recording's saves into %s\n", data_dir.c_str());
    return kExitFailed;
  }
  UseAssets(options.assets);
  // The recording's calendar, else a frozen --time T, else now.
  FrameClock clock;
  const bool frozen_calendar = !script.start_time && options.time;
  const int64_t start_time = script.start_time.value_or(options.time.value_or(os::calendar_seconds()));
  os::set_fixed_calendar_seconds(start_time);
  ReplaySessionSalts(table_recorder(), script.salts);
  DesktopGame game(options);
  game.start(game.render() ? std::make_unique<InputReplayer>(*game.render(), clock, script.events) : nullptr);
  if (!game.launch()) return kExitRefused;
  const ReplayOutput output{options.screenshot_seconds, options.screenshot_path, options.shots_dir,
                            options.shot_every};
  return RunReplay(clock, start_time, frozen_calendar, script.events.empty() ? 0 : script.events.back().ms, output);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<DesktopOptions> options = ParseDesktopOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "ambrell: %s\n%s", error.c_str(), DesktopUsage());
    return kExitRefused;
  }
  switch (options->mode) {
    case DesktopMode::Window: return run_window(*options);
    case DesktopMode::Screenshot: return run_screenshot(*options);
    case DesktopMode::Autoplay: return run_autoplay(*options);
    case DesktopMode::Record: return run_recording(*options);
    case DesktopMode::Replay: return run_replay(*options);
    case DesktopMode::ExportHistory: return ExportHistory(options->data_dir, options->export_history);
  }
  return kExitRefused;
}
