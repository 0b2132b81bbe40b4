/*
 * Builds each file in memory from the inside out: a payload is finished first, then wrapped with
 * the lengths and checksums that depend on it. PNG numbers are stored high byte first and WAV
 * numbers low byte first, hence the two put helpers.
 */
#include "tests/platform/TestFiles.h"

#include <fstream>

namespace plat::fake {

namespace {

uint32_t crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : bytes) {
    crc ^= c;
    // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the polynomial
    // is applied only when the bit shifted out was 1.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void put_be32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void put_le(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The length counts data alone, while the checksum covers type and data; an empty IEND still gets
// both.
std::string chunk(const std::string& type, const std::string& data) {
  std::string out;
  put_be32(out, static_cast<uint32_t>(data.size()));
  const std::string body = type + data;
  out += body;
  put_be32(out, crc32(body));
  return out;
}

std::string png_head(int w, int h) {
  std::string ihdr;
  put_be32(ihdr, static_cast<uint32_t>(w));
  put_be32(ihdr, static_cast<uint32_t>(h));
  // The explicit length keeps the zero bytes, which would otherwise end the string.
  ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr);
}

}  // namespace

std::string png_file(int w, int h, uint32_t rgb) {
  // Holds h * (1 + 3 * w) bytes: 100 for 8 x 4.
  std::string raw;
  for (int y = 0; y < h; ++y) {
    raw.push_back('\0');  // no filter on this row
    for (int x = 0; x < w; ++x) {
      raw.push_back(static_cast<char>(rgb >> 16));
      raw.push_back(static_cast<char>(rgb >> 8));
      raw.push_back(static_cast<char>(rgb));
    }
  }
  // zlib header, one final stored block (at most 65535 bytes), Adler-32.
  std::string z = "\x78\x01";
  z.push_back('\x01');
  put_le(z, static_cast<uint32_t>(raw.size()), 2);
  // The length's complement, as stored blocks require: 100 is 0x0064, so 0xFF9B follows.
  put_le(z, static_cast<uint32_t>(~raw.size()) & 0xFFFF, 2);
  z += raw;
  // Taken over the uncompressed rows, not the block header.
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  put_be32(z, (b << 16) | a);
  return png_head(w, h) + chunk("IDAT", z) + chunk("IEND", "");
}

std::string png_with_junk_data(int w, int h) {
  std::string junk;
  // The first byte is 11, whose low four bits are not the 8 that zlib requires for deflate.
  for (int i = 0; i < 200; ++i) junk.push_back(static_cast<char>((i * 37 + 11) & 0xFF));
  return png_head(w, h) + chunk("IDAT", junk) + chunk("IEND", "");
}

std::string wav_file(double seconds) {
  const uint32_t rate = 22050;
  const auto samples = static_cast<uint32_t>(seconds * rate);
  std::string data;
  // The level flips every 50 samples between -8192 and 8192, so one wave takes 100 samples, about
  // 220 Hz.
  for (uint32_t i = 0; i < samples; ++i) put_le(data, (i / 50) % 2 ? 0x2000u : 0xE000u, 2);
  std::string fmt;
  put_le(fmt, 1, 2);         // PCM
  put_le(fmt, 1, 2);         // mono
  put_le(fmt, rate, 4);
  put_le(fmt, rate * 2, 4);  // bytes per second
  put_le(fmt, 2, 2);         // bytes per frame
  put_le(fmt, 16, 2);        // bits per sample
  std::string body = "WAVEfmt ";
  put_le(body, static_cast<uint32_t>(fmt.size()), 4);
  body += fmt + "data";
  put_le(body, static_cast<uint32_t>(data.size()), 4);
  body += data;
  std::string out = "RIFF";
  // Counts all that follows this field, "WAVE" included.
  put_le(out, static_cast<uint32_t>(body.size()), 4);
  return out + body;
}

bool write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

}  // namespace plat::fake
