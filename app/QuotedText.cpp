/*
 * Cuts the word before escaping it, so the limit counts input bytes and the shown text can be four
 * times as long.
 */
#include "app/QuotedText.h"

#include <cstdio>

namespace {

void append_escaped(std::string& out, unsigned char byte) {
  if (byte == '\\') {
    out += "\\\\";
  } else if (byte >= 0x20 && byte < 0x7f) {
    out += static_cast<char>(byte);
  } else {
    char hex[5];
    // Five bytes hold the four characters and the terminator: 27 becomes \x1b.
    std::snprintf(hex, sizeof hex, "\\x%02x", byte);
    out += hex;
  }
}

}  // namespace

std::string QuotedText(std::string_view word) {
  const std::string_view shown = word.substr(0, kQuotedBytes);
  std::string out = "'";
  for (const char c : shown) append_escaped(out, static_cast<unsigned char>(c));
  out += "'";
  if (shown.size() < word.size()) out += "... (" + std::to_string(word.size()) + " bytes)";
  return out;
}
