#pragma once
// The browser build's host wiring: the page's JavaScript host answers the
// game's host calls, and its answers reach the same callbacks a Java host's
// do, once per frame.
#include "platform/bridge/WebHost.h"

// Makes `host` the process-wide transport, connects its answers to the host
// callbacks (values to the running main layer, application information to
// the profile) and delivers its queued answers at every frame.
void InstallWebHost(bridge::WebHost& host);
