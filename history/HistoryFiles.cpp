/*
 * Carries out the history's file calls on the process-wide store. Each call that changes files
 * first asks whether the lock is still held and does nothing otherwise; stat, read_all and path
 * work without it.
 */
#include "history/HistoryFiles.h"

#include <cerrno>

namespace history {

os::FileInfo StoreHistoryFiles::stat(const std::string& name) { return os::files().stat(name); }

os::FileStatus StoreHistoryFiles::read_all(const std::string& name, std::vector<uint8_t>& out) {
  const int64_t size = os::files().size(name);
  if (size < 0) return os::FileStatus::failed(os::FileStep::Open, ENOENT);
  out.resize(static_cast<size_t>(size));
  size_t got = 0;
  const os::FileStatus status = os::files().read(name, out, got);
  // The size was asked for in a separate call, so the buffer is cut to the bytes the read really
  // delivered.
  out.resize(got);
  return status;
}

os::FileStatus StoreHistoryFiles::replace(const std::string& name, std::span<const uint8_t> data) {
  const os::FileStatus lock = os::files().check_lock(lock_name_);
  if (!lock.ok()) return lock;
  return os::files().write_atomic(name, data);
}

os::FileStatus StoreHistoryFiles::append(const std::string& name, std::span<const uint8_t> image, size_t from) {
  const os::FileStatus lock = os::files().check_lock(lock_name_);
  if (!lock.ok()) return lock;
  // from is both the offset of the new bytes in image and the length the file must have: with a
  // 400-byte image and from at 300, the last 100 bytes go in at 300. It must not exceed the
  // image's size.
  const os::FileStatus appended = os::files().append(name, image.subspan(from), static_cast<int64_t>(from));
  if (appended.ok()) return appended;
  return os::files().write_atomic(name, image);
}

os::FileStatus StoreHistoryFiles::rename(const std::string& name, const std::string& new_name) {
  const os::FileStatus lock = os::files().check_lock(lock_name_);
  if (!lock.ok()) return lock;
  return os::files().rename(name, new_name);
}

void StoreHistoryFiles::remove_temporaries(const std::string& name) {
  // Only while this process holds the directory: another one may be writing.
  if (os::files().check_lock(lock_name_).ok()) os::files().remove_temporaries(name);
}

std::string StoreHistoryFiles::path(const std::string& name) const { return os::files().path(name); }

}  // namespace history
