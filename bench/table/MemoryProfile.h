#pragma once
// The profile a table benchmark plays on: a fresh profile whose files stay
// in memory, the host calls recorded instead of made and the calendar fixed;
// all put back when it goes.
#include <optional>

#include "platform/bridge/HostBridge.h"
#include "platform/bridge/RecordingHost.h"
#include "platform/os/Clock.h"
#include "platform/os/MemoryFileStore.h"
#include "profile/AppManager.h"

namespace bench {

class MemoryProfile {
 public:
  MemoryProfile() : transport_(host_) {
    os::set_files(&files_);
    os::set_fixed_calendar_seconds(1767225600);
    AppManager* profile = AppManager::GetInstance();
    profile->Reset();
    profile->Load();
    profile->LoadByte();
  }
  ~MemoryProfile() {
    os::set_fixed_calendar_seconds(std::nullopt);
    os::set_files(nullptr);
  }
  MemoryProfile(const MemoryProfile&) = delete;
  MemoryProfile& operator=(const MemoryProfile&) = delete;

  AppManager& profile() { return *AppManager::GetInstance(); }

 private:
  os::MemoryFileStore files_;
  bridge::RecordingHost host_;
  bridge::ScopedTransport transport_;
};

}  // namespace bench
