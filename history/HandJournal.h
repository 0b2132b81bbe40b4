#pragma once
// The journal of the hand in play ("uAmbrell.hist.j"): the hand's record as
// far as it has gone (start state, deck, salt, the decisions so far), written
// again before every snapshot of the hand, so that a hand taken back from a
// save after the process was killed is still recorded whole. Each write
// names the snapshot it goes before (by the pile's cursor, which every
// snapshot of a hand has at a different value) and keeps how many decisions
// each earlier snapshot of the hand had: a journal written for snapshots that
// never reached the disk is cut back to the one that did (the save writer
// may skip a snapshot that a newer one overtook, so the save on disk can be
// several snapshots behind the journal). A last write with every
// decision goes before the save of the hand's end, so that a hand whose end
// was saved but whose record never reached the history can be recorded later.
//
// Layout: a 4-byte magic and a format version byte, then one frame (as in the
// history file) holding a u16 count of snapshots, per snapshot of the hand
// in the order written (this write's own last) a u32 cursor and the u16
// number of decisions before it, and the record.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "history/HandRecord.h"
#include "history/HistoryFiles.h"

namespace history {

inline constexpr const char* kJournalFile = "uAmbrell.hist.j";

class HandJournal {
 public:
  explicit HandJournal(HistoryFiles& files, std::string name = kJournalFile) : files_(files), name_(std::move(name)) {}

  // A new hand: the journal's first write is its deal.
  void begin() {
    clean_up();
    snapshots_.clear();
  }
  // The hand so far, before the snapshot at pile cursor `cursor` is written.
  os::FileStatus write(const HandRecord& partial, int32_t cursor);
  // The journalled hand up to the snapshot of `deck` at pile cursor
  // `cursor`; nothing when the journal holds another hand or no write for
  // that snapshot. The journal then goes on from that snapshot.
  std::optional<HandRecord> take_back(const std::array<uint8_t, kDeckCards>& deck, int32_t cursor);
  // The hand has ended, before the save of its end: all its decisions are
  // written. A hand taken back from its last snapshot is cut back to it as
  // after any write that did not reach a snapshot.
  os::FileStatus write_end(const HandRecord& whole) { return write(whole, kEnded); }
  // The journalled hand when the journal's last write was its end (the hand
  // ended, and its record may not have reached the history); nothing else.
  std::optional<HandRecord> ended_hand();
  // The hand is in the history: the journal is emptied (a file with the
  // header alone).
  os::FileStatus clear();

 private:
  // The cursor of the end's write: no snapshot has a pile cursor this high.
  static constexpr int32_t kEnded = 0x7fffffff;
  // More snapshots than a hand has turns is damage.
  static constexpr uint16_t kMaxSnapshots = 512;

  // A snapshot the journal was written for, and the decisions before it.
  struct Snapshot {
    int32_t cursor = 0;
    uint16_t decisions = 0;
  };
  // The journal's write as it is on disk.
  struct Written {
    std::vector<Snapshot> snapshots;  // never empty
    HandRecord record;
  };
  // Reads the journal's write (nothing when there is none or it is damaged);
  // the next write goes on from nothing.
  std::optional<Written> read();

  // The temporary files a killed write left go, once per process.
  void clean_up() {
    if (cleaned_) return;
    cleaned_ = true;
    files_.remove_temporaries(name_);
  }

  HistoryFiles& files_;
  std::string name_;
  std::vector<Snapshot> snapshots_;  // of the hand, the last write's last
  std::vector<uint8_t> image_;
  bool cleaned_ = false;
};

}  // namespace history
