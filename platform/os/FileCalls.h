#pragma once
// The system calls under the disk file store, behind one seam: a test derives
// from FileCalls, lets every call through to the real one and makes a single
// step fail with the error the system would give (a full disk at the write,
// an I/O error at the flush, a directory in the way of the rename), so the
// store's handling of each failure runs against a real directory.
//
// Every call behaves as its POSIX namesake: -1 (or a negative count) with
// errno set when it fails.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace os {

class FileCalls {
 public:
  virtual ~FileCalls() = default;
  virtual int open(const char* path, int flags, mode_t mode);
  virtual ssize_t read(int fd, void* buffer, size_t size);
  virtual ssize_t write(int fd, const void* data, size_t size);
  virtual int fsync(int fd);
  virtual int close(int fd);
  virtual int rename(const char* from, const char* to);
  virtual int unlink(const char* path);
  virtual int lstat(const char* path, struct stat* out);
  virtual int fstat(int fd, struct stat* out);
  virtual int flock(int fd, int operation);
};

// The calls the disk store makes: the real ones until set_file_calls() is
// given others.
FileCalls& file_calls();

// Installs `calls` (not owned; nullptr restores the real calls).
void set_file_calls(FileCalls* calls);

}  // namespace os
