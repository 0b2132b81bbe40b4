#pragma once
// Conversions between UTF-8 (the game's text) and UTF-16 (Java's strings).
// Java's own "UTF" functions use a modified UTF-8 that encodes characters
// outside the Basic Multilingual Plane as two 3-byte surrogates, so the bridge
// converts through UTF-16 instead.
#include <string>
#include <string_view>

namespace bridge {

// Each malformed UTF-8 sequence (bad lead byte, missing continuation,
// overlong form, surrogate code point, beyond U+10FFFF) becomes one U+FFFD.
std::u16string utf8_to_utf16(std::string_view utf8);

// Each unpaired surrogate becomes U+FFFD.
std::string utf16_to_utf8(std::u16string_view utf16);

}  // namespace bridge
