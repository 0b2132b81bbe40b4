/*
 * Turns the command line into one checked DesktopOptions or an error text. ParseDesktopOptions has
 * an OptionReader walk the arguments from left to right, each option taking its own values, then
 * tests the options against each other, and only then derives the mode and the default data
 * folder. Reader and combination checks report through the same error string, and the first
 * problem found ends the parse. A repeated option overwrites its earlier value.
 */
#include "app/DesktopOptions.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "app/InputScript.h"
#include "app/QuotedText.h"

#ifndef AMBRELL_DEFAULT_ASSET_DIR
// Used only when the build does not define its own folder; being relative, it depends on the
// working directory.
#define AMBRELL_DEFAULT_ASSET_DIR "assets"
#endif

namespace {

constexpr double kMaxWindowScale = 8;
constexpr double kMaxScreenshotSeconds = 3600;

// A decimal number such as "2" or "0.75" (no floating-point from_chars here).
bool parse_decimal(std::string_view text, double& out) {
  if (text.empty()) return false;
  std::size_t dot = text.find('.');
  std::string_view whole = text.substr(0, dot);
  // With no dot, substr(0, npos) above has already taken the whole text, and the fraction stays
  // empty.
  std::string_view frac = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  long long w = 0;
  if (!whole.empty()) {
    auto [p, ec] = std::from_chars(whole.data(), whole.data() + whole.size(), w);
    // Stopping short of the end means stray characters, as in "2x"; a number too large for long
    // long comes back as an error code and is refused too.
    if (ec != std::errc() || p != whole.data() + whole.size() || w < 0) return false;
  } else if (frac.empty()) {
    return false;
  }
  double value = static_cast<double>(w);
  double unit = 0.1;
  // Each digit is worth a tenth of the one before: "0.75" adds 7 * 0.1 and then 5 * 0.01.
  for (char c : frac) {
    if (c < '0' || c > '9') return false;
    value += (c - '0') * unit;
    unit /= 10;
  }
  out = value;
  return true;
}

// The switches and the options that take any text, by name.
struct Flag {
  const char* name;
  bool DesktopOptions::*field;
};
// A new switch needs only a row here and its bool field, since read_one searches the table before
// it tries the options with checked values.
constexpr Flag kFlags[] = {{"--offscreen", &DesktopOptions::offscreen},
                           {"--null", &DesktopOptions::null_backend},
                           {"--jsonl", &DesktopOptions::jsonl},
                           {"--at-table", &DesktopOptions::at_table},
                           {"--stretch", &DesktopOptions::stretch},
                           {"--saves-in-place", &DesktopOptions::saves_in_place}};

// `needs` completes the error "option ... needs ..." when the value is missing.
struct TextOption {
  const char* name;
  const char* needs;
  std::string DesktopOptions::*field;
};
constexpr TextOption kTextOptions[] = {{"--data-dir", "a directory", &DesktopOptions::data_dir},
                                       {"--assets", "a directory", &DesktopOptions::assets},
                                       {"--record-input", "a file to record into", &DesktopOptions::record_input},
                                       {"--replay-input", "a recorded file", &DesktopOptions::replay_input},
                                       {"--shots", "a directory", &DesktopOptions::shots_dir},
                                       {"--export-history", "a file to write", &DesktopOptions::export_history}};

// The options one at a time; each reader returns false with the error set.
class OptionReader {
 public:
  OptionReader(int argc, const char* const* argv, std::string& error) : argc_(argc), argv_(argv), error_(error) {}

  bool read_all(DesktopOptions& o) {
    // Starts at 1 because argv[0] is the program's name. value() moves i_ onto the value it takes,
    // so the increment here lands on the next option.
    for (i_ = 1; i_ < argc_; ++i_) {
      option_ = argv_[i_];
      if (!read_one(o)) return false;
    }
    return true;
  }

 private:
  // The value after the option; false (saying what it needs) when none is left.
  bool value(std::string_view needs, std::string_view& out) {
    if (i_ + 1 >= argc_) {
      error_ = "option " + option_ + " needs " + std::string(needs);
      return false;
    }
    // The next argument is taken whatever it looks like, even when it begins with two dashes.
    out = argv_[++i_];
    return true;
  }
  bool refuse(std::string_view needs, std::string_view given) {
    error_ = "option " + option_ + " needs " + std::string(needs) + ", not " + QuotedText(given);
    return false;
  }
  // A decimal value above `low` (or at it, when `low_allowed`) up to `high`.
  bool decimal(std::string_view needs, double low, bool low_allowed, double high, double& out) {
    std::string_view v;
    if (!value(needs, v)) return false;
    double d = 0;
    // `low_allowed` decides only the case d == low: 0 is refused for --scale but accepted for
    // --screenshot, which then takes its picture at time 0. `out` is left untouched on refusal.
    if (!parse_decimal(v, d) || d < low || (d == low && !low_allowed) || d > high) return refuse(needs, v);
    out = d;
    return true;
  }
  bool text(std::string_view needs, std::string& out) {
    std::string_view v;
    if (!value(needs, v)) return false;
    out = std::string(v);
    return true;
  }
  bool hands(int64_t& out) {
    std::string_view v;
    if (!value("a number of hands", v)) return false;
    long long n = 0;
    const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The whole text must be the number, so "12x" is refused along with 0, negative counts and
    // overflow. Zero has to be refused because it stands for no autoplay in the options.
    if (ec != std::errc() || p != v.data() + v.size() || n <= 0) return refuse("a number of hands above 0", v);
    out = n;
    return true;
  }
  bool calendar(std::optional<int64_t>& out) {
    std::string_view v;
    if (!value("calendar seconds", v)) return false;
    int64_t t = 0;
    switch (ParseCalendarSeconds(v, t)) {
      case CalendarWord::Ok:
        out = t;
        return true;
      case CalendarWord::NotAWholeNumber:
        return refuse("calendar seconds as a whole number", v);
      case CalendarWord::OutOfRange:
        // Leaves the switch for the refusal below, which names the allowed range.
        break;
    }
    return refuse(std::string("calendar seconds ") + kCalendarRange, v);
  }

  bool read_one(DesktopOptions& o);

  int argc_;
  const char* const* argv_;
  std::string& error_;
  int i_ = 1;
  std::string option_;  // the one being read
};

bool OptionReader::read_one(DesktopOptions& o) {
  for (const Flag& flag : kFlags) {
    if (option_ == flag.name) {
      o.*flag.field = true;
      return true;
    }
  }
  for (const TextOption& option : kTextOptions)
    if (option_ == option.name) return text(option.needs, o.*option.field);
  if (option_ == "--scale") {
    double s = 0;
    if (!decimal("a window scale above 0 and at most 8 (such as 0.5 or 1)", 0, false, kMaxWindowScale, s))
      return false;
    o.scale = static_cast<float>(s);
    return true;
  }
  if (option_ == "--shot-every")
    return decimal("seconds above 0 and at most 3600", 0, false, kMaxScreenshotSeconds, o.shot_every);
  if (option_ == "--screenshot") {
    // The order of the two calls is the order of the values on the command line, and && keeps the
    // path from being read when the seconds were refused.
    return decimal("a time in seconds from 0 to 3600 and a PNG path", 0, true, kMaxScreenshotSeconds,
                   o.screenshot_seconds) &&
           text("a PNG path after the seconds", o.screenshot_path);
  }
  if (option_ == "--autoplay") return hands(o.autoplay_hands);
  if (option_ == "--time") return calendar(o.time);
  error_ = "unknown option " + QuotedText(option_);
  return false;
}

// The order of the tests matters because some options may be combined: a replay with --screenshot
// passes the checks and must come out as Replay, so the screenshot is tested after it. Window is
// what remains when nothing else was asked for.
DesktopMode mode_of(const DesktopOptions& o) {
  if (!o.export_history.empty()) return DesktopMode::ExportHistory;
  if (o.autoplay_hands > 0) return DesktopMode::Autoplay;
  if (!o.replay_input.empty()) return DesktopMode::Replay;
  if (!o.record_input.empty()) return DesktopMode::Record;
  if (o.screenshot_seconds >= 0) return DesktopMode::Screenshot;
  return DesktopMode::Window;
}

// The options against each other; "" when they go together.
std::string combination_problem(const DesktopOptions& o) {
  const bool replay = !o.replay_input.empty();
  const bool autoplay = o.autoplay_hands > 0;
  // Switches not listed here, such as --null, --jsonl and --shot-every, are caught by the later
  // checks, with their own message.
  if (!o.export_history.empty() &&
      (replay || autoplay || !o.record_input.empty() || o.screenshot_seconds >= 0 || o.offscreen || o.at_table ||
       o.time || !o.shots_dir.empty()))
    return "--export-history goes with --data-dir alone";
  if (autoplay && (replay || !o.record_input.empty() || o.screenshot_seconds >= 0))
    return "--autoplay does not go with --record-input, --replay-input or --screenshot";
  // The two flags are equal both when neither is given and when both are, so one comparison
  // refuses both cases.
  if (autoplay && o.null_backend == o.offscreen) return "--autoplay needs exactly one of --null and --offscreen";
  if (!autoplay && (o.null_backend || o.jsonl)) return "--null and --jsonl belong to --autoplay";
  if (autoplay && !o.shots_dir.empty() && !o.offscreen) return "--shots needs --offscreen";
  if (replay && !o.record_input.empty()) return "--record-input and --replay-input do not go together";
  // `time` is an optional, so this asks whether --time was given at all; a time of 0 counts as
  // given.
  if (!replay && !autoplay && (!o.shots_dir.empty() || o.shot_every > 0 || o.time))
    return "--shots, --shot-every and --time belong to --replay-input or --autoplay";
  // True when just one of the pair is present: --shot-every 2 without --shots compares true with
  // false and is refused.
  if (o.shots_dir.empty() != (o.shot_every <= 0)) return "--shots and --shot-every go together";
  if (!o.shots_dir.empty() && o.screenshot_seconds >= 0) return "--screenshot and --shots do not go together";
  return "";
}

}  // namespace

std::optional<DesktopOptions> ParseDesktopOptions(int argc, const char* const* argv, std::string& error) {
  DesktopOptions o;
  // Set before the reading so that --assets can replace it.
  o.assets = AMBRELL_DEFAULT_ASSET_DIR;
  if (!OptionReader(argc, argv, error).read_all(o)) return std::nullopt;
  // Empties `error` on success as well, so a caller's older text does not survive a good parse.
  error = combination_problem(o);
  if (!error.empty()) return std::nullopt;
  o.mode = mode_of(o);
  // A replay never writes over the player's own saves: without --data-dir
  // it plays in a temporary folder, made once the recording is accepted.
  if (o.data_dir.empty() && o.mode != DesktopMode::Replay) o.data_dir = DefaultDataDir();
  return o;
}

const char* DesktopUsage() {
  return "usage: ambrell [--data-dir DIR] [--assets DIR] [--scale S] [--stretch] [--offscreen] [--at-table]\n"
         "               [--screenshot SECONDS PATH]\n"
         "       ambrell --autoplay N [--time T] [--jsonl] (--null | --offscreen)\n"
         "               [--shots DIR --shot-every S] [--data-dir DIR] [--assets DIR] [--saves-in-place]\n"
         "       ambrell --record-input FILE [--data-dir DIR] [--assets DIR] [--scale S]\n"
         "       ambrell --offscreen --replay-input FILE [--data-dir DIR] [--assets DIR] [--time T]\n"
         "               [--screenshot SECONDS PATH | --shots DIR --shot-every S]\n"
         "       ambrell --export-history FILE [--data-dir DIR]\n";
}

std::string DefaultDataDir() {
  // A variable that is set but empty counts as unset, here and for HOME; otherwise the folder
  // would land at the root as "/ambrell".
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/ambrell";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/ambrell";
}
