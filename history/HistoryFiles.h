#pragma once
// The one way the history reaches its files: what is at a name, a whole-file
// read, an atomic replace, an append and a rename. The game's implementation
// goes to the process-wide file store (os::files()) and writes only while the
// profile's directory lock is still held; a driver that writes in the
// background can put its own behind the same calls.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/os/Files.h"

namespace history {

class HistoryFiles {
 public:
  virtual ~HistoryFiles() = default;
  virtual os::FileInfo stat(const std::string& name) = 0;
  virtual os::FileStatus read_all(const std::string& name, std::vector<uint8_t>& out) = 0;
  virtual os::FileStatus replace(const std::string& name, std::span<const uint8_t> data) = 0;
  // The file holds the first `from` bytes of `image`: the rest is added at
  // its end (one write and a flush of the file). When the file is not
  // exactly `from` bytes long or the append fails, the file is replaced by
  // the whole image instead, so that nothing a failed append left stays
  // before the frames that follow.
  virtual os::FileStatus append(const std::string& name, std::span<const uint8_t> image, size_t from) = 0;
  virtual os::FileStatus rename(const std::string& name, const std::string& new_name) = 0;
  // Removes the temporary files a killed replace of `name` left.
  virtual void remove_temporaries(const std::string& name) = 0;
  virtual std::string path(const std::string& name) const = 0;
};

// Over os::files(); every write first checks that `lock_name` is still the
// lock this process holds (fails at step Lock otherwise).
class StoreHistoryFiles final : public HistoryFiles {
 public:
  explicit StoreHistoryFiles(std::string lock_name) : lock_name_(std::move(lock_name)) {}
  os::FileInfo stat(const std::string& name) override;
  os::FileStatus read_all(const std::string& name, std::vector<uint8_t>& out) override;
  os::FileStatus replace(const std::string& name, std::span<const uint8_t> data) override;
  os::FileStatus append(const std::string& name, std::span<const uint8_t> image, size_t from) override;
  os::FileStatus rename(const std::string& name, const std::string& new_name) override;
  void remove_temporaries(const std::string& name) override;
  std::string path(const std::string& name) const override;

 private:
  std::string lock_name_;
};

}  // namespace history
