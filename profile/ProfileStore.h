#pragma once
// The file side of the player's profile: the data directory's lock, the
// temporary files a killed process left, the two record files as images
// XORed with a repeating 4-byte key, the files kept aside, and the reports of
// what went wrong with any of them (standard error, toasts, the count of
// failed saves and the failure handler). It knows a record only as a number
// of bytes; what the records hold and their rules are AppManager's.
//
// Every file goes through the process-wide store (os::files()), so tests and
// benchmarks can keep the files in memory.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/os/Files.h"
#include "profile/SaveWriter.h"

inline constexpr const char* kProfileMainFile = "uAmbrell.100";
inline constexpr const char* kProfileByteFile = "uAmbrell.101";
// The first hand's guide: whether its tips show and which were seen
// (FirstHandGuide). Apart from the two record files, whose bytes it never
// touches.
inline constexpr const char* kProfileGuideFile = "uAmbrell.guide";
// Held locked by the one process that plays on the directory's profile.
inline constexpr const char* kProfileLockFile = "uAmbrell.lock";

// Shown over the game when a save did not reach the disk (two lines, so that
// it fits the narrow screen).
inline constexpr const char* kSaveFailedToast = "저장하지 못했습니다.\n저장 공간을 확인해 주세요.";
// Shown under a host when a save file cannot be read: the game runs on a new
// profile and saves nothing.
inline constexpr const char* kSaveUnreadableToast = "저장 파일을 읽을 수 없어\n이번 게임은 저장되지 않습니다.";
// Shown when the hand in progress in the save file cannot be continued (its
// snapshot fails the check): a new hand is dealt instead.
inline constexpr const char* kSavedHandDroppedToast = "저장된 판을 이어서 할 수 없어\n새 판을 시작합니다.";
// Shown under a host when another process plays on the same profile.
inline constexpr const char* kProfileInUseToast = "다른 곳에서 게임이 실행 중이라\n이번 게임은 저장되지 않습니다.";

// What the last load of a record file found on disk.
enum class ProfileFileState {
  NotLoaded,    // no load has run yet
  Read,         // the file had the record's size and was taken
  Missing,      // no file: defaults, written at once
  KeptAside,    // wrong length: renamed to "<name>.bad..." and defaults used
  Unreadable,   // there but not readable (permissions, a directory, a link, a
                // FIFO): left as it is, defaults used, the file never written
  Locked,       // another process holds the directory: defaults, nothing written
};

class ProfileStore {
 public:
  // The two record files.
  enum class Record : uint8_t { Main, Byte };

  // Takes the data directory for this process (its lock file, once per
  // process and directory while that lock still guards it), removes the
  // temporary files a killed process left, then reads the record's file into
  // `record` (unscrambled) when it holds exactly `size` bytes; `record` is
  // untouched otherwise. file_state() tells what was found. A file of another
  // length is renamed aside (see kept_aside_name()) by the next save of that
  // record, which writes only once the file is out of the way. Returns false
  // when the profile cannot be used: the directory is in use by another
  // process or the file is there but cannot be read. Then the problem is
  // noted (problem()), a toast says so and no file is written until a later
  // load finds the profile usable.
  bool Load(Record which, void* record, size_t size);
  // Writes the record's file (scrambled, atomically). Returns 1 when it
  // reached the disk, 0 when it did not. Every save first checks that the
  // directory's lock file is still the one locked; when it was removed or
  // replaced, saving stops for good (until a later load locks the directory
  // again), said once like a failed save. Otherwise the first failure of a
  // failing streak is written to standard error with the file and the reason
  // and shown as a toast; every failure goes to the save-failure handler. The
  // previous file stays unless only the directory flush failed.
  int Save(Record which, const void* record, size_t size);

  // From now on Save() hands the record to a writer thread and returns 1 at
  // once (0 while the profile cannot be used); the frame goes on while the
  // disk works. What became of each save is reported, as a save in place
  // reports it, by ReportWrites() on the calling (frame) thread. Without
  // this call every save is written in place (the simulator, the tests).
  void WriteInBackground();
  bool writes_in_background() const { return writer_ != nullptr; }
  // Reports what the writer did since the last call: failures (once per
  // failing streak, with the toast), a file saved again, a lost lock (saving
  // stops). Call once a frame; nothing to do when saves are in place.
  void ReportWrites();
  // Waits until every save handed to the writer is on disk (the directory
  // flushed too), then reports as ReportWrites(). Before the process ends,
  // the window closes or the app goes to the background.
  void FinishWrites();
  // Hands a write of another file of the profile (the history's) to the
  // writer, after every save handed off before it; false, and nothing
  // queued, while saves are written in place. Its failure is reported by
  // ReportWrites() under `name`.
  bool QueueFileTask(const std::string& name, SaveWriter::FileTask task);
  // The guide file: read into `bytes` (unscrambled) when it holds exactly
  // `size` bytes, true then. Read only while the profile is usable (the
  // directory taken by a record load); a missing, damaged or unreadable file
  // is false and `bytes` untouched. Nothing is renamed, reported or shown:
  // the guide falls back to its defaults.
  bool LoadGuide(void* bytes, size_t size);
  // Writes the guide file (scrambled, atomically) under the directory's lock
  // as a record save does: 1 when it reached the disk, 0 when it did not or
  // the profile is not usable. A failure is not reported (the guide is a
  // convenience and its next change writes it again), except a lost lock,
  // which stops every save.
  int SaveGuide(const void* bytes, size_t size);

  // Forgets the problems earlier loads noted: the next load looks afresh.
  void ClearProblem();
  // Why the profile on disk cannot be used ("" when it can): names the file
  // or directory and the reason.
  const std::string& problem() const { return problem_; }

  // The main file's hand in progress cannot be continued: says so on
  // standard error and with a toast, and keeps a copy of the file as it lies
  // on disk under the first free name a wrong-length file would be renamed
  // to (the file itself stays: it holds the rest of the profile). No copy is
  // made while the profile cannot be used.
  void ReportDroppedHand();
  // A save that reached the process's files but not the storage that keeps
  // them (the browser's flush failed): reported like a failed save, every
  // time (the caller reports once per failing streak).
  void ReportStorageFailure(const std::string& report);

  // Saves that did not reach the disk since start-up (or Reset).
  int64_t save_failures() const { return save_failures_; }
  // The report of the last failed save ("" when none failed).
  const std::string& last_save_failure() const { return last_save_failure_; }
  // Called with the report after every failed save (a driver that must stop
  // at the first one sets it); empty by default. While one is set the line on
  // standard error leaves out that play goes on.
  using SaveFailureHandler = std::function<void(const std::string& report)>;
  void set_save_failure_handler(SaveFailureHandler handler) { save_failure_handler_ = std::move(handler); }

  ProfileFileState file_state(Record which) const { return file(which).state; }
  // Name the last file kept aside went to ("" when none did): a wrong-length
  // file renamed, or the copy of a file whose hand was dropped.
  const std::string& kept_aside_name() const { return kept_aside_; }

  // Back to the state before any load: nothing known about the files, no
  // problem, no failure counted, no handler, saves in place (the writer
  // finished first; a lock taken stays held).
  void Reset();

  // The 4 bytes the save files are XORed with (a build setting).
  static const uint8_t* ScrambleKey();
  // XORs `size` bytes in place with the repeating key; applying it twice gives
  // the bytes back.
  static void Scramble(uint8_t* data, size_t size);
  // Writes the scrambled `size` bytes of `from` to `to` (which may be `from`).
  static void ScrambleCopy(const uint8_t* from, uint8_t* to, size_t size);

 private:
  // One of the two save files and what this process knows about it.
  struct RecordFile {
    const char* name;
    ProfileFileState state = ProfileFileState::NotLoaded;
    // A wrong-length file that could not be renamed at load: not overwritten.
    bool aside_pending = false;
    // The last save of this file failed: the failing streak was reported.
    bool failing = false;
  };

  RecordFile& file(Record which) { return which == Record::Main ? main_ : byte_; }
  const RecordFile& file(Record which) const { return which == Record::Main ? main_ : byte_; }
  // Takes the directory's lock and clears leftover temporary files; false
  // (with the problem noted) when another process holds it.
  bool TakeDirectory();
  // Takes the directory and reads one record file; false when the profile
  // cannot use it.
  bool LoadRecord(RecordFile& file, void* record, size_t size);
  int SaveRecord(RecordFile& file, const void* record, size_t size);
  // True while the directory's lock file is still the one this process
  // locked. Once it was removed or replaced the profile is given up (the
  // problem noted, said once as a failed save) and nothing more is written.
  bool StillHoldsDirectory();
  // The lock check answered `held` (not ok): the profile is given up.
  void ReportLostLock(const os::FileStatus& held);
  // What a save of `file` that failed with `status` reports.
  static std::string SaveFailureReport(const std::string& name, const os::FileStatus& status);
  // A save of `file` reached the disk: ends a failing streak.
  void NoteSaved(RecordFile& file);
  // The record file of that name (nullptr for another file).
  RecordFile* FileNamed(const std::string& name);
  // Scrambles a copy of the record and writes it; the record stays as it is.
  os::FileStatus WriteRecordFile(const char* file_name, const void* record, size_t size);
  // Renames a wrong-length file out of the way; remembers the new name.
  os::FileStatus KeepAside(const char* file_name);
  // Copies the file as it lies on disk to the name KeepAside would take;
  // remembers the new name.
  os::FileStatus KeepCopyAside(const char* file_name);
  // Moves a pending wrong-length file aside before a write; fails when it
  // is still in the way.
  os::FileStatus ClearForWrite(RecordFile& file);
  void ReportSaveFailure(RecordFile& file, const std::string& report);
  // Counts the failure, tells the user when `tell` (standard error and the
  // toast; `retried`: whether the next save tries again) and hands the
  // report to the handler.
  void NoteSaveFailure(const std::string& report, bool tell, bool retried = true);
  // Remembers why the profile cannot be used and shows `toast` (once per
  // distinct problem).
  void NoteProblem(const std::string& problem, const char* toast);

  RecordFile main_{kProfileMainFile};
  RecordFile byte_{kProfileByteFile};
  std::string kept_aside_;
  std::string problem_;
  int64_t save_failures_ = 0;
  std::string last_save_failure_;
  SaveFailureHandler save_failure_handler_;
  // The scrambled image of the record being written (kept, so that a steady
  // stream of saves does not allocate).
  std::vector<uint8_t> image_;
  // The writer thread, once WriteInBackground() was called.
  std::unique_ptr<SaveWriter> writer_;
};
