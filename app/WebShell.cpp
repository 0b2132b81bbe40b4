/*
 * Routes game calls out through the transport and the page's answers back through the hooks.
 */
#include "app/WebShell.h"

#include "app/DesktopShell.h"
#include "platform/engine/Director.h"

namespace {

constexpr const char* kDeliverKey = "web-host";

}  // namespace

void InstallWebHost(bridge::WebHost& host) {
  host.set_hooks(HostCallbackHooks());
  bridge::set_transport(&host);
  // Captured by reference: `host` must outlive this schedule.
  plat::Director::instance().schedule(kDeliverKey, [&host](float) { host.deliver_pending(); });
}
