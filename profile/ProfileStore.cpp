#include "profile/ProfileStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/os/Files.h"
#include "services/PPlatformAddon.h"
#include "services/RvUtil.h"

#ifndef AMBRELL_SAVE_KEY_BYTES
#error "AMBRELL_SAVE_KEY_BYTES (the save-file key, a build setting) must be defined"
#endif

namespace {

constexpr uint8_t kSaveKey[4] = {AMBRELL_SAVE_KEY_BYTES};
static_assert(sizeof(kSaveKey) == 4, "the save-file key has four bytes");

// A wrong-length file is renamed to the first free one of these suffixes; when
// all are taken the last one is replaced (the live save never is).
constexpr const char* kKeptAsideSuffixes[] = {".bad", ".bad.2", ".bad.3", ".bad.4", ".bad.5",
                                              ".bad.6", ".bad.7", ".bad.8", ".bad.9"};

// The first free kept-aside name of `file_name` (the last one when all are
// taken).
std::string KeptAsideName(const char* file_name) {
  std::string target;
  for (const char* suffix : kKeptAsideSuffixes) {
    target = std::string(file_name) + suffix;
    if (os::files().stat(target).kind == os::FileKind::Missing) break;
  }
  return target;
}

// Why a file that is there cannot be read, for the user: "open: Permission
// denied" or "it is a directory, not a save file".
std::string UnreadableReason(const os::FileInfo& info) {
  if (info.kind == os::FileKind::Inaccessible) {
    return os::describe(os::FileStatus::failed(os::FileStep::Open, info.error));
  }
  return std::string("it is ") + os::describe(info.kind) + ", not a save file";
}

// Reads the named record file into `record` (unscrambled) when it holds exactly
// `size` bytes. Returns the file's state; `record` is untouched unless Read.
// For Unreadable, `why` says what stands in the way.
ProfileFileState ReadRecordFile(const char* file_name, void* record, size_t size, std::string& why) {
  const os::FileInfo info = os::files().stat(file_name);
  if (info.kind == os::FileKind::Missing) return ProfileFileState::Missing;
  if (info.kind != os::FileKind::Regular) {
    why = UnreadableReason(info);
    return ProfileFileState::Unreadable;
  }
  if (info.size != static_cast<int64_t>(size)) return ProfileFileState::KeptAside;
  unsigned char* buffer = nullptr;
  size_t got = 0;
  os::FileStatus status;
  RvUtil::LoadFile(file_name, &buffer, &got, &status);
  if (buffer == nullptr) {
    if (status.error == ENOENT) return ProfileFileState::Missing;  // removed since stat()
    why = os::describe(status);
    return ProfileFileState::Unreadable;
  }
  // A file that changed its length since stat() is kept aside like any
  // other file of the wrong length.
  ProfileFileState state = ProfileFileState::KeptAside;
  if (got == size) {
    ProfileStore::Scramble(buffer, size);
    std::memcpy(record, buffer, size);
    state = ProfileFileState::Read;
  }
  delete[] buffer;
  return state;
}

}  // namespace


const uint8_t* ProfileStore::ScrambleKey() { return kSaveKey; }

void ProfileStore::Scramble(uint8_t* data, size_t size) { ScrambleCopy(data, data, size); }

void ProfileStore::ScrambleCopy(const uint8_t* from, uint8_t* to, size_t size) {
  // Blocks of sixteen bytes with the key repeated four times (every block
  // starts at a multiple of 4, so byte i of a block meets key byte i mod 4),
  // then the tail byte by byte. A save runs this on every turn of a hand.
  typedef uint8_t Block __attribute__((vector_size(16)));
  static constexpr Block key_block = {kSaveKey[0], kSaveKey[1], kSaveKey[2], kSaveKey[3],
                                      kSaveKey[0], kSaveKey[1], kSaveKey[2], kSaveKey[3],
                                      kSaveKey[0], kSaveKey[1], kSaveKey[2], kSaveKey[3],
                                      kSaveKey[0], kSaveKey[1], kSaveKey[2], kSaveKey[3]};
  size_t i = 0;
  for (; i + 64 <= size; i += 64) {
    Block a, b, c, d;
    std::memcpy(&a, from + i, 16);
    std::memcpy(&b, from + i + 16, 16);
    std::memcpy(&c, from + i + 32, 16);
    std::memcpy(&d, from + i + 48, 16);
    a ^= key_block;
    b ^= key_block;
    c ^= key_block;
    d ^= key_block;
    std::memcpy(to + i, &a, 16);
    std::memcpy(to + i + 16, &b, 16);
    std::memcpy(to + i + 32, &c, 16);
    std::memcpy(to + i + 48, &d, 16);
  }
  for (; i + 16 <= size; i += 16) {
    Block block;
    std::memcpy(&block, from + i, 16);
    block ^= key_block;
    std::memcpy(to + i, &block, 16);
  }
  for (; i < size; ++i) to[i] = static_cast<uint8_t>(from[i] ^ kSaveKey[i % 4]);
}

void ProfileStore::Reset() {
  FinishWrites();
  writer_.reset();
  main_ = RecordFile{kProfileMainFile};
  byte_ = RecordFile{kProfileByteFile};
  kept_aside_.clear();
  problem_.clear();
  save_failures_ = 0;
  last_save_failure_.clear();
  save_failure_handler_ = nullptr;
}

void ProfileStore::ClearProblem() {
  // A lost lock the writer found is reported (and so forgotten) too.
  FinishWrites();
  problem_.clear();
}

void ProfileStore::NoteProblem(const std::string& problem, const char* toast) {
  if (problem_.find(problem) != std::string::npos) return;
  if (!problem_.empty()) problem_ += "; ";
  problem_ += problem;
  PPlatformAddon::ShowToast(toast);
}

bool ProfileStore::TakeDirectory() {
  os::FileStore& store = os::files();
  const os::FileStatus locked = store.lock(kProfileLockFile);
  if (!locked.ok()) {
    const std::string lock_path = store.path(kProfileLockFile);
    std::string dir = lock_path.substr(0, lock_path.size() - std::strlen(kProfileLockFile));
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (dir.empty()) dir = ".";
    if (locked.error == EWOULDBLOCK || locked.error == EAGAIN) {
      NoteProblem("the data directory " + dir + " is in use by another game or simulator (it holds " + lock_path +
                      "); close that one first",
                  kProfileInUseToast);
    } else {
      NoteProblem("cannot lock the data directory (" + lock_path + ": " + os::describe(locked) + ")",
                  kProfileInUseToast);
    }
    return false;
  }
  // The files may have changed since the writer last wrote them, and a lock
  // it found lost is held again.
  if (writer_) {
    writer_->forget_written();
    writer_->resume();
  }
  // Only this process writes here now, so no temporary file is anyone's.
  store.remove_temporaries(kProfileMainFile);
  store.remove_temporaries(kProfileByteFile);
  store.remove_temporaries(kProfileGuideFile);
  return true;
}

bool ProfileStore::LoadRecord(RecordFile& file, void* record, size_t size) {
  file.aside_pending = false;
  if (!TakeDirectory()) {
    file.state = ProfileFileState::Locked;
    return false;
  }
  std::string why;
  file.state = ReadRecordFile(file.name, record, size, why);
  if (file.state != ProfileFileState::Unreadable) return true;
  NoteProblem("cannot use the save file " + os::files().path(file.name) + " (" + why + "); it is left as it is",
              kSaveUnreadableToast);
  return false;
}

os::FileStatus ProfileStore::KeepAside(const char* file_name) {
  const std::string target = KeptAsideName(file_name);
  const os::FileStatus status = os::files().rename(file_name, target);
  // Once the rename is done the file is aside, even if the directory flush failed.
  kept_aside_ = status.ok() || status.step == os::FileStep::DirFsync ? target : std::string();
  return status;
}

os::FileStatus ProfileStore::KeepCopyAside(const char* file_name) {
  kept_aside_.clear();
  unsigned char* bytes = nullptr;
  size_t size = 0;
  os::FileStatus status;
  RvUtil::LoadFile(file_name, &bytes, &size, &status);
  if (bytes == nullptr) return status;
  const std::string target = KeptAsideName(file_name);
  RvUtil::SaveFile(target.c_str(), bytes, size, &status);
  delete[] bytes;
  // As for a rename, the copy is there once only the directory flush failed.
  if (status.ok() || status.step == os::FileStep::DirFsync) kept_aside_ = target;
  return status;
}

void ProfileStore::ReportDroppedHand() {
  // The copy is of the file as the last save left it.
  FinishWrites();
  std::string copy = "no copy of it is kept (the profile is not saved)";
  if (problem_.empty()) {
    const os::FileStatus kept = KeepCopyAside(main_.name);
    copy = kept_aside_.empty() ? "no copy of it could be kept (" + os::describe(kept) + ")"
                               : "a copy is kept as " + os::files().path(kept_aside_);
  }
  std::fprintf(stderr,
               "ambrell: the hand saved in %s cannot be continued (it fails the check of a saved hand); "
               "%s and a new hand is dealt\n",
               os::files().path(main_.name).c_str(), copy.c_str());
  PPlatformAddon::ShowToast(kSavedHandDroppedToast);
}

os::FileStatus ProfileStore::ClearForWrite(RecordFile& file) {
  if (!file.aside_pending) return {};
  if (os::files().stat(file.name).kind != os::FileKind::Missing) {
    const os::FileStatus status = KeepAside(file.name);
    if (kept_aside_.empty()) return status;
    // The player's progress starts over: say where the old file went, so that
    // it can be looked at or put back.
    std::fprintf(stderr, "ambrell: %s has the wrong length for a save file; it is kept as %s and the record starts afresh\n",
                 os::files().path(file.name).c_str(), os::files().path(kept_aside_).c_str());
  }
  file.aside_pending = false;
  return {};
}

void ProfileStore::NoteSaveFailure(const std::string& report, bool tell, bool retried) {
  ++save_failures_;
  last_save_failure_ = report;
  if (tell) {
    // Without a handler the game plays on from memory; a handler (a driver
    // that stops) says itself what happens next.
    const char* next = "";
    if (!save_failure_handler_) next = retried ? "; play goes on and the next save tries again" : "; play goes on";
    std::fprintf(stderr, "ambrell: %s%s\n", report.c_str(), next);
    PPlatformAddon::ShowToast(kSaveFailedToast);
  }
  if (save_failure_handler_) save_failure_handler_(report);
}

bool ProfileStore::StillHoldsDirectory() {
  const os::FileStatus held = os::files().check_lock(kProfileLockFile);
  if (held.ok()) return true;
  ReportLostLock(held);
  return false;
}

void ProfileStore::ReportLostLock(const os::FileStatus& held) {
  // Another game may have locked a new lock file by now and be saving here:
  // writing on would overwrite its saves and remove its temporary files.
  const std::string lock_path = os::files().path(kProfileLockFile);
  std::string what = "cannot be checked (" + os::describe(held) + ")";
  if (held.error == ENOENT) what = "was removed";
  if (held.error == ESTALE) what = "was replaced by another file";
  problem_ = "the lock file " + lock_path + " " + what +
             " while this game ran, so another game may be saving on this profile; this one saves no more";
  NoteSaveFailure(problem_, true, false);
}

void ProfileStore::ReportSaveFailure(RecordFile& file, const std::string& report) {
  const bool first_of_streak = !file.failing;
  file.failing = true;
  NoteSaveFailure(report, first_of_streak);
}

void ProfileStore::ReportStorageFailure(const std::string& report) { NoteSaveFailure(report, true); }

std::string ProfileStore::SaveFailureReport(const std::string& name, const os::FileStatus& status) {
  return "cannot save " + os::files().path(name) + " (" + os::describe(status) + ")";
}

void ProfileStore::NoteSaved(RecordFile& file) {
  if (!file.failing) return;
  std::fprintf(stderr, "ambrell: %s saved again\n", os::files().path(file.name).c_str());
  file.failing = false;
}

int ProfileStore::SaveRecord(RecordFile& file, const void* record, size_t size) {
  // A profile that cannot be used is played from memory only.
  if (!problem_.empty()) return 0;
  // In the background the writer checks the lock, just before its rename.
  if (!writer_ && !StillHoldsDirectory()) return 0;
  if (writer_ && file.aside_pending) FinishWrites();
  const os::FileStatus cleared = ClearForWrite(file);
  if (!cleared.ok()) {
    // The path is spelled out only for a report: a save that works builds no text.
    ReportSaveFailure(file, "cannot save " + os::files().path(file.name) +
                                ": the damaged file there cannot be moved aside (" + os::describe(cleared) + ")");
    return 0;
  }
  if (writer_) {
    std::vector<uint8_t> image(size);
    ScrambleCopy(static_cast<const uint8_t*>(record), image.data(), size);
    writer_->write_record(file.name, std::move(image));
    return 1;
  }
  const os::FileStatus written = WriteRecordFile(file.name, record, size);
  if (!written.ok()) {
    ReportSaveFailure(file, SaveFailureReport(file.name, written));
    return 0;
  }
  NoteSaved(file);
  return 1;
}

ProfileStore::RecordFile* ProfileStore::FileNamed(const std::string& name) {
  if (name == main_.name) return &main_;
  if (name == byte_.name) return &byte_;
  return nullptr;
}

void ProfileStore::WriteInBackground() {
  if (!writer_) writer_ = std::make_unique<SaveWriter>(kProfileLockFile);
}

void ProfileStore::ReportWrites() {
  if (!writer_) return;
  for (const SaveWriter::Result& result : writer_->take_results()) {
    if (result.lock_lost) {
      // Reported once: the writer writes nothing more until a load locks
      // the directory again.
      if (problem_.empty()) ReportLostLock(result.status);
      continue;
    }
    RecordFile* file = FileNamed(result.name);
    if (result.status.ok()) {
      if (file) NoteSaved(*file);
    } else if (file) {
      ReportSaveFailure(*file, SaveFailureReport(file->name, result.status));
    } else {
      NoteSaveFailure(SaveFailureReport(result.name, result.status), true);
    }
  }
}

bool ProfileStore::QueueFileTask(const std::string& name, SaveWriter::FileTask task) {
  if (!writer_) return false;
  writer_->run_task(name, std::move(task));
  return true;
}

void ProfileStore::FinishWrites() {
  if (!writer_) return;
  writer_->drain();
  ReportWrites();
}

bool ProfileStore::Load(Record which, void* record, size_t size) {
  // The file is read as the last save handed off left it.
  FinishWrites();
  RecordFile& file = this->file(which);
  if (!LoadRecord(file, record, size)) return false;
  // A wrong-length file is written over only once it is out of the way.
  file.aside_pending = file.state == ProfileFileState::KeptAside;
  return true;
}

bool ProfileStore::LoadGuide(void* bytes, size_t size) {
  if (!problem_.empty() || !TakeDirectory()) return false;
  std::string why;
  return ReadRecordFile(kProfileGuideFile, bytes, size, why) == ProfileFileState::Read;
}

int ProfileStore::SaveGuide(const void* bytes, size_t size) {
  if (!problem_.empty() || !StillHoldsDirectory()) return 0;
  return WriteRecordFile(kProfileGuideFile, bytes, size).ok() ? 1 : 0;
}

int ProfileStore::Save(Record which, const void* record, size_t size) { return SaveRecord(file(which), record, size); }

os::FileStatus ProfileStore::WriteRecordFile(const char* file_name, const void* record, size_t size) {
  image_.resize(size);
  ScrambleCopy(static_cast<const uint8_t*>(record), image_.data(), size);
  os::FileStatus status;
  RvUtil::SaveFile(file_name, image_.data(), size, &status);
  return status;
}
