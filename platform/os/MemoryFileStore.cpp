/*
 * Holds each file as a byte vector in one map from name to content, so a missing key is a missing
 * file and an entry always reports as a regular file. write_atomic and rename test the failure
 * switch before they look at the map; put changes the map regardless.
 */
#include "platform/os/MemoryFileStore.h"

#include <algorithm>
#include <cerrno>

namespace os {

FileInfo MemoryFileStore::stat(const std::string& name) {
  const auto it = files_.find(name);
  if (it == files_.end()) return {};
  return FileInfo{FileKind::Regular, static_cast<int64_t>(it->second.size()), 0};
}

FileStatus MemoryFileStore::read(const std::string& name, std::span<uint8_t> out, size_t& got) {
  got = 0;
  const auto it = files_.find(name);
  if (it == files_.end()) return FileStatus::failed(FileStep::Open, ENOENT);
  // A short buffer gets only the head of the file and the read still succeeds: 4 bytes of room for
  // a 10-byte file give got = 4.
  got = std::min(out.size(), it->second.size());
  std::copy_n(it->second.begin(), got, out.begin());
  return {};
}

FileStatus MemoryFileStore::write_atomic(const std::string& name, std::span<const uint8_t> data) {
  if (fail_writes_) return FileStatus::failed(FileStep::Write, EIO);
  auto it = files_.find(name);
  if (it == files_.end()) it = files_.emplace(name, std::vector<uint8_t>{}).first;
  it->second.assign(data.begin(), data.end());
  ++write_count_;
  return {};
}

FileStatus MemoryFileStore::rename(const std::string& name, const std::string& new_name) {
  if (fail_writes_) return FileStatus::failed(FileStep::Rename, EIO);
  const auto it = files_.find(name);
  if (it == files_.end()) return FileStatus::failed(FileStep::Rename, ENOENT);
  // Follows the lookup, so renaming a missing file to itself still fails with ENOENT.
  if (name == new_name) return {};
  std::vector<uint8_t> content = std::move(it->second);
  files_.erase(it);
  files_[new_name] = std::move(content);
  return {};
}

FileStatus MemoryFileStore::lock(const std::string& /*lock_name*/) { return lock_status_; }

int MemoryFileStore::remove_temporaries(const std::string& name) {
  return static_cast<int>(
      std::erase_if(files_, [&name](const auto& entry) { return is_temporary_name(name, entry.first); }));
}

void MemoryFileStore::put(const std::string& name, std::vector<uint8_t> content) {
  files_[name] = std::move(content);
}

// The pointer leads into the map: rewriting the file changes what it shows, and removing or
// renaming the file leaves it dangling.
const std::vector<uint8_t>* MemoryFileStore::get(const std::string& name) const {
  const auto it = files_.find(name);
  return it == files_.end() ? nullptr : &it->second;
}

std::vector<std::string> MemoryFileStore::names() const {
  std::vector<std::string> out;
  for (const auto& entry : files_) out.push_back(entry.first);
  return out;
}

}  // namespace os
