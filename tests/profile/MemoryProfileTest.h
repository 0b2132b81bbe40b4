#pragma once
// A test on a fresh profile whose files live in memory, on a calendar fixed
// at noon of the first day of 2026; both are put back after the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/os/Clock.h"
#include "platform/os/MemoryFileStore.h"
#include "profile/AppManager.h"

class MemoryProfileTest : public ::testing::Test {
 protected:
  static constexpr int64_t kNoon = 1767268800;  // 2026-01-01 12:00:00 UTC

  void SetUp() override {
    os::set_files(&store);
    os::set_fixed_calendar_seconds(kNoon);
    app = AppManager::GetInstance();
    app->Reset();
  }
  void TearDown() override {
    app->Reset();
    os::set_files(nullptr);
    os::set_fixed_calendar_seconds(std::nullopt);
  }

  os::MemoryFileStore store;
  AppManager* app = nullptr;
};
