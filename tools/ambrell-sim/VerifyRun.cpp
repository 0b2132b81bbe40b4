/*
 * Loads a whole history into memory, brings either of its two forms to one ParsedHistory, and has
 * each record judged by the verifier. The first byte picks the form: an opening brace means JSON
 * lines, anything else goes to the binary parser. Damage is counted during parsing and does not
 * stop it, so the intact records are still checked. Verdicts and the closing summary go to
 * standard output, while a file that cannot be read as a history gets one line on standard error
 * and its own exit code.
 */
#include "tools/ambrell-sim/VerifyRun.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "history/HistoryFile.h"
#include "history/HistoryJson.h"
#include "history/Verifier.h"

namespace sim {

namespace {

constexpr int kExitAllVerified = 0;
constexpr int kExitSomeFailed = 1;
constexpr int kExitUnreadable = 2;

// The text as a JSON string (the reasons are plain ASCII, but quotes and
// backslashes are escaped all the same).
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The "ok" field has three values: true, false for a failed check, and null when the verdict is
// Unknown; the last two also carry the check and the reason.
void print_verdict(uint32_t hand, const history::Verdict& verdict) {
  using Result = history::Verdict::Result;
  if (verdict.result == Result::Ok) {
    std::printf("{\"hand\":%u,\"ok\":true}\n", hand);
    return;
  }
  std::printf("{\"hand\":%u,\"ok\":%s,\"check\":%s,\"reason\":%s}\n", hand,
              verdict.result == Result::Failed ? "false" : "null", quoted(verdict.check).c_str(),
              quoted(verdict.reason).c_str());
}

bool read_whole(const std::string& path, std::vector<uint8_t>& bytes) {
  std::error_code ec;
  // With the error code passed in, a missing path gives false here instead of an exception.
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

int unreadable(const std::string& path, const char* why) {
  std::fprintf(stderr, "ambrell-sim: %s: %s\n", path.c_str(), why);
  return kExitUnreadable;
}

// The exported form: a record a line. A line that is not a record is
// reported like a damaged frame.
history::ParsedHistory parse_json_lines(const std::vector<uint8_t>& bytes) {
  history::ParsedHistory parsed;
  parsed.header = history::ParsedHistory::Header::Ok;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  size_t at = 0;
  // Empty rows are skipped but still counted, so the number kept for the first damage matches the
  // line in the file.
  for (size_t line = 1; at < text.size(); ++line) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view row = text.substr(at, end - at);
    if (!row.empty()) {
      std::optional<history::HandRecord> record = history::from_json_line(row);
      if (record) {
        parsed.records.push_back(std::move(*record));
      } else if (parsed.damaged_frames++ == 0) {
        parsed.first_damage = line;
      }
    }
    // A last row without a newline has end at text.size(), so this step moves past the end and the
    // loop stops.
    at = end + 1;
  }
  return parsed;
}

bool looks_like_json_lines(const std::vector<uint8_t>& bytes) { return !bytes.empty() && bytes[0] == '{'; }

}  // namespace

int run_verify(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!read_whole(path, bytes)) return unreadable(path, "not a regular file that can be read");
  const bool json = looks_like_json_lines(bytes);
  history::ParsedHistory parsed = json ? parse_json_lines(bytes) : history::parse_history(bytes);
  // parse_json_lines sets the header to Ok itself, so the refusals below concern the binary form
  // only.
  switch (parsed.header) {
    case history::ParsedHistory::Header::Ok: break;
    case history::ParsedHistory::Header::Empty: return unreadable(path, "empty");
    case history::ParsedHistory::Header::OtherVersion: return unreadable(path, "a history of another format version");
    case history::ParsedHistory::Header::NotHistory: return unreadable(path, "not a history file");
  }
  int ok = 0, failed = 0, unknown = 0;
  if (parsed.damaged_frames > 0) {
    std::printf("{\"%s\":%zu,\"ok\":false,\"check\":\"frame\",\"reason\":\"%d damaged %s skipped\"}\n",
                json ? "line" : "frame_at", parsed.first_damage, parsed.damaged_frames,
                json ? "line(s)" : "frame(s)");
  }
  for (const history::HandRecord& record : parsed.records) {
    const history::Verdict verdict = history::verify_hand(record);
    print_verdict(record.hand_number, verdict);
    ok += verdict.result == history::Verdict::Result::Ok;
    failed += verdict.result == history::Verdict::Result::Failed;
    unknown += verdict.result == history::Verdict::Result::Unknown;
  }
  std::printf("{\"hands\":%zu,\"verified\":%d,\"failed\":%d,\"unknown\":%d,\"damaged_frames\":%d}\n",
              parsed.records.size(), ok, failed, unknown, parsed.damaged_frames);
  // Hands with an Unknown verdict appear in the summary but do not change the exit code.
  return failed > 0 || parsed.damaged_frames > 0 ? kExitSomeFailed : kExitAllVerified;
}

}  // namespace sim
