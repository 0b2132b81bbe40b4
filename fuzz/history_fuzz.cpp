// Fuzzes the history's readers: the input is a history file as it lies on
// disk (and, read as text, a line of the export).
//
// Whatever the bytes, reading never crashes; every record read encodes to
// bytes that decode to the same record; the writer keeps every record read,
// appends after them (a replace, a torn append it mends, a plain append),
// its file holds its image and reads back the same; and each record
// whose computer seats are below level 2 (a level-2 replay of a fuzzed hand
// takes too long to be useful here) goes through the verifier.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "history/HistoryFile.h"
#include "history/HistoryFiles.h"
#include "history/HistoryJson.h"
#include "history/HistoryWriter.h"
#include "history/Verifier.h"
#include "platform/os/MemoryFileStore.h"
#include "rules/AiLevel.h"

namespace {

// Names the broken property before aborting, so that a failing input says
// what it broke.
void Require(bool condition, const char* property) {
  if (condition) return;
  std::fprintf(stderr, "history_fuzz: broken: %s\n", property);
  std::abort();
}

bool BelowLevelTwo(const history::HandRecord& record) {
  for (int seat = 0; seat < 3; ++seat)
    if (ai_seat_level(record.ai_level_code, seat) >= 2) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const history::ParsedHistory parsed = history::parse_history(bytes);
  for (const history::HandRecord& record : parsed.records) {
    Require(history::decode(history::encode(record)) == record, "a record read encodes and decodes to itself");
    if (BelowLevelTwo(record)) history::verify_hand(record);
  }

  static os::MemoryFileStore store;
  store.clear();
  os::set_files(&store);
  store.put(history::kHistoryFile, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  history::StoreHistoryFiles files("uAmbrell.lock");
  history::HistoryWriter writer(files);
  writer.open();
  if (writer.state() == history::HistoryWriter::State::Ready) {
    Require(parsed.header != history::ParsedHistory::Header::Ok || writer.records() == parsed.records,
            "the writer keeps every record read");
    // A hand number no record has yet (the records read need not be in
    // order), so that the append really writes.
    history::HandRecord next;
    for (const history::HandRecord& record : writer.records())
      next.hand_number = std::max(next.hand_number, record.hand_number);
    if (next.hand_number < UINT32_MAX - 3) {
      // The first write replaces a damaged file or appends to a clean one;
      // the second is an append torn part way (its frame cut at a length the
      // input picks), which the writer must mend at once; the third a plain
      // append after the mended file.
      for (int write = 0; write < 3; ++write) {
        ++next.hand_number;
        if (write == 1) store.set_torn_appends(size % (history::encode(next).size() + history::kFrameOverhead));
        Require(writer.append(next), "the writer appends");
        store.set_torn_appends(std::nullopt);
        Require(*store.get(history::kHistoryFile) == writer.image(), "the file holds the writer's image");
      }
      history::HistoryWriter again(files);
      again.open();
      Require(again.records() == writer.records(), "the file reads back as written");
      Require(again.damaged_frames() == 0, "the written file has no damage");
    }
  }
  os::set_files(nullptr);

  const std::optional<history::HandRecord> line =
      history::from_json_line(std::string_view(reinterpret_cast<const char*>(data), size));
  if (line)
    Require(history::from_json_line(history::to_json_line(*line)) == line, "an export line writes and reads to itself");
  return 0;
}
