#pragma once
// The text form of a recorded session: a first line "time T" (the calendar
// seconds at the start), then one line per input event at its game time
// since the start, in seconds with millisecond precision:
//   SECONDS down X Y | move X Y | up X Y | key back | wheel DY
//   | background | foreground
// and, for each hand dealt, a line "salt HEX" with that hand's 16 salt bytes
// as 32 lowercase hex digits, so that a replay gives every hand the salt it
// had when it was recorded.
// X and Y are design units (origin bottom-left) within 0..540 x 0..960; DY is
// the design units the content under the pointer moves up. T lies in the
// calendar range below, and no event comes later than kLongestRecordingMs.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/CheckCode.h"
#include "platform/gfx/Backend.h"

// The calendar seconds a run may start at: 0 to 2^32 - 1 (1970-01-01 to
// 2106-02-07 UTC), the span of an unsigned 32-bit count of seconds, as far as
// a save file's day stamp reaches. A time outside is refused, not wrapped.
inline constexpr int64_t kLatestCalendarSeconds = 4294967295;
inline constexpr const char* kCalendarRange = "from 0 to 4294967295 (1970 to 2106)";

// The latest event time a recording may hold: 24 hours of game time. A replay
// runs every frame up to its last event, so this bounds how long one runs
// (5,184,000 frames), and the calendar of its last frame stays within a day
// after the start.
inline constexpr int64_t kLongestRecordingMs = 24 * 3600 * 1000;

enum class CalendarWord { Ok, NotAWholeNumber, OutOfRange };

// Reads calendar seconds: a whole decimal number, nothing before or after it,
// within the calendar range.
CalendarWord ParseCalendarSeconds(std::string_view text, int64_t& out);

struct InputEvent {
  int64_t ms = 0;  // game time since the start, milliseconds
  plat::WindowEvent event;
};

struct InputScript {
  std::optional<int64_t> start_time;  // calendar seconds of "time T"
  std::vector<InputEvent> events;     // in time order
  std::vector<history::Salt> salts;   // the hands' salts, in the order dealt
};

struct InputScriptError {
  int line = 0;  // 1-based
  std::string reason;
};

// Reads a whole recording. On a malformed line returns false with its line
// number and what is wrong (an unknown word, a time before the one above it
// or past the longest recording, a start outside the calendar range, a point
// outside the design surface, a missing or extra field, a number that is not
// one; the offending word quoted as QuotedText does); `out` is then
// unspecified. Empty lines are skipped.
bool ParseInputScript(std::string_view text, InputScript& out, InputScriptError& error);

// Reads and checks the recording at `path`. Only a regular file is read: a
// FIFO, a device or a directory is refused without waiting (it is opened
// without blocking and looked at before anything is read from it). False
// with a one-line message naming the path, and for a malformed line
// "PATH:LINE: REASON".
bool ReadInputScriptFile(const std::string& path, InputScript& out, std::string& message);

// The lines of the text form, without the line break. An event the form has
// no word for (none, quit) gives the empty text.
std::string FormatTimeLine(int64_t start_time);
std::string FormatInputEvent(int64_t ms, const plat::WindowEvent& event);
std::string FormatSaltLine(const history::Salt& salt);
