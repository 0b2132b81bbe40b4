/*
 * Takes the whole queue in one swap before any receiver runs, so a receiver may queue further
 * answers without disturbing the loop over this batch.
 */
#include "platform/bridge/HostAnswers.h"

namespace bridge {

void HostAnswers::deliver(const std::function<void(int32_t)>& value,
                          const std::function<void(const AppInfo&)>& app_info) {
  std::vector<std::variant<int32_t, AppInfo>> answers;
  answers.swap(pending_);
  for (const auto& a : answers) {
    if (const auto* v = std::get_if<int32_t>(&a)) {
      if (value) value(*v);
    } else if (app_info) {
      app_info(std::get<AppInfo>(a));
    }
  }
}

}  // namespace bridge
