/*
 * Builds and reads the history as bytes in memory: put_header starts the image, put_frame adds one
 * record at a time, and parse_history walks the result from front to back through frame_at. Damage
 * is counted rather than fatal, so good records on both sides of a bad frame are still returned.
 */
#include "history/HistoryFile.h"

#include <algorithm>
#include <cstring>

#include "history/Bytes.h"
#include "history/Sha256.h"

namespace history {

namespace {

constexpr size_t kChecksumBytes = 4;
// A record is a few hundred bytes; a longer length is damage.
constexpr uint32_t kMaxRecordBytes = 1 << 16;

bool checksum_matches(std::span<const uint8_t> record, std::span<const uint8_t> checksum) {
  const std::array<uint8_t, 32> digest = sha256(record);
  return std::equal(checksum.begin(), checksum.end(), digest.begin());
}

void note_damage(ParsedHistory& parsed, size_t offset) {
  if (parsed.damaged_frames++ == 0) parsed.first_damage = offset;
}

}  // namespace

void put_header(std::vector<uint8_t>& out) {
  // Grown and copied rather than inserted: GCC 12 warns falsely about an
  // insert into a vector just cleared.
  const size_t at = out.size();
  out.resize(at + sizeof(kHistoryMagic));
  std::memcpy(out.data() + at, kHistoryMagic, sizeof(kHistoryMagic));
  out.push_back(kHistoryFormat);
}

void put_frame(std::vector<uint8_t>& out, std::span<const uint8_t> record) {
  // The length counts the record alone: a 300-byte record makes a 308-byte frame, and frame_at
  // adds the 8 back.
  ByteWriter(out).u32(record.size());
  out.insert(out.end(), record.begin(), record.end());
  const std::array<uint8_t, 32> digest = sha256(record);
  out.insert(out.end(), digest.begin(), digest.begin() + kChecksumBytes);
}

FrameAt frame_at(std::span<const uint8_t> bytes) {
  FrameAt frame;
  if (bytes.size() < kFrameOverhead) return frame;
  const uint32_t length = ByteReader(bytes.first(4)).u32();
  // The subtraction cannot wrap, since shorter input has already returned. With 100 bytes left, a
  // length of 92 fits and 93 does not.
  if (length > kMaxRecordBytes || length > bytes.size() - kFrameOverhead) return frame;
  frame.length = length + kFrameOverhead;
  frame.payload = bytes.subspan(4, length);
  frame.checksum_ok = checksum_matches(frame.payload, bytes.subspan(4 + length, kChecksumBytes));
  return frame;
}

ParsedHistory parse_history(std::span<const uint8_t> bytes) {
  ParsedHistory parsed;
  if (bytes.empty()) return parsed;
  // The size is tested first so that memcmp and bytes[4] stay inside the input; 1 to 4 bytes count
  // as NotHistory.
  if (bytes.size() < kHistoryHeaderBytes || std::memcmp(bytes.data(), kHistoryMagic, sizeof kHistoryMagic) != 0) {
    parsed.header = ParsedHistory::Header::NotHistory;
    return parsed;
  }
  parsed.version = bytes[4];
  if (parsed.version != kHistoryFormat) {
    parsed.header = ParsedHistory::Header::OtherVersion;
    return parsed;
  }
  parsed.header = ParsedHistory::Header::Ok;
  size_t at = kHistoryHeaderBytes;
  while (at < bytes.size()) {
    const FrameAt frame = frame_at(bytes.subspan(at));
    // Zero is never a whole frame, as even an empty record takes 8 bytes. Without a usable length
    // the next frame's start is unknown, so the walk ends.
    if (frame.length == 0) {
      note_damage(parsed, at);  // a torn tail or a length beyond the file
      break;
    }
    std::optional<HandRecord> decoded;
    if (frame.checksum_ok) decoded = decode(frame.payload);
    if (decoded)
      parsed.records.push_back(std::move(*decoded));
    else
      note_damage(parsed, at);
    at += frame.length;
  }
  return parsed;
}

}  // namespace history
