#include "tools/ambrell-sim/VerifyRun.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "history/HistoryFile.h"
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
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

int unreadable(const std::string& path, const char* why) {
  std::fprintf(stderr, "ambrell-sim: %s: %s\n", path.c_str(), why);
  return kExitUnreadable;
}

}  // namespace

int run_verify(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!read_whole(path, bytes)) return unreadable(path, "cannot be read");
  history::ParsedHistory parsed = history::parse_history(bytes);
  switch (parsed.header) {
    case history::ParsedHistory::Header::Ok: break;
    case history::ParsedHistory::Header::Empty: return unreadable(path, "empty");
    case history::ParsedHistory::Header::OtherVersion: return unreadable(path, "a history of another format version");
    case history::ParsedHistory::Header::NotHistory: return unreadable(path, "not a history file");
  }
  int ok = 0, failed = 0, unknown = 0;
  if (parsed.damaged_frames > 0) {
    std::printf("{\"frame_at\":%zu,\"ok\":false,\"check\":\"frame\",\"reason\":\"%d damaged frame(s) skipped\"}\n",
                parsed.first_damage, parsed.damaged_frames);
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
  return failed > 0 || parsed.damaged_frames > 0 ? kExitSomeFailed : kExitAllVerified;
}

}  // namespace sim
