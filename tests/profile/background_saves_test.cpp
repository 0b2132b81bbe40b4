// Saves handed to the writer thread on a real directory: the order the
// records reach the disk, the newest record winning while the writer is
// busy, unchanged records not written again, the fsyncs a save costs, and
// failures and a lost lock reported on the calling thread as saves in place
// report them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/bridge/RecordingHost.h"
#include "platform/os/Clock.h"
#include "platform/os/FileCalls.h"
#include "platform/os/Files.h"
#include "profile/AppManager.h"
#include "profile/SaveWriter.h"
#include "tests/profile/ScratchFolder.h"

namespace {

constexpr int64_t kNoon = 1767268800;  // 2026-01-01 12:00:00 UTC

// The real calls, counted, with renames recorded (the file each one put in
// place and the level or cursor it held), a gate that holds the writer at
// its next data fsync, and renames that fail while `fail_renames` is set.
class WatchedCalls : public os::FileCalls {
 public:
  int fsync(int fd) override {
    std::unique_lock<std::mutex> lock(mutex_);
    ++fsyncs_;
    if (hold_) {
      held_ = true;
      changed_.notify_all();
      changed_.wait(lock, [this] { return !hold_; });
    }
    lock.unlock();
    return FileCalls::fsync(fd);
  }
  int rename(const char* from, const char* to) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (fail_renames) {
      errno = EIO;
      return -1;
    }
    renamed_.push_back(std::filesystem::path(to).filename().string());
    return FileCalls::rename(from, to);
  }

  // The next fsync waits until release().
  void hold() {
    std::lock_guard<std::mutex> lock(mutex_);
    hold_ = true;
    held_ = false;
  }
  // Returns once the writer waits at the gate.
  void wait_until_held() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return held_; });
  }
  void release() {
    std::lock_guard<std::mutex> lock(mutex_);
    hold_ = false;
    changed_.notify_all();
  }
  int fsyncs() {
    std::lock_guard<std::mutex> lock(mutex_);
    return fsyncs_;
  }
  std::vector<std::string> renamed() {
    std::lock_guard<std::mutex> lock(mutex_);
    return renamed_;
  }
  void clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    fsyncs_ = 0;
    renamed_.clear();
  }
  bool fail_renames = false;

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool hold_ = false;
  bool held_ = false;
  int fsyncs_ = 0;
  std::vector<std::string> renamed_;
};

class BackgroundSaves : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.emplace("writer");
    ASSERT_TRUE(folder_->ok());
    os::set_file_calls(&calls_);
    os::set_fixed_calendar_seconds(kNoon);
    bridge::set_transport(&host_);
    app_ = AppManager::GetInstance();
    app_->Reset();
    app_->SaveInBackground();
    ASSERT_EQ(app_->Load(), 1);
    ASSERT_EQ(app_->LoadByte(), 1);
    app_->FinishSaves();
    calls_.clear();
  }
  void TearDown() override {
    calls_.release();
    app_->Reset();
    bridge::set_transport(nullptr);
    os::set_file_calls(nullptr);
    os::set_fixed_calendar_seconds(std::nullopt);
    folder_.reset();
  }

  // The level in the main file on disk.
  int32_t level_on_disk() const {
    std::vector<uint8_t> bytes = folder_->content(kProfileMainFile);
    ProfileStore::Scramble(bytes.data(), bytes.size());
    int32_t level = -1;
    std::memcpy(&level, bytes.data() + offsetof(S_PROFILE_MAIN, level), sizeof level);
    return level;
  }
  int32_t cursor_on_disk() const {
    std::vector<uint8_t> bytes = folder_->content(kProfileByteFile);
    ProfileStore::Scramble(bytes.data(), bytes.size());
    int32_t cursor = -1;
    std::memcpy(&cursor, bytes.data() + offsetof(S_PROFILE_BYTE, cross_cursor), sizeof cursor);
    return cursor;
  }
  int toasts(const char* text) const {
    int n = 0;
    for (const auto& call : host_.calls()) n += call.name == "ShowToast" && call.args.at(0).text == text;
    return n;
  }
  void save_level(int32_t level) {
    app_->data.level = level;
    EXPECT_EQ(app_->Save(), 1);
  }

  std::optional<profiletest::ScratchFolder> folder_;
  WatchedCalls calls_;
  bridge::RecordingHost host_;
  AppManager* app_ = nullptr;
};

// While the writer is busy with one save the records handed off wait; a
// newer main record replaces the waiting one and goes behind the secondary
// record handed off in between. The disk ends with the newest of each.
TEST_F(BackgroundSaves, TheNewestWaitingRecordWinsAndTheOrderIsTheHandOffs) {
  calls_.hold();
  save_level(1);
  calls_.wait_until_held();  // level 1 is being written
  save_level(2);
  app_->byte_data.cross_cursor = 7;
  app_->SaveByte();
  save_level(3);
  save_level(4);
  calls_.release();
  app_->FinishSaves();
  EXPECT_EQ(calls_.renamed(), (std::vector<std::string>{kProfileMainFile, kProfileByteFile, kProfileMainFile}));
  EXPECT_EQ(level_on_disk(), 4);
  EXPECT_EQ(cursor_on_disk(), 7);
  EXPECT_EQ(folder_->entries(), (std::set<std::string>{kProfileMainFile, kProfileByteFile, kProfileLockFile}));
}

// A task handed off after a waiting record finds that record on disk when it
// runs: a newer record of the file waits behind the task instead of taking
// the waiting one's place. Records handed off after the task merge again.
TEST_F(BackgroundSaves, ARecordHandedOffBeforeATaskIsWrittenBeforeIt) {
  calls_.hold();
  save_level(1);
  calls_.wait_until_held();  // level 1 is being written
  save_level(2);
  int32_t seen_by_task = -1;
  ASSERT_TRUE(app_->QueueFileTask("journal", [this, &seen_by_task] {
    seen_by_task = level_on_disk();
    return os::FileStatus{};
  }));
  save_level(3);
  save_level(4);
  calls_.release();
  app_->FinishSaves();
  EXPECT_EQ(seen_by_task, 2);
  EXPECT_EQ(calls_.renamed(), (std::vector<std::string>{kProfileMainFile, kProfileMainFile, kProfileMainFile}));
  EXPECT_EQ(level_on_disk(), 4);
}

// A record equal to the one last written is handed off (the caller sees a
// save) but not written again; a changed one is. Each save of a known file
// costs one data fsync and one rename; the directory is flushed once when
// the saves are finished.
TEST_F(BackgroundSaves, AnUnchangedRecordIsNotWrittenAgainAndASaveCostsOneFsync) {
  save_level(5);
  app_->FinishSaves();
  calls_.clear();
  save_level(5);
  save_level(5);
  app_->FinishSaves();
  EXPECT_TRUE(calls_.renamed().empty());
  EXPECT_EQ(calls_.fsyncs(), 0);  // nothing renamed: no directory flush either

  for (int32_t level = 6; level < 9; ++level) {
    save_level(level);
    app_->ReportSaves();
  }
  // The writer may still be at work: only finishing says what reached the disk.
  app_->FinishSaves();
  const size_t renames = calls_.renamed().size();
  EXPECT_GE(renames, 1u);
  EXPECT_LE(renames, 3u);
  EXPECT_EQ(calls_.fsyncs(), static_cast<int>(renames) + 1);  // data fsyncs, then the one directory flush
  EXPECT_EQ(level_on_disk(), 8);
}

// A failed write is said once per failing streak with the file and the
// reason, on the thread that reports, not while the writer works; the same
// record is written again by the next save, and its success ends the streak.
TEST_F(BackgroundSaves, FailuresAreReportedOnTheFrameThreadOncePerStreak) {
  save_level(10);
  app_->FinishSaves();
  calls_.fail_renames = true;
  host_.clear();
  testing::internal::CaptureStderr();
  save_level(11);
  app_->FinishSaves();
  save_level(11);  // the same record: the failure leaves nothing to skip
  app_->FinishSaves();
  const std::string said = testing::internal::GetCapturedStderr();
  calls_.fail_renames = false;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find(folder_->at(kProfileMainFile)), std::string::npos) << said;
  EXPECT_NE(said.find("rename: " + std::string(std::strerror(EIO))), std::string::npos) << said;
  EXPECT_EQ(toasts(kSaveFailedToast), 1);
  EXPECT_EQ(app_->save_failures(), 2);
  EXPECT_EQ(level_on_disk(), 10);

  testing::internal::CaptureStderr();
  save_level(11);
  app_->FinishSaves();
  const std::string recovered = testing::internal::GetCapturedStderr();
  EXPECT_NE(recovered.find("saved again"), std::string::npos) << recovered;
  EXPECT_EQ(level_on_disk(), 11);
}

// The lock file removed while the game runs: the writer notices just before
// its rename, the file keeps the previous record, no temporary file is left,
// the loss is said on the reporting thread and nothing more is saved until
// a load locks the directory again.
TEST_F(BackgroundSaves, ALostLockStopsTheWriterBeforeItsRename) {
  save_level(20);
  app_->FinishSaves();
  ASSERT_EQ(::unlink(folder_->at(kProfileLockFile).c_str()), 0);
  testing::internal::CaptureStderr();
  save_level(21);
  app_->FinishSaves();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("was removed"), std::string::npos) << said;
  EXPECT_EQ(toasts(kSaveFailedToast), 1);
  EXPECT_FALSE(app_->profile_problem().empty());
  EXPECT_EQ(level_on_disk(), 20);
  EXPECT_EQ(folder_->entries(), (std::set<std::string>{kProfileMainFile, kProfileByteFile}));
  app_->data.level = 22;
  EXPECT_EQ(app_->Save(), 0);
  app_->FinishSaves();
  EXPECT_EQ(level_on_disk(), 20);
}

// Other file work handed to the writer runs in its turn between the records,
// first in first out, and is never merged with a record or skipped.
TEST(SaveWriterQueue, TasksRunInTurnBetweenRecords) {
  profiletest::ScratchFolder folder("writer-tasks");
  ASSERT_TRUE(folder.ok());
  std::vector<std::string> order;  // written by the writer thread only until drain()
  {
    SaveWriter writer(kProfileLockFile);
    const auto task = [&order](const char* what) {
      return [&order, what] {
        order.push_back(what);
        return os::FileStatus{};
      };
    };
    writer.write_record("a", {1});
    writer.run_task("journal", task("append 1"));
    writer.run_task("journal", task("append 2"));
    writer.write_record("b", {2});
    writer.run_task("journal", task("compact"));
    writer.drain();
    const std::vector<SaveWriter::Result> results = writer.take_results();
    std::vector<std::string> names;
    for (const auto& result : results) {
      EXPECT_TRUE(result.status.ok()) << result.name;
      names.push_back(result.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a", "journal", "journal", "b", "journal"}));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"append 1", "append 2", "compact"}));
  EXPECT_EQ(folder.content("a"), (std::vector<uint8_t>{1}));
  EXPECT_EQ(folder.content("b"), (std::vector<uint8_t>{2}));
}

}  // namespace
