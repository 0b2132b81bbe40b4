#include "flow/TableHistory.h"

#include <cstdio>

#include "history/HandJournal.h"
#include "history/HistoryFile.h"
#include "history/HistoryFiles.h"
#include "history/HistoryWriter.h"
#include "profile/AppManager.h"
#include "profile/ProfileStore.h"
#include "services/PPlatformAddon.h"

namespace {

// The history's files as the table writes them: while the profile's saves go
// to the writer thread, so do the history's (in the order they were handed
// off, after the saves before them), and every read first waits for what
// was handed off. With saves in place everything is written in place.
class TableHistoryFiles final : public history::HistoryFiles {
 public:
  os::FileInfo stat(const std::string& name) override {
    finish_writes();
    return files_.stat(name);
  }
  os::FileStatus read_all(const std::string& name, std::vector<uint8_t>& out) override {
    finish_writes();
    return files_.read_all(name, out);
  }
  os::FileStatus replace(const std::string& name, std::span<const uint8_t> data) override {
    std::vector<uint8_t> bytes(data.begin(), data.end());
    auto write = [this, name, bytes = std::move(bytes)] { return files_.replace(name, bytes); };
    if (AppManager::GetInstance()->QueueFileTask(name, write)) return {};
    return write();
  }
  // The whole image goes with the task: when the file turns out not to be
  // the image's first bytes (an earlier write failed on the writer thread),
  // the append replaces it with the image.
  os::FileStatus append(const std::string& name, std::span<const uint8_t> image, size_t from) override {
    std::vector<uint8_t> bytes(image.begin(), image.end());
    auto write = [this, name, from, bytes = std::move(bytes)] { return files_.append(name, bytes, from); };
    if (AppManager::GetInstance()->QueueFileTask(name, write)) return {};
    return write();
  }
  os::FileStatus rename(const std::string& name, const std::string& new_name) override {
    finish_writes();
    return files_.rename(name, new_name);
  }
  void remove_temporaries(const std::string& name) override {
    finish_writes();
    files_.remove_temporaries(name);
  }
  std::string path(const std::string& name) const override { return files_.path(name); }

 private:
  static void finish_writes() { AppManager::GetInstance()->FinishSaves(); }

  history::StoreHistoryFiles files_{kProfileLockFile};
};

void report_history_problem(const std::string& report) {
  std::fprintf(stderr, "ambrell: %s\n", report.c_str());
  PPlatformAddon::ShowToast(kHistoryProblemToast);
}

TableHistoryFiles& table_history_files() {
  static TableHistoryFiles files;
  return files;
}

}  // namespace

HandRecorder& table_recorder() {
  static TableHistoryFiles& files = table_history_files();
  static history::HistoryWriter writer = [] {
    history::HistoryWriter w(files);
    w.set_reporter(&report_history_problem);
    return w;
  }();
  static history::HandJournal journal(files);
  static HandRecorder recorder(writer, journal);
  return recorder;
}

std::vector<history::HandRecord> read_table_history() {
  TableHistoryFiles& files = table_history_files();
  if (files.stat(history::kHistoryFile).kind != os::FileKind::Regular) return {};
  std::vector<uint8_t> bytes;
  if (!files.read_all(history::kHistoryFile, bytes).ok()) return {};
  history::ParsedHistory parsed = history::parse_history(bytes);
  if (parsed.header != history::ParsedHistory::Header::Ok) return {};
  return std::move(parsed.records);
}
