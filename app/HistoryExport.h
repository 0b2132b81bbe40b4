#pragma once
// ambrell --export-history FILE [--data-dir DIR]: the data directory's hand
// history written to FILE as JSON lines, one hand a line (the fields are
// those of history/HistoryJson.h, listed in the README), for reading or for
// `ambrell-sim --verify FILE`.
#include <ostream>
#include <string>
#include <vector>

#include "history/HandRecord.h"

// 0 once FILE is written (a directory without a history gives an empty
// file), 1 when the history or FILE cannot be used.
int ExportHistory(const std::string& data_dir, const std::string& file);

// The export's lines of `records`, in their order, each with its line break.
void WriteHistoryLines(std::ostream& out, const std::vector<history::HandRecord>& records);
