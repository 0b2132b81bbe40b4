/*
 * Turns a data directory's stored hands into a text file with one JSON line a hand. The history is
 * read and parsed completely before the output file is opened, so a refused history leaves an
 * earlier export as it was. A refusal is told on standard error and ends in result 1, while
 * damaged records are only reported and the readable ones still exported.
 */
#include "app/HistoryExport.h"

#include <cstdio>
#include <fstream>

#include "history/HistoryFile.h"
#include "history/HistoryFiles.h"
#include "history/HistoryJson.h"
#include "platform/os/Files.h"
#include "profile/ProfileStore.h"

namespace {

constexpr int kExported = 0;
constexpr int kNotExported = 1;

int refuse(const std::string& what, const std::string& why) {
  std::fprintf(stderr, "ambrell: %s: %s\n", what.c_str(), why.c_str());
  return kNotExported;
}

}  // namespace

void WriteHistoryLines(std::ostream& out, const std::vector<history::HandRecord>& records) {
  for (const history::HandRecord& record : records) out << history::to_json_line(record) << '\n';
}

int ExportHistory(const std::string& data_dir, const std::string& file) {
  os::set_writable_dir(data_dir);
  // Read only: the file is replaced atomically by a game that plays on the
  // directory, so a read sees a whole history, and nothing here writes.
  history::StoreHistoryFiles files(kProfileLockFile);
  const std::string path = files.path(history::kHistoryFile);
  std::vector<uint8_t> bytes;
  const os::FileInfo info = files.stat(history::kHistoryFile);
  // A missing file is no refusal: `bytes` stays empty and goes to the parser.
  if (info.kind == os::FileKind::Regular) {
    const os::FileStatus status = files.read_all(history::kHistoryFile, bytes);
    if (!status.ok()) return refuse(path, os::describe(status));
  } else if (info.kind != os::FileKind::Missing) {
    return refuse(path, std::string("it is ") + os::describe(info.kind) + ", not a history file");
  }
  const history::ParsedHistory parsed = history::parse_history(bytes);
  if (parsed.header == history::ParsedHistory::Header::OtherVersion ||
      parsed.header == history::ParsedHistory::Header::NotHistory)
    return refuse(path, "not a history of this version");
  if (parsed.damaged_frames > 0)
    std::fprintf(stderr, "ambrell: %s: %d damaged hand record(s) skipped\n", path.c_str(), parsed.damaged_frames);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return refuse(file, "cannot be written");
  WriteHistoryLines(out, parsed.records);
  // Closing writes out what the stream still buffers, so a failure that shows only then, as on a
  // full disk, is caught by the check below.
  out.close();
  if (!out) return refuse(file, "cannot be written");
  return kExported;
}
