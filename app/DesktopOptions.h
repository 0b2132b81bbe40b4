#pragma once
// Command line of the desktop game:
//   ambrell [--data-dir DIR] [--assets DIR] [--scale S] [--stretch] [--offscreen] [--at-table]
//           [--screenshot SECONDS PATH]
//   ambrell --autoplay N [--time T] [--jsonl] (--null | --offscreen)
//           [--shots DIR --shot-every S] [--data-dir DIR] [--assets DIR] [--saves-in-place]
//   ambrell --record-input FILE [--data-dir DIR] ...
//   ambrell --offscreen --replay-input FILE [--data-dir DIR] [--time T]
//           [--screenshot SECONDS PATH | --shots DIR --shot-every S]
//   ambrell --export-history FILE [--data-dir DIR]
// Each option is read and checked here, and the options are checked against
// each other; nothing is made or opened.
#include <cstdint>
#include <optional>
#include <string>

// What the run does; one mode per run.
enum class DesktopMode {
  Window,      // the game in a window (or on the offscreen surface)
  Screenshot,  // SECONDS of game time, then the picture, then the end
  Autoplay,    // N hands played by themselves
  Record,      // played in a window, its input written to FILE
  Replay,      // FILE played back
  ExportHistory,  // the hand history written to FILE as JSON lines
};

struct DesktopOptions {
  DesktopMode mode = DesktopMode::Window;
  // The default data directory unless given; empty for a replay without
  // --data-dir (it plays in a fresh temporary one).
  std::string data_dir;
  std::string assets;  // the build's generated asset folder unless given
  float scale = 0;  // 0: fit the screen
  bool stretch = false;  // the window stretches the picture to its shape (no bars)
  bool offscreen = false;
  bool null_backend = false;
  bool at_table = false;  // start at the table instead of the title
  bool jsonl = false;
  // Saves are written on the frame thread, as the simulator writes them (to
  // compare frame times with the writer thread's).
  bool saves_in_place = false;
  double screenshot_seconds = -1;  // >= 0: one picture at this game time
  std::string screenshot_path;
  std::string record_input;
  std::string replay_input;
  std::string shots_dir;
  std::string export_history;
  double shot_every = 0;
  std::optional<int64_t> time;  // calendar seconds, within the calendar range
  int64_t autoplay_hands = 0;   // above 0 for the autoplay
};

// Reads argv[1..argc-1]. On failure returns nullopt with what is wrong (and
// what is allowed) in `error`; a bad value is quoted as QuotedText does.
std::optional<DesktopOptions> ParseDesktopOptions(int argc, const char* const* argv, std::string& error);

// The usage lines, ending in a line break.
const char* DesktopUsage();

// $XDG_DATA_HOME/ambrell, else ~/.local/share/ambrell (./.local/... without
// a home).
std::string DefaultDataDir();
