/*
 * Wires the desktop host to the callbacks that receive host values. Installing fills the hooks,
 * makes the host the transport and schedules a per-frame task that delivers queued answers and
 * then shows a pending toast. Uninstalling removes that task before clearing the transport.
 */
#include "app/DesktopShell.h"

#include "platform/engine/Director.h"
#include "shell/DesktopToast.h"
#include "shell/HostCallbacks.h"

namespace {

constexpr const char* kDeliverKey = "desktop-host";

}  // namespace

bridge::DesktopHostHooks HostCallbackHooks() {
  bridge::DesktopHostHooks hooks;
  hooks.send_int_value = [](int32_t value) { HostCallbacks::OnSendIntValue(value); };
  hooks.app_info = [](const bridge::AppInfo& info) {
    std::string texts[6];
    for (int i = 0; i < 6; ++i) texts[i] = info.texts[static_cast<size_t>(i)];
    HostCallbacks::OnCallAppInfo(texts, info.value1, info.value2);
  };
  return hooks;
}

void InstallDesktopHost(bridge::DesktopHost& host, std::function<void(const std::string&)> log) {
  bridge::DesktopHostHooks hooks = HostCallbackHooks();
  hooks.show_toast = [](const std::string& text) { ShowDesktopToast(text); };
  hooks.log = std::move(log);
  host.set_hooks(std::move(hooks));
  bridge::set_transport(&host);
  // The task holds the host by reference, so the host must live until UninstallDesktopHost() has
  // unscheduled it under the same key.
  plat::Director::instance().schedule(kDeliverKey, [&host](float) {
    host.deliver_pending();
    ShowPendingDesktopToast();
  });
}

void UninstallDesktopHost() {
  plat::Director::instance().unschedule(kDeliverKey);
  bridge::set_transport(nullptr);
}
