#pragma once
// UTF-8 helpers for copies into fixed-size buffers.
#include <cstddef>
#include <string_view>

namespace plat {

// The longest prefix of `s` of at most `max_bytes` bytes that does not end
// inside a multi-byte character.
std::string_view utf8_prefix(std::string_view s, std::size_t max_bytes);

// Copies utf8_prefix(s, size - 1) into out[0..size) and terminates it;
// returns the number of bytes copied. Nothing happens when size is 0.
std::size_t utf8_copy(char* out, std::size_t size, std::string_view s);

}  // namespace plat
