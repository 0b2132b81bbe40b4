#pragma once
// The process-wide history of the game table: the writer of the data
// directory's history file (over the profile's file store, under its lock)
// and the recorder the table's flow gives every hand to. Reports go to
// standard error and a toast. It lives as long as the process.
#include "flow/HandRecorder.h"

HandRecorder& table_recorder();
// Shown once when the history file has damage, cannot be used or a hand could
// not be recorded.
inline constexpr const char* kHistoryProblemToast = "패 기록 파일에 문제가 있어\n일부 기록을 건너뜁니다.";
