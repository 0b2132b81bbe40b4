#pragma once
// The text form of a recorded session: a first line "time T" (the calendar
// seconds at the start), then one line per input event at its game time
// since the start, in seconds with millisecond precision:
//   SECONDS down X Y | move X Y | up X Y | key back | wheel DY
//   | background | foreground
// X and Y are design units (origin bottom-left) within 0..540 x 0..960; DY is
// the design units the content under the pointer moves up.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Backend.h"

struct InputEvent {
  int64_t ms = 0;  // game time since the start, milliseconds
  plat::WindowEvent event;
};

struct InputScript {
  std::optional<int64_t> start_time;  // calendar seconds of "time T"
  std::vector<InputEvent> events;     // in time order
};

struct InputScriptError {
  int line = 0;  // 1-based
  std::string reason;
};

// Reads a whole recording. On a malformed line returns false with its line
// number and what is wrong (an unknown word, a time before the one above it,
// a point outside the design surface, a missing or extra field, a number
// that is not one); `out` is then unspecified. Empty lines are skipped.
bool ParseInputScript(std::string_view text, InputScript& out, InputScriptError& error);

// The lines of the text form, without the line break. An event the form has
// no word for (none, quit) gives the empty text.
std::string FormatTimeLine(int64_t start_time);
std::string FormatInputEvent(int64_t ms, const plat::WindowEvent& event);
