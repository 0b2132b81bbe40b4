/*
 * Turns the command line into a SimOptions value and gets the save directory ready before a hand
 * is played. parse_options walks the arguments once from left to right, checks numbers and levels
 * with two small parsers that accept a text only as a whole, and gives up at the first bad
 * argument with a one-line reason. prepare_directory is kept apart because it touches the disk:
 * main calls it only after parsing succeeded and no verification was asked for.
 */
#include "tools/ambrell-sim/SimOptions.h"

#include <unistd.h>

#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace sim {

namespace {

// A whole decimal integer, nothing before or after it.
bool parse_int(const char* text, int64_t& out) {
  const char* end = text + std::strlen(text);
  const auto [ptr, ec] = std::from_chars(text, end, out);
  // from_chars reports overflow through ec, and ptr must reach the end, so "12x", "" and "+5" are
  // all refused.
  return ec == std::errc() && ptr == end && ptr != text;
}

// "A,B,C" with each level 0..3.
bool parse_levels(const char* text, std::array<int32_t, 3>& out) {
  for (int seat = 0; seat < 3; ++seat) {
    // Short texts never read past the terminator: "1,2" fails at seat 1, where a comma is
    // expected.
    if (text[0] < '0' || text[0] > '3') return false;
    out[seat] = text[0] - '0';
    const char expected = seat < 2 ? ',' : '\0';
    if (text[1] != expected) return false;
    text += 2;
  }
  return true;
}

}  // namespace

std::optional<SimOptions> parse_options(int argc, const char* const* argv, std::string& error) {
  SimOptions options;
  bool have_dir = false;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--jsonl") {
      options.jsonl = true;
      continue;
    }
    if (name == "--summary") {
      options.summary = true;
      continue;
    }
    if (name == "--history") {
      options.history = true;
      continue;
    }
    if (name != "--dir" && name != "--verify" && name != "--time" && name != "--hands" && name != "--turns" && name != "--ai-level") {
      error = "unknown option '" + name + "'";
      return std::nullopt;
    }
    if (i + 1 >= argc) {
      error = "option " + name + " needs a value";
      return std::nullopt;
    }
    // The next argument is the value whatever it looks like, even when it starts with dashes.
    const char* value = argv[++i];
    if (name == "--verify") {
      options.verify = value;
      continue;
    }
    if (name == "--dir") {
      if (*value == '\0') {
        error = "option --dir needs a directory";
        return std::nullopt;
      }
      options.dir = value;
      have_dir = true;
      continue;
    }
    if (name == "--ai-level") {
      std::array<int32_t, 3> levels{};
      if (!parse_levels(value, levels)) {
        error = std::string("option --ai-level needs three levels 0..3 as A,B,C, not '") + value + "'";
        return std::nullopt;
      }
      options.ai_levels = levels;
      continue;
    }
    int64_t number = 0;
    if (!parse_int(value, number) || (name != "--time" && number < 0)) {
      error = "option " + name + " needs " + (name == "--time" ? "an integer" : "a count of 0 or more") +
              ", not '" + value + "'";
      return std::nullopt;
    }
    if (name == "--time") options.time = number;
    if (name == "--hands") options.hands = number;
    if (name == "--turns") options.turns = number;
  }
  if (!have_dir && options.verify.empty()) {
    error = "option --dir is required";
    return std::nullopt;
  }
  return options;
}

bool prepare_directory(const std::string& dir, std::string& error) {
  std::error_code ec;
  // The error code is not looked at: the directory test below decides, whether creation failed or
  // the directory was already there.
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir, ec)) {
    error = "cannot use directory '" + dir + "': not a directory";
    return false;
  }
  // Creating a file needs both write and search permission on the directory.
  if (::access(dir.c_str(), W_OK | X_OK) != 0) {
    error = "cannot use directory '" + dir + "': not writable";
    return false;
  }
  return true;
}

}  // namespace sim
