#include "platform/os/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace os {
namespace {

std::string g_writable_dir;

// Writes all of `data` to `fd`, retrying short writes and interruptions.
bool write_all(int fd, std::span<const uint8_t> data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool fsync_retrying(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Flushes the directory entry of a rename to disk.
void fsync_directory(const std::string& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync_retrying(fd);
  ::close(fd);
}

// Files by name in the writable directory, on disk.
class DiskFileStore final : public FileStore {
 public:
  int64_t size(const std::string& name) override {
    struct stat st {};
    if (::stat(path(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
  }

  int64_t read(const std::string& name, std::span<uint8_t> out) override {
    const int fd = ::open(path(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    size_t done = 0;
    while (done < out.size()) {
      const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::close(fd);
    return static_cast<int64_t>(done);
  }

  // New content goes to "<name>.tmp" in the same directory, is flushed, and
  // then renamed over the old file, so a crash at any moment leaves the old
  // file or the new one; the directory is flushed last so that the rename
  // itself survives a power cut.
  bool write_atomic(const std::string& name, std::span<const uint8_t> data) override {
    const std::string target = path(name);
    const std::string temp = target + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = write_all(fd, data) && fsync_retrying(fd);
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.c_str(), target.c_str()) != 0) {
      ::unlink(temp.c_str());
      return false;
    }
    fsync_directory(g_writable_dir);
    return true;
  }

  bool rename(const std::string& name, const std::string& new_name) override {
    if (::rename(path(name).c_str(), path(new_name).c_str()) != 0) return false;
    fsync_directory(g_writable_dir);
    return true;
  }

 private:
  // The writable directory followed by the name (a separator is added when
  // the directory does not end with one).
  static std::string path(const std::string& name) {
    if (g_writable_dir.empty()) return name;
    if (g_writable_dir.back() == '/') return g_writable_dir + name;
    return g_writable_dir + "/" + name;
  }
};

DiskFileStore g_disk_store;
FileStore* g_store = nullptr;

}  // namespace

FileStore& files() { return g_store != nullptr ? *g_store : g_disk_store; }

void set_files(FileStore* store) { g_store = store; }

void set_writable_dir(const std::string& dir) { g_writable_dir = dir; }

const std::string& writable_dir() { return g_writable_dir; }

}  // namespace os
