#pragma once
// The native start hook: runs once when the host loads the native side,
// before anything else. Writes the one start-up log line and creates the
// single GameApplication.
class GameApplication;

GameApplication* NativeStartHook();

// The start-up log line (without the line end).
const char* StartLogLine();
