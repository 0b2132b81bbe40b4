#pragma once
// A file store that keeps its files in memory: for tests (inspect and damage
// files, make writes fail) and for benchmarks that save without disk I/O.
// Rewriting a file with content of the same size reuses its buffer, so a
// steady stream of saves does not allocate. Each file that is put or written
// gets a new identity (as a write through a temporary file gets a new inode
// on disk), which the lock checks as the disk store checks device and inode.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/Files.h"

namespace os {

class MemoryFileStore final : public FileStore {
 public:
  FileInfo stat(const std::string& name) override;
  FileStatus read(const std::string& name, std::span<uint8_t> out, size_t& got) override;
  FileStatus write_atomic(const std::string& name, std::span<const uint8_t> data) override;
  // Grows the file in place (its identity stays, as an inode does).
  FileStatus append(const std::string& name, std::span<const uint8_t> data, int64_t expected_size) override;
  FileStatus rename(const std::string& name, const std::string& new_name) override;
  // Creates the lock file when missing and remembers which file it locked.
  FileStatus lock(const std::string& lock_name) override;
  FileStatus check_lock(const std::string& lock_name) override;
  int remove_temporaries(const std::string& name) override;
  std::string path(const std::string& name) const override { return name; }

  // Direct access for tests.
  void put(const std::string& name, std::vector<uint8_t> content);
  // The file's content, nullptr when there is no such file.
  const std::vector<uint8_t>* get(const std::string& name) const;
  bool contains(const std::string& name) const { return files_.count(name) != 0; }
  void remove(const std::string& name) { files_.erase(name); }
  // No file and no lock: a fresh store.
  void clear() {
    files_.clear();
    locked_.clear();
  }
  std::vector<std::string> names() const;

  // While set, write_atomic, append and rename fail at the write (EIO) and
  // change nothing.
  void set_fail_writes(bool fail) { fail_writes_ = fail; }
  // What lock() answers (success unless set).
  void set_lock_status(FileStatus status) { lock_status_ = status; }
  // While set, an append writes only its first `bytes` bytes and then fails
  // at the write (EIO): the torn tail a failed or killed append leaves.
  void set_torn_appends(std::optional<size_t> bytes) { torn_appends_ = bytes; }
  // Number of successful write_atomic calls.
  int64_t write_count() const { return write_count_; }
  // Number of successful append calls.
  int64_t append_count() const { return append_count_; }

 private:
  struct File {
    std::vector<uint8_t> content;
    uint64_t identity = 0;
  };
  File& fresh(const std::string& name);

  std::map<std::string, File, std::less<>> files_;
  // Lock file name -> identity of the file that was locked.
  std::map<std::string, uint64_t, std::less<>> locked_;
  uint64_t next_identity_ = 1;
  bool fail_writes_ = false;
  FileStatus lock_status_;
  std::optional<size_t> torn_appends_;
  int64_t write_count_ = 0;
  int64_t append_count_ = 0;
};

}  // namespace os
