/*
 * Loads the history file once, on the first append() if open() was not called before, and from
 * then on works from two members kept in step: records_, the decoded hands, and image_, their
 * bytes. image_on_disk_ decides whether a write adds the new frame or replaces the file. A refusal
 * is final for the writer, since open() acts only in the Closed state.
 */
#include "history/HistoryWriter.h"

#include <algorithm>

#include "history/HistoryFile.h"

namespace history {

HistoryWriter::HistoryWriter(HistoryFiles& files, std::string name) : files_(files), name_(std::move(name)) {}

void HistoryWriter::report(const std::string& text) {
  if (reporter_) reporter_(text);
}

void HistoryWriter::refuse(const std::string& why) {
  state_ = State::Refused;
  report(files_.path(name_) + ": " + why + "; the hands are not recorded");
}

void HistoryWriter::keep_aside(uint8_t version) {
  std::string target = name_ + ".v" + std::to_string(version);
  // A taken name gets a counter: with version 2 the tries are ".v2", ".v2.2", ".v2.3" and so on.
  for (int n = 2; files_.stat(target).kind != os::FileKind::Missing && n < 100; ++n)
    target = name_ + ".v" + std::to_string(version) + "." + std::to_string(n);
  const os::FileStatus status = files_.rename(name_, target);
  if (!status.ok()) {
    refuse("another history format that cannot be moved aside (" + os::describe(status) + ")");
    return;
  }
  kept_aside_ = target;
  report(files_.path(name_) + ": another history format, kept as " + files_.path(target));
}

void HistoryWriter::open() {
  if (state_ != State::Closed) return;
  // Set before the file is read, so that a refuse() further down has the last word.
  state_ = State::Ready;
  files_.remove_temporaries(name_);
  const os::FileInfo info = files_.stat(name_);
  if (info.kind == os::FileKind::Missing) {
    rebuild_image();
    return;
  }
  if (info.kind != os::FileKind::Regular) {
    refuse(std::string("it is ") + os::describe(info.kind) + ", not a history file");
    return;
  }
  std::vector<uint8_t> bytes;
  const os::FileStatus status = files_.read_all(name_, bytes);
  if (!status.ok()) {
    refuse(os::describe(status));
    return;
  }
  ParsedHistory parsed = parse_history(bytes);
  switch (parsed.header) {
    case ParsedHistory::Header::Empty:
      break;
    case ParsedHistory::Header::OtherVersion:
    case ParsedHistory::Header::NotHistory:
      // If the rename fails this leaves the state Refused, and append() stops before any write.
      keep_aside(parsed.version);
      break;
    case ParsedHistory::Header::Ok:
      records_ = std::move(parsed.records);
      damaged_frames_ = parsed.damaged_frames;
      if (damaged_frames_ > 0)
        report(files_.path(name_) + ": " + std::to_string(damaged_frames_) +
               " damaged hand record(s) skipped, from byte " + std::to_string(parsed.first_damage));
      break;
  }
  // image_on_disk_ stays false on this path, so the first append replaces the file instead of
  // adding to it.
  if (damaged_frames_ > 0 || parsed.header != ParsedHistory::Header::Ok)
    rebuild_image();
  else {
    image_ = std::move(bytes);
    image_on_disk_ = true;
  }
}

bool HistoryWriter::has_hand(uint32_t hand_number) const {
  return std::any_of(records_.begin(), records_.end(),
                     [hand_number](const HandRecord& r) { return r.hand_number == hand_number; });
}

void HistoryWriter::rebuild_image() {
  image_.clear();
  put_header(image_);
  for (const HandRecord& record : records_) put_frame(image_, encode(record));
}

os::FileStatus HistoryWriter::write_image(size_t from) {
  const os::FileStatus status = image_on_disk_ ? files_.append(name_, image_, from) : files_.replace(name_, image_);
  // After a failure the file may hold the old bytes, or those and part of
  // the new frame: only a replace brings it back to the image.
  image_on_disk_ = status.ok();
  return status;
}

bool HistoryWriter::append(const HandRecord& record) {
  open();
  if (state_ != State::Ready) return false;
  if (has_hand(record.hand_number)) return true;
  records_.push_back(record);
  // Taken before the new frame is put in, so it marks where that frame starts.
  const size_t from = image_.size();
  if (records_.size() > kCompactAbove) {
    // The 1201st record triggers this: the 201 oldest go and 1000 stay. The offsets have then
    // moved, so the flag is cleared to force a replace, which does not use `from`.
    records_.erase(records_.begin(), records_.end() - kKeepRecords);
    rebuild_image();
    image_on_disk_ = false;
  } else {
    put_frame(image_, encode(record));
  }
  const os::FileStatus status = write_image(from);
  if (!status.ok()) {
    // Only the first failure in a row is reported. The record stays in image_, so the next write
    // that succeeds carries it too.
    if (!write_failing_) report(files_.path(name_) + ": the hand was not recorded (" + os::describe(status) + ")");
    write_failing_ = true;
    return false;
  }
  write_failing_ = false;
  return true;
}

}  // namespace history
