// Host calls kept on the frame thread: run at once there, queued from any
// other thread and run in arrival order at the frame thread's next frame.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/bridge/FrameThreadCalls.h"

namespace {

using bridge::FrameThreadCalls;

void on_other_thread(const std::function<void()>& body) { std::thread(body).join(); }

TEST(FrameThreadCalls, RunsAtOnceOnTheFrameThreadAndQueuesFromAnyOther) {
  FrameThreadCalls calls;
  std::vector<int> ran;
  calls.run_or_queue([&] { ran.push_back(1); });  // no frame thread yet: queued
  calls.claim();
  EXPECT_TRUE(calls.on_frame_thread());
  calls.run_or_queue([&] { ran.push_back(2); });
  EXPECT_EQ(ran, std::vector<int>({2}));

  on_other_thread([&] {
    EXPECT_FALSE(calls.on_frame_thread());
    calls.run_or_queue([&] { ran.push_back(3); });
    calls.run_or_queue([&] { ran.push_back(4); });
    calls.run_queued();  // not the frame thread: runs nothing
  });
  EXPECT_EQ(ran, std::vector<int>({2}));
  EXPECT_EQ(calls.queued(), 3u);

  calls.run_queued();
  EXPECT_EQ(ran, std::vector<int>({2, 1, 3, 4}));
  EXPECT_EQ(calls.queued(), 0u);
}

TEST(FrameThreadCalls, TheLastClaimDecidesAndAQueuedCallThatCallsInRunsItAtOnce) {
  FrameThreadCalls calls;
  std::vector<int> ran;
  calls.claim();
  on_other_thread([&] { calls.claim(); });  // another thread runs the frames now
  EXPECT_FALSE(calls.on_frame_thread());
  calls.run_or_queue([&] {
    ran.push_back(1);
    calls.run_or_queue([&] { ran.push_back(2); });
  });
  EXPECT_TRUE(ran.empty());
  calls.claim();
  calls.run_queued();
  EXPECT_EQ(ran, std::vector<int>({1, 2}));
  EXPECT_EQ(calls.queued(), 0u);
}

TEST(FrameThreadCalls, EveryCallFromASecondThreadRunsOnceOnTheFrameThread) {
  FrameThreadCalls calls;
  calls.claim();
  const std::thread::id frame_thread = std::this_thread::get_id();
  constexpr int kCalls = 20000;
  int count = 0;  // touched on the frame thread only
  bool all_on_frame_thread = true;
  std::thread caller([&] {
    for (int i = 0; i < kCalls; ++i) {
      calls.run_or_queue([&] {
        ++count;
        all_on_frame_thread = all_on_frame_thread && std::this_thread::get_id() == frame_thread;
      });
    }
  });
  while (count < kCalls) calls.run_queued();
  caller.join();
  calls.run_queued();
  EXPECT_EQ(count, kCalls);
  EXPECT_TRUE(all_on_frame_thread);
}

}  // namespace
