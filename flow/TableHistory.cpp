#include "flow/TableHistory.h"

#include <cstdio>

#include "history/HandJournal.h"
#include "history/HistoryFiles.h"
#include "history/HistoryWriter.h"
#include "profile/ProfileStore.h"
#include "services/PPlatformAddon.h"

namespace {

void report_history_problem(const std::string& report) {
  std::fprintf(stderr, "ambrell: %s\n", report.c_str());
  PPlatformAddon::ShowToast(kHistoryProblemToast);
}

}  // namespace

HandRecorder& table_recorder() {
  static history::StoreHistoryFiles files(kProfileLockFile);
  static history::HistoryWriter writer = [] {
    history::HistoryWriter w(files);
    w.set_reporter(&report_history_problem);
    return w;
  }();
  static history::HandJournal journal(files);
  static HandRecorder recorder(writer, journal);
  return recorder;
}
