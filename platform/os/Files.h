#pragma once
// File service of the operating system: whole-file reads and atomic writes of
// small records by name inside one directory (the writable path), an
// advisory lock that keeps a second process out of that directory, and the
// clean-up of temporary files a killed process left behind. The profile goes
// through the process-wide store, so tests and benchmarks can swap in a store
// that keeps files in memory.
//
// Every operation that can fail says which step failed and the system's
// error number, so that a caller can tell the user what went wrong.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace os {

// The step of a file operation that failed.
enum class FileStep : uint8_t {
  None,      // nothing failed
  Open,      // opening the file (for a write: creating the temporary file)
  Read,
  Write,
  Fsync,     // flushing the file's content to the disk
  Close,
  Rename,    // putting the new file in place of the old one
  DirFsync,  // flushing the directory (opening it included) after a rename
  Lock,      // taking the directory's lock
};

struct FileStatus {
  FileStep step = FileStep::None;
  int error = 0;  // errno of the failed step; 0 when nothing failed

  bool ok() const { return step == FileStep::None; }
  static FileStatus failed(FileStep step, int error) { return FileStatus{step, error}; }
};

// "write: No space left on device"; "" for a success.
std::string describe(const FileStatus& status);

// What is at a name (not following a symbolic link).
enum class FileKind : uint8_t {
  Missing,       // nothing
  Regular,       // a regular file
  Directory,
  Link,          // a symbolic link, whatever it points to
  Special,       // a FIFO, socket or device
  Inaccessible,  // cannot be looked at (FileInfo::error says why)
};

struct FileInfo {
  FileKind kind = FileKind::Missing;
  int64_t size = -1;  // bytes, for a regular file
  int error = 0;      // errno, for Inaccessible
};

// "a directory", "a symbolic link", "a FIFO, socket or device", ...
const char* describe(FileKind kind);

// True when `entry` is a temporary file name that write_atomic() makes for
// `name`: "<name>.tmp-" followed by six letters or digits, or the fixed
// "<name>.tmp" that earlier versions used.
bool is_temporary_name(const std::string& name, const std::string& entry);

class FileStore {
 public:
  virtual ~FileStore() = default;

  // What is at the named file.
  virtual FileInfo stat(const std::string& name) = 0;

  // Reads at most out.size() bytes from the start of a regular file into
  // `out`; `got` is the number read. Never follows a symbolic link and never
  // waits on a FIFO.
  virtual FileStatus read(const std::string& name, std::span<uint8_t> out, size_t& got) = 0;

  // Replaces the file's content with `data` so that a crash at any moment
  // leaves either the old or the new content. When the step that failed
  // comes before the rename the old content is still there; when only the
  // directory flush failed the new content is in place but may not survive
  // a power cut.
  virtual FileStatus write_atomic(const std::string& name, std::span<const uint8_t> data) = 0;

  // How replace() differs from write_atomic().
  struct ReplaceSteps {
    // Runs once the new content is flushed, just before the rename; when it
    // fails nothing is renamed (the old content stays) and its status is
    // returned.
    std::function<FileStatus()> before_rename;
    // Whether the directory is flushed after the rename. Without it the new
    // content is whole on disk but a power cut may bring the old file back
    // until the next sync_directory().
    bool flush_directory = true;
  };
  // write_atomic() with a check before the rename and the directory flush
  // left to the caller. The default runs the check first and then
  // write_atomic() (for stores with no separate rename step).
  virtual FileStatus replace(const std::string& name, std::span<const uint8_t> data, const ReplaceSteps& steps) {
    if (steps.before_rename) {
      const FileStatus checked = steps.before_rename();
      if (!checked.ok()) return checked;
    }
    return write_atomic(name, data);
  }
  // Adds `data` at the end of the regular file `name`, which must hold
  // exactly `expected_size` bytes, and flushes the file (no rename, no
  // directory flush: the file keeps its name and inode). Fails at step Open
  // when there is no such file, when it is not a regular file, or (ESTALE)
  // when its size is not `expected_size`, changing nothing. A failure at the
  // write or the flush may leave part of `data` at the end, so the caller
  // must not append after it again before replacing the file. The default
  // reads the file and replaces it with the longer content (for stores with
  // no append of their own).
  virtual FileStatus append(const std::string& name, std::span<const uint8_t> data, int64_t expected_size);

  // Flushes the directory, so that every rename done so far survives a power
  // cut (nothing to do for a store that keeps no directory).
  virtual FileStatus sync_directory() { return {}; }

  // Renames `name` to `new_name` (replacing it).
  virtual FileStatus rename(const std::string& name, const std::string& new_name) = 0;

  // Takes an exclusive advisory lock on the named lock file (created when
  // missing) and holds it for the life of the process. A second call for the
  // same file answers at once with the lock it holds while that lock still
  // guards the path (check_lock); a lock whose file was removed or replaced
  // is let go and the file at the path locked afresh. Fails at step Lock with
  // EWOULDBLOCK when another process holds it.
  virtual FileStatus lock(const std::string& lock_name) = 0;

  // Whether the lock this store holds on the named lock file still keeps
  // others out: the file at the lock's path must still be the one that is
  // locked (the same device and inode). Once it was removed or replaced, a
  // second process can lock the new file and play on the same directory.
  // Fails at step Lock with ENOENT when nothing is at the path any more and
  // with ESTALE when another file took its place. A name this store never
  // locked answers ok (there is nothing to check).
  virtual FileStatus check_lock(const std::string& lock_name) = 0;

  // Removes the regular files that are temporary files of `name`
  // (is_temporary_name); links, directories and the like are left alone.
  // Only safe while the directory's lock is held. Returns how many went.
  virtual int remove_temporaries(const std::string& name) = 0;

  // The name as the user would find it ("<directory>/<name>" on disk).
  virtual std::string path(const std::string& name) const = 0;

  // Size in bytes of the named regular file, -1 when there is none.
  int64_t size(const std::string& name) {
    const FileInfo info = stat(name);
    return info.kind == FileKind::Regular ? info.size : -1;
  }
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
