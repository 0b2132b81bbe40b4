// Saves on a real directory when something goes wrong: every step of a save
// failing in turn with the error the system gives, things planted where the
// temporary files or the save files go, another process holding the
// directory, and what start-up clears away.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/bridge/RecordingHost.h"
#include "platform/os/Clock.h"
#include "platform/os/FileCalls.h"
#include "platform/os/Files.h"
#include "profile/AppManager.h"
#include "tests/profile/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr int64_t kNoon = 1767268800;  // 2026-01-01 12:00:00 UTC

// The step of a save a fault cuts.
enum class Cut { CreateTemp, Write, ShortWriteThenFull, Fsync, Close, Rename, OpenDir, FsyncDir };

// The real calls, with one step failing while `cut` is set.
class FaultyCalls : public os::FileCalls {
 public:
  std::optional<Cut> cut;
  int error = 0;

  int open(const char* path, int flags, mode_t mode) override {
    const bool dir = (flags & O_DIRECTORY) != 0;
    const bool temp = (flags & O_EXCL) != 0;
    if ((dir && cut == Cut::OpenDir) || (temp && cut == Cut::CreateTemp)) return fail();
    const int fd = FileCalls::open(path, flags, mode);
    if (fd >= 0 && dir) dir_fds_.insert(fd);
    if (fd >= 0 && temp) temp_fds_.insert(fd);
    return fd;
  }
  ssize_t write(int fd, const void* data, size_t size) override {
    if (cut == Cut::Write) return fail();
    if (cut == Cut::ShortWriteThenFull) {
      // Half goes through, then the disk is full.
      if (wrote_part_) return fail();
      wrote_part_ = true;
      return FileCalls::write(fd, data, size / 2);
    }
    return FileCalls::write(fd, data, size);
  }
  int fsync(int fd) override {
    const bool dir = dir_fds_.count(fd) != 0;
    if ((dir && cut == Cut::FsyncDir) || (!dir && cut == Cut::Fsync)) return fail();
    return FileCalls::fsync(fd);
  }
  int close(int fd) override {
    const bool temp = temp_fds_.erase(fd) != 0;
    dir_fds_.erase(fd);
    const int result = FileCalls::close(fd);
    if (temp && cut == Cut::Close) return fail();  // closed all the same, as the system does
    return result;
  }
  int rename(const char* from, const char* to) override {
    if (cut == Cut::Rename) return fail();
    return FileCalls::rename(from, to);
  }

  void reset_short_write() { wrote_part_ = false; }

 private:
  int fail() {
    errno = error;
    return -1;
  }
  std::set<int> dir_fds_;
  std::set<int> temp_fds_;
  bool wrote_part_ = false;
};

class SaveFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.emplace("faults");
    ASSERT_TRUE(folder_->ok());
    dir_ = folder_->path();
    os::set_file_calls(&calls_);
    os::set_fixed_calendar_seconds(kNoon);
    bridge::set_transport(&host_);
    app_ = AppManager::GetInstance();
    app_->Reset();
  }
  void TearDown() override {
    app_->Reset();
    bridge::set_transport(nullptr);
    os::set_file_calls(nullptr);
    os::set_fixed_calendar_seconds(std::nullopt);
    folder_.reset();
  }

  std::string at(const std::string& name) const { return folder_->at(name); }
  std::vector<uint8_t> content(const std::string& name) const { return folder_->content(name); }
  std::vector<uint8_t> unscrambled(const std::string& name) const {
    std::vector<uint8_t> bytes = content(name);
    ProfileStore::Scramble(bytes.data(), bytes.size());
    return bytes;
  }
  std::set<std::string> entries() const { return folder_->entries(); }
  int toasts(const char* text) const {
    int n = 0;
    for (const auto& call : host_.calls()) n += call.name == "ShowToast" && call.args.at(0).text == text;
    return n;
  }

  std::optional<profiletest::ScratchFolder> folder_;
  std::string dir_;
  FaultyCalls calls_;
  bridge::RecordingHost host_;
  AppManager* app_ = nullptr;
};

struct FaultCase {
  const char* name;
  Cut cut;
  int error;
  os::FileStep step;  // what the report names
  bool new_record_in_place;
};

// Each step of a save fails in turn, for each of the two files: the save
// answers 0, the file holds the previous record (or, when only the directory
// flush failed, the new one), no temporary file is left, the first failure
// of the streak is said once on standard error with the file and the
// system's reason and once as a toast, and the next save writes a whole
// record again.
TEST_F(SaveFaults, EveryStepOfASaveFailsCleanlyAndIsReported) {
  const FaultCase cases[] = {
      {"temporary file cannot be made", Cut::CreateTemp, ENOSPC, os::FileStep::Open, false},
      {"no permission in the directory", Cut::CreateTemp, EACCES, os::FileStep::Open, false},
      {"disk full at the write", Cut::Write, ENOSPC, os::FileStep::Write, false},
      {"short write then disk full", Cut::ShortWriteThenFull, ENOSPC, os::FileStep::Write, false},
      {"flush fails", Cut::Fsync, EIO, os::FileStep::Fsync, false},
      {"close reports a late error", Cut::Close, EIO, os::FileStep::Close, false},
      {"rename fails", Cut::Rename, EIO, os::FileStep::Rename, false},
      {"directory cannot be opened", Cut::OpenDir, EACCES, os::FileStep::DirFsync, true},
      {"directory flush fails", Cut::FsyncDir, EIO, os::FileStep::DirFsync, true},
  };
  ASSERT_EQ(app_->Load(), 1);
  ASSERT_EQ(app_->LoadByte(), 1);
  const std::set<std::string> files = entries();
  ASSERT_EQ(files, (std::set<std::string>{kProfileMainFile, kProfileByteFile, kProfileLockFile}));
  int32_t value = 100;
  for (const FaultCase& c : cases) {
    for (const bool main : {true, false}) {
      const char* file = main ? kProfileMainFile : kProfileByteFile;
      SCOPED_TRACE(std::string(c.name) + " on " + file);
      auto save = [&] { return main ? app_->Save() : app_->SaveByte(); };
      auto stored = [&](const std::vector<uint8_t>& bytes) {
        int32_t v = -1;
        std::memcpy(&v, bytes.data() + (main ? offsetof(S_PROFILE_MAIN, level) : offsetof(S_PROFILE_BYTE, cross_cursor)), 4);
        return v;
      };
      const std::vector<uint8_t> before = content(file);
      const int32_t old_value = stored(unscrambled(file));
      (main ? app_->data.level : app_->byte_data.cross_cursor) = ++value;
      host_.clear();
      const int64_t failures = app_->save_failures();

      calls_.cut = c.cut;
      calls_.error = c.error;
      calls_.reset_short_write();
      testing::internal::CaptureStderr();
      EXPECT_EQ(save(), 0);
      calls_.reset_short_write();
      EXPECT_EQ(save(), 0);  // the same streak: not said again
      const std::string said = testing::internal::GetCapturedStderr();
      calls_.cut.reset();

      EXPECT_EQ(entries(), files) << "a temporary file was left";
      const std::vector<uint8_t> now = unscrambled(file);
      ASSERT_EQ(now.size(), before.size());
      EXPECT_EQ(stored(now), c.new_record_in_place ? value : old_value);
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
      EXPECT_NE(said.find(at(file)), std::string::npos) << said;
      EXPECT_NE(said.find(os::describe(os::FileStatus::failed(c.step, c.error))), std::string::npos) << said;
      EXPECT_EQ(toasts(kSaveFailedToast), 1);
      EXPECT_EQ(app_->save_failures(), failures + 2);

      testing::internal::CaptureStderr();
      EXPECT_EQ(save(), 1);
      const std::string recovered = testing::internal::GetCapturedStderr();
      EXPECT_NE(recovered.find("saved again"), std::string::npos) << recovered;
      EXPECT_EQ(stored(unscrambled(file)), value);
      EXPECT_EQ(entries(), files);
    }
  }
}

// Whatever is planted at the name the next temporary file gets (a link to a
// file outside, a FIFO, a directory) is refused by the open, left alone, and
// another name is taken; the file behind the link is never written.
class PlantingCalls : public os::FileCalls {
 public:
  std::function<void(const char* path)> plant;
  int open(const char* path, int flags, mode_t mode) override {
    if ((flags & O_EXCL) != 0 && plant) {
      planted_at = path;
      plant(path);
      plant = nullptr;
    }
    return FileCalls::open(path, flags, mode);
  }
  std::string planted_at;
};

TEST_F(SaveFaults, WhatIsPlantedAtATemporaryNameIsNeitherFollowedNorWaitedOn) {
  const std::string victim = dir_ + "-victim";
  struct Plant {
    const char* name;
    std::function<void(const char*)> make;
    fs::file_type kind;
  };
  const Plant plants[] = {
      {"link to a file outside", [&](const char* p) { ASSERT_EQ(symlink(victim.c_str(), p), 0); },
       fs::file_type::symlink},
      {"FIFO", [](const char* p) { ASSERT_EQ(mkfifo(p, 0600), 0); }, fs::file_type::fifo},
      {"directory", [](const char* p) { ASSERT_EQ(mkdir(p, 0700), 0); }, fs::file_type::directory},
  };
  ASSERT_EQ(app_->Load(), 1);
  for (const Plant& plant : plants) {
    SCOPED_TRACE(plant.name);
    std::ofstream(victim) << "not a save file";
    PlantingCalls planting;
    planting.plant = plant.make;
    os::set_file_calls(&planting);
    app_->data.level = 33;
    EXPECT_EQ(app_->Save(), 1);
    os::set_file_calls(&calls_);
    ASSERT_FALSE(planting.planted_at.empty());
    EXPECT_EQ(fs::symlink_status(planting.planted_at).type(), plant.kind);
    EXPECT_EQ(fs::symlink_status(at(kProfileMainFile)).type(), fs::file_type::regular);
    EXPECT_EQ(unscrambled(kProfileMainFile)[offsetof(S_PROFILE_MAIN, level)], 33);
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "not a save file");
    fs::remove_all(planting.planted_at);
  }
  fs::remove(victim);
}

// Start-up, once it holds the directory, removes the regular files that are
// this program's temporary files (a kill leaves them) and nothing else.
TEST_F(SaveFaults, StartUpRemovesLeftoverTemporaryFilesOnly) {
  const std::string victim = dir_ + "-victim";
  std::ofstream(victim) << "outside";
  fs::create_directories(dir_);
  for (const char* leftover : {"uAmbrell.100.tmp-Ab3xZ9", "uAmbrell.101.tmp-000000", "uAmbrell.100.tmp"}) {
    std::ofstream(at(leftover)) << "half a save";
  }
  const std::set<std::string> kept = {"uAmbrell.100.tmp-Qq1Qq1", "uAmbrell.101.tmp", "uAmbrell.101.tmp-QQQQQQ",
                                      "uAmbrell.100.tmp-short", "uAmbrell.100.tmp-Ab3xZ9x", "notes.tmp-Ab3xZ9"};
  ASSERT_EQ(symlink(victim.c_str(), at("uAmbrell.100.tmp-Qq1Qq1").c_str()), 0);
  ASSERT_EQ(symlink(victim.c_str(), at("uAmbrell.101.tmp").c_str()), 0);
  ASSERT_EQ(mkfifo(at("uAmbrell.101.tmp-QQQQQQ").c_str(), 0600), 0);
  for (const char* other : {"uAmbrell.100.tmp-short", "uAmbrell.100.tmp-Ab3xZ9x", "notes.tmp-Ab3xZ9"}) {
    std::ofstream(at(other)) << "someone else's";
  }

  ASSERT_EQ(app_->Load(), 1);
  ASSERT_EQ(app_->LoadByte(), 1);
  std::set<std::string> expected = kept;
  expected.insert({kProfileMainFile, kProfileByteFile, kProfileLockFile});
  EXPECT_EQ(entries(), expected);
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "outside");
  fs::remove(victim);
}

// A directory that appears where the save goes, during play: the save says
// so, and once it is gone saving goes on.
TEST_F(SaveFaults, ADirectoryInTheWayDuringPlayIsReportedUntilItGoes) {
  ASSERT_EQ(app_->Load(), 1);
  ASSERT_TRUE(fs::remove(at(kProfileMainFile)));
  ASSERT_TRUE(fs::create_directory(at(kProfileMainFile)));
  testing::internal::CaptureStderr();
  EXPECT_EQ(app_->Save(), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(at(kProfileMainFile)), std::string::npos) << said;
  EXPECT_NE(said.find(std::strerror(EISDIR)), std::string::npos) << said;
  EXPECT_EQ(entries(), (std::set<std::string>{kProfileMainFile, kProfileLockFile}));
  fs::remove(at(kProfileMainFile));
  EXPECT_EQ(app_->Save(), 1);
  EXPECT_EQ(content(kProfileMainFile).size(), kProfileMainSize);
}

// A save file that is there but cannot be read is not the same as a damaged
// one: it is never renamed, overwritten or reset. Under a host the game runs
// on a new profile, saves nothing and says so.
TEST_F(SaveFaults, AnUnreadableSaveFileIsLeftAsItIs) {
  struct Unreadable {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason;
  };
  const Unreadable cases[] = {
      {"directory", [](const std::string& p) { fs::create_directory(p); }, "it is a directory"},
      {"link", [](const std::string& p) { fs::create_symlink("uAmbrell.100.real", p); }, "it is a symbolic link"},
      {"FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, "it is a FIFO"},
      {"no permission", nullptr, "Permission denied"},
  };
  for (const Unreadable& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    app_->Reset();
    host_.clear();
    // A real profile first, level 12, then whatever makes it unreadable.
    ASSERT_EQ(app_->Load(), 1);
    app_->data.level = 12;
    ASSERT_EQ(app_->Save(), 1);
    if (c.make) {
      fs::rename(at(kProfileMainFile), at("uAmbrell.100.real"));
      c.make(at(kProfileMainFile));
    }
    const std::set<std::string> before = entries();
    const std::vector<uint8_t> bytes = content(c.make ? "uAmbrell.100.real" : kProfileMainFile);

    // Opening the file to read fails as it does for another user's file.
    class DeniedRead : public os::FileCalls {
     public:
      int open(const char* path, int flags, mode_t mode) override {
        if ((flags & O_ACCMODE) == O_RDONLY && std::strstr(path, kProfileMainFile) && !(flags & O_DIRECTORY)) {
          errno = EACCES;
          return -1;
        }
        return FileCalls::open(path, flags, mode);
      }
    } denied;
    if (!c.make) os::set_file_calls(&denied);
    app_->Reset();
    testing::internal::CaptureStderr();
    EXPECT_EQ(app_->Load(), 0);
    EXPECT_EQ(app_->Save(), 0);
    app_->data.level = 13;
    EXPECT_EQ(app_->Save(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "start-up has said it already";
    os::set_file_calls(&calls_);

    EXPECT_EQ(app_->main_file_state(), ProfileFileState::Unreadable);
    EXPECT_NE(app_->profile_problem().find(at(kProfileMainFile)), std::string::npos) << app_->profile_problem();
    EXPECT_NE(app_->profile_problem().find(c.reason), std::string::npos) << app_->profile_problem();
    EXPECT_EQ(app_->data.level, 13);  // play goes on in memory from the defaults
    EXPECT_EQ(uint64_t{app_->data.money[0]}, 1000u);
    EXPECT_EQ(toasts(kSaveUnreadableToast), 1);
    EXPECT_EQ(entries(), before) << "nothing renamed aside, nothing new";
    EXPECT_EQ(content(c.make ? "uAmbrell.100.real" : kProfileMainFile), bytes);
  }
}

// The lock file removed while the game runs, and another game then locking a
// new one on the same directory: this game's next save writes nothing and
// says so, and loading again does not take the directory back from the other.
TEST_F(SaveFaults, ALockFileRemovedDuringPlayStopsTheSaves) {
  ASSERT_EQ(app_->Load(), 1);
  app_->data.level = 7;
  ASSERT_EQ(app_->Save(), 1);
  ASSERT_TRUE(fs::remove(at(kProfileLockFile)));

  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t other_game = fork();
  ASSERT_GE(other_game, 0);
  if (other_game == 0) {
    const int fd = ::open((dir_ + "/" + kProfileLockFile).c_str(), O_RDWR | O_CREAT, 0600);
    char c = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 1 : 0;
    (void)!::write(ready[1], &c, 1);
    (void)!::read(done[0], &c, 1);
    _exit(0);
  }
  char locked = 0;
  ASSERT_EQ(::read(ready[0], &locked, 1), 1);
  ASSERT_EQ(locked, 1);

  app_->data.level = 8;
  testing::internal::CaptureStderr();
  EXPECT_EQ(app_->Save(), 0);
  EXPECT_EQ(app_->Save(), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(unscrambled(kProfileMainFile)[offsetof(S_PROFILE_MAIN, level)], 7);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  // By now the other game's lock file stands at the path.
  EXPECT_NE(said.find(at(kProfileLockFile) + " was replaced"), std::string::npos) << said;
  EXPECT_EQ(toasts(kSaveFailedToast), 1);
  EXPECT_EQ(app_->Load(), 0) << "the other game holds the new lock file";
  EXPECT_EQ(app_->main_file_state(), ProfileFileState::Locked);

  char c = 0;
  ASSERT_EQ(::write(done[1], &c, 1), 1);
  int status = 0;
  waitpid(other_game, &status, 0);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

// One process per data directory: the lock is taken once and kept, a second
// Load in the same process keeps it, and while another process holds it the
// profile is not played on.
TEST_F(SaveFaults, AnotherProcessHoldingTheDirectoryKeepsThisOneOut) {
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    const int fd = ::open((dir_ + "/" + kProfileLockFile).c_str(), O_RDWR | O_CREAT, 0600);
    const bool locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    char c = locked ? 1 : 0;
    (void)!::write(ready[1], &c, 1);
    (void)!::read(done[0], &c, 1);
    _exit(0);
  }
  char locked = 0;
  ASSERT_EQ(::read(ready[0], &locked, 1), 1);
  ASSERT_EQ(locked, 1);

  EXPECT_EQ(app_->Load(), 0);
  EXPECT_EQ(app_->LoadByte(), 0);
  EXPECT_EQ(app_->main_file_state(), ProfileFileState::Locked);
  EXPECT_NE(app_->profile_problem().find("in use"), std::string::npos) << app_->profile_problem();
  EXPECT_NE(app_->profile_problem().find(at(kProfileLockFile)), std::string::npos) << app_->profile_problem();
  EXPECT_EQ(app_->Save(), 0);
  EXPECT_EQ(entries(), std::set<std::string>{kProfileLockFile}) << "nothing written while another holds it";
  EXPECT_EQ(toasts(kProfileInUseToast), 1);

  char c = 0;
  ASSERT_EQ(::write(done[1], &c, 1), 1);
  int status = 0;
  waitpid(holder, &status, 0);

  EXPECT_EQ(app_->Load(), 1);
  EXPECT_EQ(app_->Load(), 1) << "a second load keeps the lock it has";
  EXPECT_EQ(app_->profile_problem(), "");
  const int other = ::open(at(kProfileLockFile).c_str(), O_RDWR);
  ASSERT_GE(other, 0);
  EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "the lock is held";
  ::close(other);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

}  // namespace
