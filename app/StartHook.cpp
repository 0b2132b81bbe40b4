#include "app/StartHook.h"

#include <cstdio>

#include "app/GameApplication.h"

#if defined(__ANDROID__)
#include <android/log.h>
#endif

#ifndef AMBRELL_VERSION
#define AMBRELL_VERSION "0"
#endif

const char* StartLogLine() { return "Ambrell " AMBRELL_VERSION ": native side loaded, starting the application"; }

GameApplication* NativeStartHook() {
  // Reached again, it returns the one application and writes no second line.
  if (GameApplication* existing = GameApplication::GetInstance()) return existing;
#if defined(__ANDROID__)
  __android_log_write(ANDROID_LOG_DEBUG, "main", StartLogLine());
#else
  std::fputs(StartLogLine(), stderr);
  std::fputc('\n', stderr);
#endif
  GameApplication::install_game_table();
  // Lives until the process ends.
  return new GameApplication();
}
