#include "platform/engine/Utf8.h"

#include <cstring>

namespace plat {

namespace {
bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

std::string_view utf8_prefix(std::string_view s, std::size_t max_bytes) {
  if (s.size() <= max_bytes) return s;
  std::size_t cut = max_bytes;
  // Back up over continuation bytes: the cut then falls before the lead byte
  // of the character it would split.
  while (cut > 0 && is_continuation(static_cast<unsigned char>(s[cut]))) --cut;
  return s.substr(0, cut);
}

std::size_t utf8_copy(char* out, std::size_t size, std::string_view s) {
  if (size == 0 || out == nullptr) return 0;
  const std::string_view part = utf8_prefix(s, size - 1);
  std::memcpy(out, part.data(), part.size());
  out[part.size()] = '\0';
  return part.size();
}

}  // namespace plat
