#pragma once
// The process-wide history of the game table: the writer of the data
// directory's history file (over the profile's file store, under its lock)
// and the recorder the table's flow gives every hand to. Reports go to
// standard error and a toast. It lives as long as the process.
#include <vector>

#include "flow/HandRecorder.h"
#include "history/HandRecord.h"

HandRecorder& table_recorder();
// The hands of the table's history file, oldest first, as the file holds them
// once every write handed off is on disk; damaged records are left out (the
// recorder reports them) and a file that is not a history of this format
// reads as none. Only reads: nothing is written, renamed or reported.
std::vector<history::HandRecord> read_table_history();
// Shown once when the history file has damage, cannot be used or a hand could
// not be recorded.
inline constexpr const char* kHistoryProblemToast = "패 기록 파일에 문제가 있어\n일부 기록을 건너뜁니다.";
