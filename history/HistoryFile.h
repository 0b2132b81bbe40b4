#pragma once
// The history file's layout: a 4-byte magic and a format version byte, then
// one frame per hand: the record's length (u32 little-endian), the record
// (HandRecord.h) and the first 4 bytes of the record's SHA-256. The parser
// skips a frame whose checksum or record is wrong and counts it; a frame
// cut short at the end (a torn last write) ends the file.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "history/HandRecord.h"

namespace history {

inline constexpr const char* kHistoryFile = "uAmbrell.hist";
inline constexpr uint8_t kHistoryMagic[4] = {'A', 'H', 'S', 'T'};
inline constexpr uint8_t kHistoryFormat = 1;
inline constexpr size_t kHistoryHeaderBytes = 5;
inline constexpr size_t kFrameOverhead = 8;  // length and checksum

// The magic and the format version.
void put_header(std::vector<uint8_t>& out);
// Appends one frame holding `record` (encoded bytes).
void put_frame(std::vector<uint8_t>& out, std::span<const uint8_t> record);

// The frame at the start of `bytes`: its length when the whole frame lies
// within them (0 when it does not: a torn tail or a length out of range),
// and whether its checksum matches the payload.
struct FrameAt {
  size_t length = 0;  // of the whole frame, overhead included
  std::span<const uint8_t> payload;
  bool checksum_ok = false;
};
FrameAt frame_at(std::span<const uint8_t> bytes);

struct ParsedHistory {
  enum class Header : uint8_t {
    Ok,            // this format: the records follow
    Empty,         // no byte at all
    OtherVersion,  // the magic with another format version (version says which)
    NotHistory,    // no magic: not a history file
  };
  Header header = Header::Empty;
  uint8_t version = 0;
  std::vector<HandRecord> records;
  // Frames skipped for a wrong checksum or record, and a torn tail.
  int damaged_frames = 0;
  // Offset of the first damaged frame (0 when none).
  size_t first_damage = 0;
};

ParsedHistory parse_history(std::span<const uint8_t> bytes);

}  // namespace history
