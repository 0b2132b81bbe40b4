#pragma once
// The desktop build's host: the desktop host answers the game's host calls
// itself and hands its answers, once per frame, to the same callbacks a Java
// host reaches through the native entry points.
#include <functional>
#include <string>

#include "platform/bridge/DesktopHost.h"

// Hooks that hand a host's values to the running main layer and its
// application information to the profile (the paths the Java host's
// callbacks take); toasts and the log are left to the caller.
bridge::DesktopHostHooks HostCallbackHooks();

// Makes `host` the process-wide transport, connects its answers to the host
// callbacks (values to the running main layer, application information to
// the profile, toasts over the game, log lines to `log`) and delivers its
// queued answers at every frame.
void InstallDesktopHost(bridge::DesktopHost& host, std::function<void(const std::string&)> log);

// Undoes InstallDesktopHost (the transport goes back to none).
void UninstallDesktopHost();
