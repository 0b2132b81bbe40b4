#pragma once
// The host of the browser build: the game's host calls go to the page's
// JavaScript host (web/host.js, the object `AmbrellHost`), which answers them
// the way the desktop host does: adverts and the reward video end at once
// with host value 0, the application information carries the build's
// version, toasts are shown over the canvas, pages and leaderboards as
// toasts. Values and the application information the page sends back are
// queued and handed to the hooks by deliver_pending(), which the shell calls
// once per frame, so an answer arrives on the frame after its call.
#include <cstdint>
#include <string>

#include "platform/bridge/DesktopHost.h"
#include "platform/bridge/HostBridge.h"

namespace bridge {

class WebHost final : public Transport {
 public:
  // The one instance the page's answers reach (nullptr while there is none).
  WebHost();
  ~WebHost() override;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;
  static WebHost* current();

  // Uses the hooks' send_int_value and app_info (toasts and the log are the
  // page's own).
  void set_hooks(DesktopHostHooks hooks) { hooks_ = std::move(hooks); }

  // Calls the page's host method; nullopt when the page has no such method
  // (class, name and signature must all match) or the arguments do not fit.
  std::optional<HostValue> call_static(std::string_view class_path, std::string_view name,
                                       std::string_view signature, std::span<const HostValue> args) override;

  // Queued by the page's answers.
  void queue_value(int32_t value) { pending_.queue(value); }
  void queue_app_info(AppInfo info) { pending_.queue(std::move(info)); }

  // Hands the queued answers to the hooks, oldest first; answers queued while
  // they are delivered wait for the next call.
  void deliver_pending() { pending_.deliver(hooks_.send_int_value, hooks_.app_info); }

 private:
  DesktopHostHooks hooks_;
  HostAnswers pending_;
};

}  // namespace bridge
