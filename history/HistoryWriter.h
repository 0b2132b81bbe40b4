#pragma once
// The history file of the data directory, kept in memory as its image and
// written through HistoryFiles: open() reads what is there, append() adds a
// hand's record. While the file is known to hold exactly the image, the new
// frame is appended at its end (a kill in the middle leaves a torn last
// frame, which the next open drops); otherwise the whole image replaces the
// file atomically: a new file, damage found at open (a torn tail included),
// a compaction, and the write after one that failed. Past kCompactAbove
// records the oldest go and the newest kKeepRecords stay.
//
// What the file can hold and what becomes of it:
//   missing or empty        a new file is started by the first append
//   damaged frames          skipped and reported once; the records around
//                           them are kept (the next write leaves them out)
//   another format version  renamed aside ("<name>.v<version>"), never
//                           overwritten; a new file is started
//   not a history file      renamed aside like another version
//   a directory, a link, a  refused with a report: nothing is written, play
//   FIFO, unreadable        goes on without a history
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "history/HandRecord.h"
#include "history/HistoryFile.h"
#include "history/HistoryFiles.h"

namespace history {

inline constexpr size_t kKeepRecords = 1000;
inline constexpr size_t kCompactAbove = 1200;

class HistoryWriter {
 public:
  enum class State : uint8_t { Closed, Ready, Refused };

  explicit HistoryWriter(HistoryFiles& files, std::string name = kHistoryFileName);

  // Called with every report for the user (damage, a refused file, a failed
  // write): a line for standard error and the toast.
  using Reporter = std::function<void(const std::string& report)>;
  void set_reporter(Reporter reporter) { reporter_ = std::move(reporter); }

  // Reads the file (once per writer; later calls do nothing).
  void open();
  // Adds the record unless a record of its hand number is already in the
  // file (then true, nothing written). False when the history is refused or
  // the write failed (reported).
  bool append(const HandRecord& record);

  State state() const { return state_; }
  const std::vector<HandRecord>& records() const { return records_; }
  // Hand number of the newest record, 0 when there is none.
  uint32_t last_hand_number() const { return records_.empty() ? 0 : records_.back().hand_number; }
  int damaged_frames() const { return damaged_frames_; }
  // Where a file of another format went ("" when none was kept aside).
  const std::string& kept_aside() const { return kept_aside_; }
  // The file's bytes as the last write left them.
  const std::vector<uint8_t>& image() const { return image_; }

  static constexpr const char* kHistoryFileName = kHistoryFile;

 private:
  void refuse(const std::string& why);
  void keep_aside(uint8_t version);
  // The image rebuilt from the kept records (after damage or a compaction).
  void rebuild_image();
  bool has_hand(uint32_t hand_number) const;
  // Writes image_, whose bytes before `from` the file may already hold.
  os::FileStatus write_image(size_t from);
  void report(const std::string& text);

  HistoryFiles& files_;
  std::string name_;
  State state_ = State::Closed;
  std::vector<HandRecord> records_;
  std::vector<uint8_t> image_;
  int damaged_frames_ = 0;
  bool write_failing_ = false;
  // The file holds exactly image_ (read whole and undamaged, or written).
  bool image_on_disk_ = false;
  std::string kept_aside_;
  Reporter reporter_;
};

}  // namespace history
