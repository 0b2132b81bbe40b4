// The desktop game's command line read on its own: each run gets one mode,
// options that do not go together are refused with the reason, and only a
// replay is left without a data directory (it plays in a temporary one).
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopOptions.h"

namespace {

// Splits the line at whitespace and parses it as a command line, with a program name in front as
// argv[0]. Quotes mean nothing here, so an argument in these tables cannot hold a space; an empty
// line gives just the program name, an argc of 1.
std::optional<DesktopOptions> parse(const std::string& line, std::string& error) {
  std::vector<std::string> words = {"ambrell"};
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  // The pointers borrow the text held in words, so they are taken only once words has stopped
  // growing; a later push_back could move the strings and leave them dangling.
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  return ParseDesktopOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(DesktopOptions, EachRunHasOneMode) {
  const struct {
    const char* args;
    DesktopMode mode;
  } cases[] = {
      {"", DesktopMode::Window},
      {"--offscreen --at-table --scale 0.5", DesktopMode::Window},
      {"--screenshot 2 a.png", DesktopMode::Screenshot},
      {"--autoplay 5 --null --time 1767225600 --jsonl", DesktopMode::Autoplay},
      {"--autoplay 5 --offscreen --shots d --shot-every 1", DesktopMode::Autoplay},
      {"--record-input r.txt", DesktopMode::Record},
      {"--offscreen --replay-input r.txt --screenshot 1 a.png", DesktopMode::Replay},
      {"--replay-input r.txt --time 0 --shots d --shot-every 0.5", DesktopMode::Replay},
      {"--export-history h.jsonl --data-dir d", DesktopMode::ExportHistory},
  };
  for (const auto& c : cases) {
    std::string error;
    const std::optional<DesktopOptions> o = parse(c.args, error);
    // Stops the test at a refused row, because the checks below dereference the result.
    ASSERT_TRUE(o) << c.args << ": " << error;
    EXPECT_EQ(o->mode, c.mode) << c.args;
    // Both sides must agree: a replay row has to leave the directory empty and the other rows have
    // to fill it. A replay row that names --data-dir would fail here, so that case stands apart
    // below the loop.
    EXPECT_EQ(o->data_dir.empty(), c.mode == DesktopMode::Replay) << c.args;
    // No row passes --assets, so the folder has to come from a default.
    EXPECT_FALSE(o->assets.empty()) << c.args;
  }
  // A directory given by hand is kept even for a replay; it is empty only when none is named.
  std::string error;
  EXPECT_EQ(parse("--replay-input r.txt --data-dir /d", error)->data_dir, "/d");
}

TEST(DesktopOptions, OptionsThatDoNotGoTogetherAreRefused) {
  const struct {
    // A fragment looked for anywhere in the message, so the wording around it may change.
    const char* args;
    const char* says;
  } cases[] = {
      {"--autoplay 1 --null --screenshot 1 a.png", "--autoplay does not go with"},
      {"--autoplay 1 --null --replay-input r", "--autoplay does not go with"},
      {"--autoplay 1", "exactly one of --null and --offscreen"},
      {"--autoplay 1 --null --offscreen", "exactly one of --null and --offscreen"},
      {"--jsonl", "--null and --jsonl belong to --autoplay"},
      {"--autoplay 1 --null --shots d --shot-every 1", "--shots needs --offscreen"},
      {"--record-input a --replay-input b", "do not go together"},
      {"--time 5", "belong to --replay-input or --autoplay"},
      {"--replay-input r --shots d", "--shots and --shot-every go together"},
      {"--replay-input r --shots d --shot-every 1 --screenshot 1 a.png", "--screenshot and --shots"},
      {"--autoplay 0 --null", "a number of hands above 0, not '0'"},
      {"--replay-input r --time -1", "calendar seconds from 0 to 4294967295"},
      {"--shot-every 0", "seconds above 0 and at most 3600, not '0'"},
      {"--screenshot", "option --screenshot needs a time in seconds"},
      {"--screenshot 1", "option --screenshot needs a PNG path after the seconds"},
      {"--export-history h --autoplay 1 --null", "--export-history goes with --data-dir alone"},
      {"--export-history h --offscreen", "--export-history goes with --data-dir alone"},
      {"--export-history", "option --export-history needs a file to write"},
  };
  for (const auto& c : cases) {
    // Fresh for each row, so a message left by an earlier row cannot satisfy this one.
    std::string error;
    EXPECT_FALSE(parse(c.args, error)) << c.args;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.args << ": " << error;
  }
}

}  // namespace
