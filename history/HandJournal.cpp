/*
 * Writes and reads back the one-frame journal of the hand in play. Each write() replaces the whole
 * file with the snapshot list and the record so far, so snapshots_ has to carry the list from one
 * write to the next. read() clears that list and take_back() restores it, which lets later writes
 * go on from the resumed snapshot. The end of a hand is a list entry with the cursor kEnded, which
 * ended_hand() looks for.
 */
#include "history/HandJournal.h"

#include <algorithm>
#include <cstring>

#include "history/Bytes.h"
#include "history/HistoryFile.h"

namespace history {

namespace {

constexpr uint8_t kJournalMagic[4] = {'A', 'H', 'S', 'J'};
// Format 2 keeps every snapshot of the hand (format 1 kept the last two).
constexpr uint8_t kJournalFormat = 2;

void put_journal_header(std::vector<uint8_t>& out) {
  // assign() drops what the image held from the last write, so the new frame directly follows the
  // five header bytes.
  out.assign(std::begin(kJournalMagic), std::end(kJournalMagic));
  out.push_back(kJournalFormat);
}

}  // namespace

os::FileStatus HandJournal::write(const HandRecord& partial, int32_t cursor) {
  const uint16_t decisions = static_cast<uint16_t>(partial.decisions.size());
  // A second write at the same cursor updates the last entry's count, so a cursor is not listed
  // twice in a row.
  if (snapshots_.empty() || snapshots_.back().cursor != cursor) {
    // At 512 entries the oldest goes, since read() refuses a longer list.
    if (snapshots_.size() == kMaxSnapshots) snapshots_.erase(snapshots_.begin());
    snapshots_.push_back({cursor, decisions});
  } else {
    snapshots_.back().decisions = decisions;
  }
  std::vector<uint8_t> payload;
  ByteWriter out(payload);
  out.u16(static_cast<uint16_t>(snapshots_.size()));
  for (const Snapshot& snapshot : snapshots_) {
    out.u32(static_cast<uint32_t>(snapshot.cursor));
    out.u16(snapshot.decisions);
  }
  out.bytes(encode(partial));
  put_journal_header(image_);
  put_frame(image_, payload);
  return files_.replace(name_, image_);
}

std::optional<HandJournal::Written> HandJournal::read() {
  clean_up();
  snapshots_.clear();
  if (files_.stat(name_).kind != os::FileKind::Regular) return std::nullopt;
  std::vector<uint8_t> bytes;
  if (!files_.read_all(name_, bytes).ok() || bytes.size() < kHistoryHeaderBytes) return std::nullopt;
  if (std::memcmp(bytes.data(), kJournalMagic, sizeof kJournalMagic) != 0 || bytes[4] != kJournalFormat)
    return std::nullopt;
  const FrameAt frame = frame_at(std::span<const uint8_t>(bytes).subspan(kHistoryHeaderBytes));
  if (frame.length == 0 || !frame.checksum_ok || frame.payload.size() < 2) return std::nullopt;
  const uint16_t count = ByteReader(frame.payload.first(2)).u16();
  // Two bytes of count and six per snapshot (u32 cursor, u16 decisions): with three snapshots the
  // record starts at byte 20 of the payload.
  const size_t listed = 2 + size_t{count} * 6;
  if (count == 0 || count > kMaxSnapshots || frame.payload.size() < listed) return std::nullopt;
  ByteReader in(frame.payload.subspan(2, listed - 2));
  Written written;
  for (uint16_t i = 0; i < count; ++i) {
    Snapshot snapshot;
    snapshot.cursor = static_cast<int32_t>(in.u32());
    snapshot.decisions = in.u16();
    written.snapshots.push_back(snapshot);
  }
  std::optional<HandRecord> record = decode(frame.payload.subspan(listed));
  if (!record) return std::nullopt;
  written.record = std::move(*record);
  return written;
}

std::optional<HandRecord> HandJournal::take_back(const std::array<uint8_t, kDeckCards>& deck, int32_t cursor) {
  std::optional<Written> written = read();
  if (!written || written->record.deck != deck) return std::nullopt;
  HandRecord& record = written->record;
  // Written for snapshots that never reached the disk: back to the one that
  // did.
  std::vector<Snapshot>& snapshots = written->snapshots;
  const auto on_disk = std::find_if(snapshots.rbegin(), snapshots.rend(),
                                    [cursor](const Snapshot& snapshot) { return snapshot.cursor == cursor; });
  // A count above the record's own is refused, as resize() would then append blank decisions
  // instead of cutting.
  if (on_disk == snapshots.rend() || on_disk->decisions > record.decisions.size()) return std::nullopt;
  record.decisions.resize(on_disk->decisions);
  // base() of the reverse iterator points just past the found entry, so that entry stays and the
  // later ones go. With cursors 10, 14, 18 holding 1, 3, 5 decisions, taking back 14 keeps three
  // decisions and drops the entry of 18.
  snapshots.erase(on_disk.base(), snapshots.end());
  snapshots_ = std::move(snapshots);
  return std::move(record);
}

std::optional<HandRecord> HandJournal::ended_hand() {
  std::optional<Written> written = read();
  if (!written || written->snapshots.back().cursor != kEnded) return std::nullopt;
  return std::move(written->record);
}

os::FileStatus HandJournal::clear() {
  snapshots_.clear();
  put_journal_header(image_);
  return files_.replace(name_, image_);
}

}  // namespace history
