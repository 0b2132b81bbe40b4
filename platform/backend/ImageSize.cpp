/*
 * Finds a picture's width and height from its leading bytes, trying the fixed PNG header first and
 * then rewinding to walk the JPEG segments. Both paths end in sane(), which alone writes the
 * caller's size, so a failed read leaves it as it was.
 */
#include "platform/backend/ImageSize.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace plat::backend {
namespace {

constexpr int kMaxSide = 1 << 15;

uint32_t big_endian(const unsigned char* p, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
  return value;
}

bool sane(uint32_t w, uint32_t h, PixelSize& out) {
  // The unsigned compare also turns away values with the top bit set before they are narrowed to
  // int; 32768 passes, 32769 does not.
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
  out = PixelSize{int(w), int(h)};
  return true;
}

bool png_size(std::ifstream& in, PixelSize& out) {
  unsigned char head[24];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
  return sane(big_endian(head + 16, 4), big_endian(head + 20, 4), out);
}

// Walks the JPEG segments up to the first start-of-frame marker.
bool jpeg_size(std::ifstream& in, PixelSize& out) {
  unsigned char soi[2];
  if (!in.read(reinterpret_cast<char*>(soi), 2) || soi[0] != 0xFF || soi[1] != 0xD8) return false;
  for (int segments = 0; segments < 1000; ++segments) {
    unsigned char marker[2];
    if (!in.read(reinterpret_cast<char*>(marker), 2) || marker[0] != 0xFF) return false;
    const unsigned char m = marker[1];
    if (m == 0xD8 || (m >= 0xD0 && m <= 0xD7) || m == 0x01 || m == 0xFF) continue;
    unsigned char length_bytes[2];
    if (!in.read(reinterpret_cast<char*>(length_bytes), 2)) return false;
    const uint32_t length = big_endian(length_bytes, 2);
    if (length < 2) return false;
    // C4, C8 and CC sit inside the range but carry no frame size.
    const bool start_of_frame = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
    if (start_of_frame) {
      unsigned char frame[5];
      // The length counts its own two bytes, so 7 is the least that holds these five. Height comes
      // first: 08 03 C0 02 1C gives 540 x 960.
      if (length < 7 || !in.read(reinterpret_cast<char*>(frame), 5)) return false;
      return sane(big_endian(frame + 3, 2), big_endian(frame + 1, 2), out);
    }
    if (!in.seekg(length - 2, std::ios::cur)) return false;
  }
  return false;
}

}  // namespace

bool read_image_size(const std::string& path, PixelSize& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  if (png_size(in, out)) return true;
  // A file shorter than 24 bytes leaves the stream failed, and reads after the rewind would fail
  // too.
  in.clear();
  in.seekg(0);
  return jpeg_size(in, out);
}

}  // namespace plat::backend
