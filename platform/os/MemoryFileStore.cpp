#include "platform/os/MemoryFileStore.h"

#include <algorithm>

namespace os {

int64_t MemoryFileStore::size(const std::string& name) {
  const auto it = files_.find(name);
  return it == files_.end() ? -1 : static_cast<int64_t>(it->second.size());
}

int64_t MemoryFileStore::read(const std::string& name, std::span<uint8_t> out) {
  const auto it = files_.find(name);
  if (it == files_.end()) return -1;
  const size_t n = std::min(out.size(), it->second.size());
  std::copy_n(it->second.begin(), n, out.begin());
  return static_cast<int64_t>(n);
}

bool MemoryFileStore::write_atomic(const std::string& name, std::span<const uint8_t> data) {
  if (fail_writes_) return false;
  auto it = files_.find(name);
  if (it == files_.end()) it = files_.emplace(name, std::vector<uint8_t>{}).first;
  it->second.assign(data.begin(), data.end());
  ++write_count_;
  return true;
}

bool MemoryFileStore::rename(const std::string& name, const std::string& new_name) {
  if (fail_writes_) return false;
  const auto it = files_.find(name);
  if (it == files_.end()) return false;
  if (name == new_name) return true;
  std::vector<uint8_t> content = std::move(it->second);
  files_.erase(it);
  files_[new_name] = std::move(content);
  return true;
}

void MemoryFileStore::put(const std::string& name, std::vector<uint8_t> content) {
  files_[name] = std::move(content);
}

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
