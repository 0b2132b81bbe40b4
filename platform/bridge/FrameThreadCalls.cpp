/*
 * Compares the caller's thread id with the claimed one under a mutex: a match runs the callback at
 * once, a mismatch stores it until the claiming thread drains the queue.
 */
#include "platform/bridge/FrameThreadCalls.h"

#include <utility>

namespace bridge {

FrameThreadCalls& FrameThreadCalls::instance() {
  static FrameThreadCalls calls;
  return calls;
}

void FrameThreadCalls::claim() {
  std::lock_guard<std::mutex> hold(lock_);
  frame_thread_ = std::this_thread::get_id();
}

bool FrameThreadCalls::on_frame_thread() const {
  std::lock_guard<std::mutex> hold(lock_);
  return frame_thread_ == std::this_thread::get_id();
}

void FrameThreadCalls::run_or_queue(Call call) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    // Before any claim the id is default-constructed and equals no running thread's.
    if (frame_thread_ != std::this_thread::get_id()) {
      queue_.push_back(std::move(call));
      return;
    }
  }
  // The mutex is not recursive, so it must be released before the call re-enters this object.
  call();
}

void FrameThreadCalls::run_queued() {
  std::vector<Call> due;
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (frame_thread_ != std::this_thread::get_id()) return;
    // Leaves the queue empty, so calls queued during this batch wait for the next.
    due.swap(queue_);
  }
  // Run outside the lock: a call may queue another or claim the thread.
  for (Call& call : due) call();
}

size_t FrameThreadCalls::queued() const {
  std::lock_guard<std::mutex> hold(lock_);
  return queue_.size();
}

}  // namespace bridge
