#pragma once
// The native start hook: runs once when the host loads the native side,
// before anything else. Writes the one start-up log line and creates the
// single GameApplication; a later call returns that one and writes nothing.
class GameApplication;

GameApplication* NativeStartHook();

// The start-up log line (without the line end).
const char* StartLogLine();
