#pragma once
// Keeps the host's callbacks on the thread that runs the frames. The host is
// asked to call on that thread; a callback that arrives on another one is not
// run there (the scene and the profile are not guarded), but queued under a
// small lock and run on the frame thread at the start of its next frame.
// Calls on the frame thread run at once, as they always have.
//
// The frame thread is whichever thread last claimed it: the one that loads
// the native side, until the thread that starts the frames claims it.
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace bridge {

class FrameThreadCalls {
 public:
  using Call = std::function<void()>;

  // The one instance of the process.
  static FrameThreadCalls& instance();

  // The calling thread runs the frames from now on.
  void claim();
  // True on the thread that claimed the frames last (false before any claim).
  bool on_frame_thread() const;

  // Runs `call` now on the frame thread; on any other thread (or before a
  // claim) it is queued for the next run_queued.
  void run_or_queue(Call call);
  // On the frame thread: runs the queued calls in the order they arrived
  // (a host call one of them makes runs at once, on the frame thread).
  // Elsewhere it runs nothing.
  void run_queued();
  // The number of calls waiting.
  size_t queued() const;

 private:
  mutable std::mutex lock_;
  std::thread::id frame_thread_;
  std::vector<Call> queue_;
};

}  // namespace bridge
