#pragma once
// A thread that writes the profile's files off the frame thread, one job at a
// time, first in first out.
//
// Two kinds of job share the one queue, so that their order on disk is the
// order they were handed off:
// - a record: the whole file replaced atomically (one data fsync, one
//   rename). While a record waits, a newer record for the same file takes
//   its place (at the back of the queue), unless a task was handed off
//   after the waiting one: a task never finds a record that was handed off
//   before it overtaken by a later one. A record whose bytes equal the last
//   ones written to that file is not written again.
// - a file task: any other file operation (an append to a journal, a
//   compaction), run as it stands in its turn, never merged or skipped.
//
// Just before each rename the writer checks that the directory's lock is
// still held; once it is lost nothing more is written (records and tasks are
// dropped) until resume(). What happened to each job is kept as a Result for
// the frame thread to report (take_results()); the writer itself reports
// nothing.
//
// Ownership: the writer owns its thread and every byte handed to it. The
// destructor drains the queue and joins the thread. The files go through
// os::files(), which must stay installed while the writer lives; nothing else
// may use that store while a job runs, except stateless calls (stat).
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/Files.h"

class SaveWriter {
 public:
  // What became of one job.
  struct Result {
    std::string name;   // the file (a task's name as handed off)
    os::FileStatus status;
    bool lock_lost = false;  // the lock check failed; status is its answer
    bool skipped = false;    // a record equal to the last one written
  };
  using FileTask = std::function<os::FileStatus()>;

  // Starts the thread; `lock_name` is the lock file checked before each rename.
  explicit SaveWriter(std::string lock_name);
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  // Queues the record `bytes` for the file `name` (replacing a record of that
  // file still waiting).
  void write_record(const std::string& name, std::vector<uint8_t> bytes);
  // Queues a file operation, run on the writer in its turn; `name` names the
  // file in its result.
  void run_task(const std::string& name, FileTask task);

  // Returns once every job handed off so far is done, then flushes the
  // directory once, so that the last renames survive a power cut.
  void drain();
  // The results of the jobs done since the last call, in their order.
  std::vector<Result> take_results();

  // Forgets what was last written (the files may have changed behind the
  // writer: loaded afresh, moved aside): the next record of each file is
  // written whatever it holds. Call while drained.
  void forget_written();
  // Writes again after a lost lock (the directory was locked afresh).
  void resume();

 private:
  struct Job {
    std::string name;
    std::vector<uint8_t> bytes;  // a record
    FileTask task;               // or a task
  };

  void run();
  Result perform(Job& job);
  Result write_record_now(const Job& job);

  const std::string lock_name_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::vector<Result> results_;
  // Touched by the writer thread only (and by forget_written while drained).
  std::map<std::string, std::vector<uint8_t>, std::less<>> last_written_;
  bool lock_lost_ = false;
  // The last record renamed over an existing name since the directory was
  // last flushed ("" when none).
  std::string renamed_since_sync_;
  std::thread thread_;
};
