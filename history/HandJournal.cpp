#include "history/HandJournal.h"

#include <algorithm>
#include <cstring>

#include "history/Bytes.h"
#include "history/HistoryFile.h"

namespace history {

namespace {

constexpr uint8_t kJournalMagic[4] = {'A', 'H', 'S', 'J'};
constexpr uint8_t kJournalFormat = 1;

void put_journal_header(std::vector<uint8_t>& out) {
  out.assign(std::begin(kJournalMagic), std::end(kJournalMagic));
  out.push_back(kJournalFormat);
}

}  // namespace

os::FileStatus HandJournal::write(const HandRecord& partial, int32_t cursor) {
  if (cursor != cursor_) {
    previous_cursor_ = cursor_;
    previous_count_ = count_;
  }
  cursor_ = cursor;
  count_ = static_cast<uint16_t>(partial.decisions.size());
  std::vector<uint8_t> payload;
  ByteWriter out(payload);
  out.u32(static_cast<uint32_t>(cursor_));
  out.u32(static_cast<uint32_t>(previous_cursor_));
  out.u16(previous_count_);
  out.bytes(encode(partial));
  put_journal_header(image_);
  put_frame(image_, payload);
  return files_.replace(name_, image_);
}

std::optional<HandJournal::Written> HandJournal::read() {
  clean_up();
  cursor_ = previous_cursor_ = kNone;
  count_ = previous_count_ = 0;
  if (files_.stat(name_).kind != os::FileKind::Regular) return std::nullopt;
  std::vector<uint8_t> bytes;
  if (!files_.read_all(name_, bytes).ok() || bytes.size() < kHistoryHeaderBytes) return std::nullopt;
  if (std::memcmp(bytes.data(), kJournalMagic, sizeof kJournalMagic) != 0 || bytes[4] != kJournalFormat)
    return std::nullopt;
  const FrameAt frame = frame_at(std::span<const uint8_t>(bytes).subspan(kHistoryHeaderBytes));
  if (frame.length == 0 || !frame.checksum_ok || frame.payload.size() < 10) return std::nullopt;
  ByteReader in(frame.payload.first(10));
  Written written;
  written.cursor = static_cast<int32_t>(in.u32());
  written.previous_cursor = static_cast<int32_t>(in.u32());
  written.previous_count = in.u16();
  std::optional<HandRecord> record = decode(frame.payload.subspan(10));
  if (!record) return std::nullopt;
  written.record = std::move(*record);
  return written;
}

std::optional<HandRecord> HandJournal::take_back(const std::array<uint8_t, kDeckCards>& deck, int32_t cursor) {
  std::optional<Written> written = read();
  if (!written || written->record.deck != deck) return std::nullopt;
  HandRecord& record = written->record;
  if (written->cursor != cursor) {
    // Written for a snapshot that never reached the disk: back to the one
    // before it.
    if (written->previous_cursor != cursor || written->previous_count > record.decisions.size()) return std::nullopt;
    record.decisions.resize(written->previous_count);
  }
  cursor_ = cursor;
  count_ = static_cast<uint16_t>(record.decisions.size());
  return std::move(record);
}

std::optional<HandRecord> HandJournal::ended_hand() {
  std::optional<Written> written = read();
  if (!written || written->cursor != kEnded) return std::nullopt;
  return std::move(written->record);
}

os::FileStatus HandJournal::clear() {
  cursor_ = previous_cursor_ = kNone;
  count_ = previous_count_ = 0;
  put_journal_header(image_);
  return files_.replace(name_, image_);
}

}  // namespace history
