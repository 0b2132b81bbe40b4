/*
 * Files live in one ordered map from name to bytes, each with an identity number taken from a
 * counter that only counts up. Writing and putting renew the identity through fresh(), while
 * append and rename carry it along unchanged. The lock map stores the identity seen at locking
 * time, and check_lock() compares it with the present one, so rewriting a locked file makes its
 * lock stale. The fail-writes switch is tested before the map is touched.
 */
#include "platform/os/MemoryFileStore.h"

#include <algorithm>
#include <cerrno>

namespace os {

// Creates a missing entry, but leaves the bytes of an existing one in place so that assign() can
// reuse their buffer; a caller that rewrites a file must replace the content itself.
MemoryFileStore::File& MemoryFileStore::fresh(const std::string& name) {
  File& file = files_[name];
  file.identity = next_identity_++;
  return file;
}

FileInfo MemoryFileStore::stat(const std::string& name) {
  const auto it = files_.find(name);
  if (it == files_.end()) return {};
  return FileInfo{FileKind::Regular, static_cast<int64_t>(it->second.content.size()), 0};
}

FileStatus MemoryFileStore::read(const std::string& name, std::span<uint8_t> out, size_t& got) {
  got = 0;
  const auto it = files_.find(name);
  if (it == files_.end()) return FileStatus::failed(FileStep::Open, ENOENT);
  // A buffer shorter than the file is no error: 10 bytes of room for a 16-byte file give got = 10
  // and success.
  got = std::min(out.size(), it->second.content.size());
  std::copy_n(it->second.content.begin(), got, out.begin());
  return {};
}

FileStatus MemoryFileStore::write_atomic(const std::string& name, std::span<const uint8_t> data) {
  if (fail_writes_) return FileStatus::failed(FileStep::Write, EIO);
  fresh(name).content.assign(data.begin(), data.end());
  ++write_count_;
  return {};
}

FileStatus MemoryFileStore::append(const std::string& name, std::span<const uint8_t> data, int64_t expected_size) {
  if (fail_writes_) return FileStatus::failed(FileStep::Write, EIO);
  const auto it = files_.find(name);
  if (it == files_.end()) return FileStatus::failed(FileStep::Open, ENOENT);
  std::vector<uint8_t>& content = it->second.content;
  if (static_cast<int64_t>(content.size()) != expected_size) return FileStatus::failed(FileStep::Open, ESTALE);
  if (torn_appends_) {
    // With a limit of 3 and 8 bytes of data the file grows by 3 and the call still fails; the
    // minimum keeps a larger limit from running past the end of the data.
    content.insert(content.end(), data.begin(), data.begin() + std::min(*torn_appends_, data.size()));
    return FileStatus::failed(FileStep::Write, EIO);
  }
  content.insert(content.end(), data.begin(), data.end());
  ++append_count_;
  return {};
}

FileStatus MemoryFileStore::rename(const std::string& name, const std::string& new_name) {
  if (fail_writes_) return FileStatus::failed(FileStep::Rename, EIO);
  const auto it = files_.find(name);
  if (it == files_.end()) return FileStatus::failed(FileStep::Rename, ENOENT);
  if (name == new_name) return {};
  // Moved out first because erase() ends the iterator's life. The identity travels with the file,
  // so a lock held on new_name reports ESTALE afterwards.
  File file = std::move(it->second);
  files_.erase(it);
  files_[new_name] = std::move(file);
  return {};
}

FileStatus MemoryFileStore::lock(const std::string& lock_name) {
  if (!lock_status_.ok()) return lock_status_;
  if (locked_.count(lock_name) != 0 && check_lock(lock_name).ok()) return {};
  const auto it = files_.find(lock_name);
  // An existing file is locked as it stands, without a new identity or changed content; only a
  // missing one is created, empty.
  const uint64_t identity = it != files_.end() ? it->second.identity : fresh(lock_name).identity;
  locked_[lock_name] = identity;
  return {};
}

FileStatus MemoryFileStore::check_lock(const std::string& lock_name) {
  const auto held = locked_.find(lock_name);
  if (held == locked_.end()) return {};
  const auto it = files_.find(lock_name);
  if (it == files_.end()) return FileStatus::failed(FileStep::Lock, ENOENT);
  if (it->second.identity != held->second) return FileStatus::failed(FileStep::Lock, ESTALE);
  return {};
}

int MemoryFileStore::remove_temporaries(const std::string& name) {
  return static_cast<int>(
      std::erase_if(files_, [&name](const auto& entry) { return is_temporary_name(name, entry.first); }));
}

void MemoryFileStore::put(const std::string& name, std::vector<uint8_t> content) {
  fresh(name).content = std::move(content);
}

const std::vector<uint8_t>* MemoryFileStore::get(const std::string& name) const {
  const auto it = files_.find(name);
  return it == files_.end() ? nullptr : &it->second.content;
}

std::vector<std::string> MemoryFileStore::names() const {
  std::vector<std::string> out;
  for (const auto& entry : files_) out.push_back(entry.first);
  return out;
}

}  // namespace os
