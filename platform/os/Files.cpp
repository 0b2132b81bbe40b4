#include "platform/os/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <random>
#include <vector>

#include "platform/os/FileCalls.h"

namespace os {
namespace {

std::string g_writable_dir;

constexpr const char* kTemporaryInfix = ".tmp";
constexpr size_t kTemporaryRandomChars = 6;
constexpr char kTemporaryAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Creating a temporary file gives up after this many names that were taken.
constexpr int kTemporaryNameTries = 64;

const char* step_name(FileStep step) {
  switch (step) {
    case FileStep::None: return "";
    case FileStep::Open: return "open";
    case FileStep::Read: return "read";
    case FileStep::Write: return "write";
    case FileStep::Fsync: return "fsync";
    case FileStep::Close: return "close";
    case FileStep::Rename: return "rename";
    case FileStep::DirFsync: return "directory fsync";
    case FileStep::Lock: return "lock";
  }
  return "?";
}

FileStatus failed_now(FileStep step) { return FileStatus::failed(step, errno); }

FileKind kind_of(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Directory;
  if (S_ISLNK(mode)) return FileKind::Link;
  return FileKind::Special;
}

// Writes all of `data` to `fd`, going on after short writes and interruptions.
// What an open file is, refused (as at its opening) unless it is a regular
// file: a FIFO, a device or a directory at a file's name is never read or
// written.
FileStatus regular_file(int fd, struct stat& st) {
  if (file_calls().fstat(fd, &st) != 0) return failed_now(FileStep::Open);
  if (!S_ISREG(st.st_mode)) return FileStatus::failed(FileStep::Open, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
  return {};
}

FileStatus write_all(int fd, std::span<const uint8_t> data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = file_calls().write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return failed_now(FileStep::Write);
    }
    if (n == 0) return FileStatus::failed(FileStep::Write, EIO);
    done += static_cast<size_t>(n);
  }
  return {};
}

bool fsync_retrying(int fd) {
  while (file_calls().fsync(fd) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Flushes the directory entry of a rename to disk. A file system that cannot
// flush directories at all (EINVAL) has nothing more to give and counts as done.
FileStatus fsync_directory(const std::string& dir) {
  const int fd = file_calls().open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return failed_now(FileStep::DirFsync);
  FileStatus status;
  if (!fsync_retrying(fd) && errno != EINVAL) status = failed_now(FileStep::DirFsync);
  file_calls().close(fd);
  return status;
}

// A fresh random suffix for each temporary file: names that cannot be
// guessed, so nobody can plant a link or a FIFO at the next one in advance
// (and if anything is there, O_EXCL refuses it and another name is tried).
std::string random_suffix() {
  static std::mt19937_64 generator = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(), static_cast<unsigned>(::getpid())};
    return std::mt19937_64(seed);
  }();
  std::string suffix;
  for (size_t i = 0; i < kTemporaryRandomChars; ++i) {
    suffix += kTemporaryAlphabet[generator() % (sizeof(kTemporaryAlphabet) - 1)];
  }
  return suffix;
}

// Files by name in the writable directory, on disk.
class DiskFileStore final : public FileStore {
 public:
  FileInfo stat(const std::string& name) override {
    struct stat st {};
    if (file_calls().lstat(path(name).c_str(), &st) != 0) {
      if (errno == ENOENT || errno == ENOTDIR) return {};
      return FileInfo{FileKind::Inaccessible, -1, errno};
    }
    const FileKind kind = kind_of(st.st_mode);
    return FileInfo{kind, kind == FileKind::Regular ? static_cast<int64_t>(st.st_size) : -1, 0};
  }

  FileStatus read(const std::string& name, std::span<uint8_t> out, size_t& got) override {
    got = 0;
    // O_NOFOLLOW refuses a link, O_NONBLOCK keeps a FIFO from blocking the open.
    const int fd = file_calls().open(path(name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) return failed_now(FileStep::Open);
    struct stat st {};
    FileStatus status = regular_file(fd, st);
    while (status.ok() && got < out.size()) {
      const ssize_t n = file_calls().read(fd, out.data() + got, out.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) status = failed_now(FileStep::Read);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    file_calls().close(fd);
    return status;
  }

  // New content goes to a new temporary file "<name>.tmp-XXXXXX" in the same
  // directory, created with O_EXCL and O_NOFOLLOW (so never through a link
  // and never into anything that was already there), is flushed, and is then
  // renamed over the old file, so a crash at any moment leaves the old file
  // or the new one; the directory is flushed last so that the rename itself
  // survives a power cut. A failure before the rename removes the temporary.
  FileStatus write_atomic(const std::string& name, std::span<const uint8_t> data) override {
    return replace(name, data, ReplaceSteps{});
  }

  FileStatus replace(const std::string& name, std::span<const uint8_t> data, const ReplaceSteps& steps) override {
    const std::string target = path(name);
    std::string temp;
    int fd = -1;
    FileStatus status = create_temporary(target, temp, fd);
    if (!status.ok()) return status;
    status = write_all(fd, data);
    // The data fsync: the new content is on the disk before its name can
    // point at it, so a power cut after the rename never shows an empty or
    // torn file under the record's name.
    if (status.ok() && !fsync_retrying(fd)) status = failed_now(FileStep::Fsync);
    if (file_calls().close(fd) != 0 && status.ok()) status = failed_now(FileStep::Close);
    if (status.ok() && steps.before_rename) status = steps.before_rename();
    if (status.ok() && file_calls().rename(temp.c_str(), target.c_str()) != 0) status = failed_now(FileStep::Rename);
    if (!status.ok()) {
      file_calls().unlink(temp.c_str());
      return status;
    }
    // The directory fsync: the rename itself (the name now pointing at the
    // new file) survives a power cut.
    return steps.flush_directory ? fsync_directory(g_writable_dir) : FileStatus{};
  }

  // Opened without O_CREAT (a new file is made by a replace) and with
  // O_NOFOLLOW; the size is checked on the open descriptor, so the data goes
  // after exactly the bytes the caller knows, and O_APPEND puts it there.
  FileStatus append(const std::string& name, std::span<const uint8_t> data, int64_t expected_size) override {
    const int fd = file_calls().open(path(name).c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    if (fd < 0) return failed_now(FileStep::Open);
    struct stat st {};
    FileStatus status = regular_file(fd, st);
    if (status.ok() && st.st_size != expected_size) status = FileStatus::failed(FileStep::Open, ESTALE);
    if (status.ok()) status = write_all(fd, data);
    if (status.ok() && !fsync_retrying(fd)) status = failed_now(FileStep::Fsync);
    if (file_calls().close(fd) != 0 && status.ok()) status = failed_now(FileStep::Close);
    return status;
  }

  FileStatus sync_directory() override { return fsync_directory(g_writable_dir); }

  FileStatus rename(const std::string& name, const std::string& new_name) override {
    if (file_calls().rename(path(name).c_str(), path(new_name).c_str()) != 0) return failed_now(FileStep::Rename);
    return fsync_directory(g_writable_dir);
  }

  FileStatus lock(const std::string& lock_name) override {
    const std::string lock_path = path(lock_name);
    if (const auto held = held_locks_.find(lock_path); held != held_locks_.end()) {
      if (check_lock(lock_name).ok()) return {};
      // The locked file is no longer the one at the path: it guards nothing.
      file_calls().close(held->second);
      held_locks_.erase(held);
    }
    const int fd =
        file_calls().open(lock_path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return failed_now(FileStep::Lock);
    struct stat st {};
    FileStatus status;
    if (file_calls().fstat(fd, &st) != 0) {
      status = failed_now(FileStep::Lock);
    } else if (!S_ISREG(st.st_mode)) {
      status = FileStatus::failed(FileStep::Lock, EINVAL);
    } else {
      while (file_calls().flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        status = failed_now(FileStep::Lock);
        break;
      }
    }
    if (!status.ok()) {
      file_calls().close(fd);
      return status;
    }
    // Kept open (and so locked) until the process ends.
    held_locks_[lock_path] = fd;
    return {};
  }

  FileStatus check_lock(const std::string& lock_name) override {
    const std::string lock_path = path(lock_name);
    const auto held = held_locks_.find(lock_path);
    if (held == held_locks_.end()) return {};
    struct stat locked {}, at_path {};
    if (file_calls().fstat(held->second, &locked) != 0) return failed_now(FileStep::Lock);
    if (file_calls().lstat(lock_path.c_str(), &at_path) != 0) return failed_now(FileStep::Lock);
    if (locked.st_dev != at_path.st_dev || locked.st_ino != at_path.st_ino) {
      return FileStatus::failed(FileStep::Lock, ESTALE);
    }
    return {};
  }

  int remove_temporaries(const std::string& name) override {
    DIR* dir = ::opendir(g_writable_dir.empty() ? "." : g_writable_dir.c_str());
    if (dir == nullptr) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
      const std::string entry_name = entry->d_name;
      if (!is_temporary_name(name, entry_name)) continue;
      if (stat(entry_name).kind != FileKind::Regular) continue;
      if (file_calls().unlink(path(entry_name).c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
  }

  // The writable directory followed by the name (a separator is added when
  // the directory does not end with one).
  std::string path(const std::string& name) const override {
    if (g_writable_dir.empty()) return name;
    if (g_writable_dir.back() == '/') return g_writable_dir + name;
    return g_writable_dir + "/" + name;
  }

 private:
  static FileStatus create_temporary(const std::string& target, std::string& temp, int& fd) {
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
      temp = target + kTemporaryInfix + "-" + random_suffix();
      fd = file_calls().open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd >= 0) return {};
      if (errno != EEXIST) return failed_now(FileStep::Open);
    }
    return FileStatus::failed(FileStep::Open, EEXIST);
  }

  // Lock file path -> the descriptor that holds its lock.
  std::map<std::string, int> held_locks_;
};

DiskFileStore g_disk_store;
FileStore* g_store = nullptr;

}  // namespace

FileStatus FileStore::append(const std::string& name, std::span<const uint8_t> data, int64_t expected_size) {
  const FileInfo info = stat(name);
  if (info.kind == FileKind::Missing) return FileStatus::failed(FileStep::Open, ENOENT);
  if (info.kind != FileKind::Regular) return FileStatus::failed(FileStep::Open, EINVAL);
  if (info.size != expected_size) return FileStatus::failed(FileStep::Open, ESTALE);
  std::vector<uint8_t> content(static_cast<size_t>(expected_size));
  size_t got = 0;
  const FileStatus read_status = read(name, content, got);
  if (!read_status.ok()) return read_status;
  if (got != content.size()) return FileStatus::failed(FileStep::Open, ESTALE);
  content.insert(content.end(), data.begin(), data.end());
  return write_atomic(name, content);
}

std::string describe(const FileStatus& status) {
  if (status.ok()) return "";
  return std::string(step_name(status.step)) + ": " + std::strerror(status.error);
}

const char* describe(FileKind kind) {
  switch (kind) {
    case FileKind::Missing: return "missing";
    case FileKind::Regular: return "a regular file";
    case FileKind::Directory: return "a directory";
    case FileKind::Link: return "a symbolic link";
    case FileKind::Special: return "a FIFO, socket or device";
    case FileKind::Inaccessible: return "inaccessible";
  }
  return "?";
}

bool is_temporary_name(const std::string& name, const std::string& entry) {
  const std::string fixed = name + kTemporaryInfix;
  if (entry == fixed) return true;
  const std::string prefix = fixed + "-";
  if (entry.size() != prefix.size() + kTemporaryRandomChars || entry.compare(0, prefix.size(), prefix) != 0) {
    return false;
  }
  for (size_t i = prefix.size(); i < entry.size(); ++i) {
    if (std::strchr(kTemporaryAlphabet, entry[i]) == nullptr) return false;
  }
  return true;
}

FileStore& files() { return g_store != nullptr ? *g_store : g_disk_store; }

void set_files(FileStore* store) { g_store = store; }

void set_writable_dir(const std::string& dir) { g_writable_dir = dir; }

const std::string& writable_dir() { return g_writable_dir; }

}  // namespace os
