#pragma once
// A word taken from the user's input, quoted for an error message. At most
// kQuotedBytes bytes of it are shown, so a huge word gives a short line;
// printable ASCII stays as it is and every other byte (control bytes, so
// escape sequences, and the bytes of multi-byte characters, which a cut could
// split) is written as \xNN, a backslash as \\, so a terminal shows the
// message as plain text.
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t kQuotedBytes = 40;

// "'word'", or "'first 40 bytes'... (N bytes)" for a longer word.
std::string QuotedText(std::string_view word);
