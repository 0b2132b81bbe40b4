#pragma once
// File service of the operating system: whole-file reads and atomic writes of
// small records by name inside one directory (the writable path). The profile
// goes through the process-wide store, so tests and benchmarks can swap in a
// store that keeps files in memory.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace os {

class FileStore {
 public:
  virtual ~FileStore() = default;

  // Size in bytes of the named file, -1 when it does not exist or cannot be read.
  virtual int64_t size(const std::string& name) = 0;

  // Reads at most out.size() bytes from the start of the file; returns the
  // number of bytes read, -1 when the file cannot be opened.
  virtual int64_t read(const std::string& name, std::span<uint8_t> out) = 0;

  // Replaces the file's content with `data` so that a crash at any moment
  // leaves either the old or the new content. Returns false on failure, in
  // which case the old content is still there.
  virtual bool write_atomic(const std::string& name, std::span<const uint8_t> data) = 0;

  // Renames `name` to `new_name` (replacing it). Returns false on failure.
  virtual bool rename(const std::string& name, const std::string& new_name) = 0;
};

// The process-wide store. Until set_files() is called this is a disk store on
// the writable directory.
FileStore& files();

// Installs `store` as the process-wide store (not owned; nullptr restores the
// disk store).
void set_files(FileStore* store);

// The writable directory of the disk store ("" means the current directory).
void set_writable_dir(const std::string& dir);
const std::string& writable_dir();

}  // namespace os
