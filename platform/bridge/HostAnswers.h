#pragma once
// Answers a host has queued for the game (host values and the application
// information), handed over in one batch per frame so an answer arrives on
// the frame after its call, never inside it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace bridge {

// What the host delivers through its application-information callback: six
// texts and two integers.
struct AppInfo {
  std::array<std::string, 6> texts;
  int32_t value1 = 0;
  int32_t value2 = 0;

  bool operator==(const AppInfo&) const = default;
};

class HostAnswers {
 public:
  void queue(int32_t value) { pending_.emplace_back(value); }
  void queue(AppInfo info) { pending_.emplace_back(std::move(info)); }
  bool empty() const { return pending_.empty(); }

  // Hands the queued answers over, oldest first; answers queued meanwhile
  // wait for the next call. An answer whose receiver is not set is dropped.
  void deliver(const std::function<void(int32_t)>& value, const std::function<void(const AppInfo&)>& app_info);

 private:
  std::vector<std::variant<int32_t, AppInfo>> pending_;
};

}  // namespace bridge
