#include "profile/SaveWriter.h"

#include <algorithm>
#include <utility>

SaveWriter::SaveWriter(std::string lock_name) : lock_name_(std::move(lock_name)), thread_([this] { run(); }) {}

SaveWriter::~SaveWriter() {
  drain();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void SaveWriter::write_record(const std::string& name, std::vector<uint8_t> bytes) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The newest record wins: a waiting record of the same file is dropped
    // and the new one goes to the back, after whatever was handed off since;
    // but never one handed off before a waiting task. The task counts on
    // what came before it being on disk when it runs (a journal written for
    // the snapshot before it, a hand's record appended after its saved end).
    const auto after_tasks =
        std::find_if(queue_.rbegin(), queue_.rend(), [](const Job& job) { return static_cast<bool>(job.task); }).base();
    const auto waiting =
        std::find_if(after_tasks, queue_.end(), [&name](const Job& job) { return !job.task && job.name == name; });
    if (waiting != queue_.end()) queue_.erase(waiting);
    queue_.push_back(Job{name, std::move(bytes), nullptr});
  }
  wake_.notify_one();
}

void SaveWriter::run_task(const std::string& name, FileTask task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(Job{name, {}, std::move(task)});
  }
  wake_.notify_one();
}

void SaveWriter::drain() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
  if (!renamed_since_sync_.empty()) {
    // Only now do the renames of records that replaced an existing name have
    // to survive a power cut (the app goes away or to the background).
    const os::FileStatus synced = os::files().sync_directory();
    if (!synced.ok()) {
      Result result;
      result.name = renamed_since_sync_;
      result.status = synced;
      results_.push_back(std::move(result));
    }
    renamed_since_sync_.clear();
  }
}

std::vector<SaveWriter::Result> SaveWriter::take_results() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(results_, {});
}

void SaveWriter::forget_written() {
  std::lock_guard<std::mutex> lock(mutex_);
  last_written_.clear();
}

void SaveWriter::resume() {
  std::lock_guard<std::mutex> lock(mutex_);
  lock_lost_ = false;
}

void SaveWriter::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, with nothing left
    Job job = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    const bool dropped = lock_lost_;
    lock.unlock();
    // Once the lock is gone another game may be saving here: write nothing.
    Result result = dropped ? Result{} : perform(job);
    lock.lock();
    busy_ = false;
    if (!dropped) {
      if (result.lock_lost) lock_lost_ = true;
      results_.push_back(std::move(result));
    }
    if (queue_.empty()) idle_.notify_all();
  }
}

SaveWriter::Result SaveWriter::perform(Job& job) {
  if (!job.task) return write_record_now(job);
  Result result;
  result.name = job.name;
  result.status = job.task();
  return result;
}

SaveWriter::Result SaveWriter::write_record_now(const Job& job) {
  Result result;
  result.name = job.name;
  // last_written_ is the writer's own between drains (forget_written runs
  // only while drained), so it is read here without the lock.
  const auto last = last_written_.find(job.name);
  if (last != last_written_.end() && last->second == job.bytes) {
    result.skipped = true;
    return result;
  }
  // A name this writer has not written yet may be new in the directory: its
  // rename is flushed at once, or a power cut could lose the file outright.
  // Later records replace a name already on disk; a power cut before the
  // next drain brings back the previous record, whole.
  const bool known_name = last != last_written_.end();
  os::FileStore::ReplaceSteps steps;
  steps.flush_directory = !known_name;
  steps.before_rename = [this, &result] {
    const os::FileStatus held = os::files().check_lock(lock_name_);
    result.lock_lost = !held.ok();
    return held;
  };
  result.status = os::files().replace(job.name, job.bytes, steps);
  if (result.status.ok()) {
    last_written_[job.name] = job.bytes;
    if (known_name) {
      std::lock_guard<std::mutex> lock(mutex_);
      renamed_since_sync_ = job.name;
    }
  } else {
    // What the file holds after a power cut is not known: write the next one.
    last_written_.erase(job.name);
  }
  return result;
}
