#pragma once
// Command line of the simulator:
//   ambrell-sim --dir DIR --time T [--hands N] [--turns K] [--jsonl] [--summary]
//               [--ai-level A,B,C] [--history]
//   ambrell-sim --verify FILE
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace sim {

struct SimOptions {
  std::string dir;                  // writable-path directory (required)
  std::optional<int64_t> time;      // fixed calendar seconds; real clock when unset
  int64_t hands = 1;                // hands to play (a nagari counts)
  std::optional<int64_t> turns;     // turn budget; replaces `hands` when set
  bool jsonl = false;               // one line per hand on standard output
  bool summary = false;             // one summary line at the end
  // Levels 0..2 of seats 0, 1, 2 for every new hand; unset: the profile's.
  std::optional<std::array<int32_t, 3>> ai_levels;
  bool history = false;             // every hand kept in the directory's history file
  std::string verify;               // a history (file or JSON lines) to verify instead of playing
};

// Parses argv[1..argc-1]. On failure returns nullopt and puts a one-line
// reason into `error`.
std::optional<SimOptions> parse_options(int argc, const char* const* argv, std::string& error);

// Makes `dir` usable as the writable directory: creates it when missing and
// checks that files can be created in it. False with a reason otherwise.
bool prepare_directory(const std::string& dir, std::string& error);

}  // namespace sim
