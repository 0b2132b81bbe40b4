/*
 * Reads and writes whole files through the os::files() store, turns money into Korean text and
 * compares local calendar days. LoadFile presets its out arguments and hands the work to
 * LoadWholeFile, which sets them only on success, so a failed read ends with a null buffer and
 * size 0. Outcomes travel as os::FileStatus values, which a caller may ignore by passing no status
 * pointer. The functions keep no state of their own between calls.
 */
#include "services/RvUtil.h"

#include <cerrno>
#include <cstdio>
#include <limits>
#include <new>
#include <span>

#include "platform/os/Clock.h"
#include "platform/os/Files.h"

namespace {

// Unit words by index; index k stands for 10^(4k). Index 0 is never used.
constexpr const char* kUnitWords[] = {"천", "만", "억", "조", "경", "해", "자",
                                      "양", "구", "간", "정", "재", "극"};
constexpr int kUnitWordCount = static_cast<int>(sizeof(kUnitWords) / sizeof(kUnitWords[0]));
constexpr const char* kMoneySuffix = "냥";
constexpr int64_t kSecondsPerDay = 86400;

bool same_date(const os::LocalDate& a, const os::LocalDate& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

// Reads the whole regular file into a new[] buffer.
os::FileStatus LoadWholeFile(const char* file_name, unsigned char** out_buffer, size_t* out_size) {
  os::FileStore& store = os::files();
  const os::FileInfo info = store.stat(file_name);
  if (info.kind == os::FileKind::Missing) return os::FileStatus::failed(os::FileStep::Open, ENOENT);
  if (info.kind == os::FileKind::Inaccessible) return os::FileStatus::failed(os::FileStep::Open, info.error);
  if (info.kind != os::FileKind::Regular) {
    return os::FileStatus::failed(os::FileStep::Open, info.kind == os::FileKind::Directory ? EISDIR : EINVAL);
  }
  // One spare byte keeps a zero-length file distinct from a missing one and
  // lets a file that grew since stat() be noticed as such.
  const size_t capacity = static_cast<size_t>(info.size) + 1;
  unsigned char* buffer = new (std::nothrow) unsigned char[capacity];
  // The nothrow form of new yields null instead of throwing, so a lack of memory reaches the
  // caller as a failed Read with ENOMEM.
  if (buffer == nullptr) return os::FileStatus::failed(os::FileStep::Read, ENOMEM);
  size_t got = 0;
  const os::FileStatus status = store.read(file_name, std::span<uint8_t>(buffer, capacity), got);
  if (!status.ok()) {
    // The out arguments are not set yet, so nothing else holds the buffer and it must be released
    // here.
    delete[] buffer;
    return status;
  }
  *out_buffer = buffer;
  *out_size = got;
  return status;
}

}  // namespace

void RvUtil::LoadFile(const char* file_name, unsigned char** out_buffer, size_t* out_size,
                      os::FileStatus* status) {
  if (out_buffer == nullptr || out_size == nullptr) return;
  *out_buffer = nullptr;
  *out_size = 0;
  // This result stands when file_name is null.
  os::FileStatus result = os::FileStatus::failed(os::FileStep::Open, EINVAL);
  if (file_name != nullptr) result = LoadWholeFile(file_name, out_buffer, out_size);
  if (status != nullptr) *status = result;
}

bool RvUtil::SaveFile(const char* file_name, const unsigned char* data, size_t length, os::FileStatus* status) {
  os::FileStatus result = os::FileStatus::failed(os::FileStep::Write, EINVAL);
  if (file_name != nullptr && data != nullptr && length != 0) {
    result = os::files().write_atomic(file_name, std::span<const uint8_t>(data, length));
  }
  if (status != nullptr) *status = result;
  return result.ok();
}

// Walks the digits from the left; a unit word follows a digit when the count of digits still to
// come is a multiple of four. With limit 2 and the suffix, 100056789 gives "1억5만냥": the last four
// digits are cut, not rounded.
std::string RvUtil::SetDigitNumText(int64_t value, int /*mode*/, int group_limit, bool with_suffix,
                                    int /*language*/) {
  char digits[32];
  const int length = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(value));
  std::string text;
  // Starts true so that the value 0 keeps its one digit.
  bool in_group = true;
  int words = 0;
  for (int i = 0; i < length; ++i) {
    const int remaining = length - 1 - i;  // digits still to come after this one
    const char c = digits[i];
    // Skips the leading zeros of a later group. The continue also bypasses the unit word, so a
    // group of four zeros adds no text and does not count towards group_limit.
    if (c == '0' && !in_group) continue;
    in_group = true;
    text += c;
    if (remaining > 0 && remaining % 4 == 0) {
      const int unit = remaining / 4;
      if (unit < kUnitWordCount) text += kUnitWords[unit];
      ++words;
      if (group_limit > 0 && words >= group_limit) break;
      in_group = false;
    }
  }
  if (with_suffix) text += kMoneySuffix;
  return text;
}

std::tm RvUtil::LocalTimeT(int64_t time) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm parts{};
  localtime_r(&t, &parts);
  return parts;
}

// Compares calendar dates, not elapsed hours: a moment stored at 23:00 and checked at 01:00 the
// next day gives 1.
int RvUtil::getDailyChk(int64_t time) {
  const int64_t now = os::calendar_seconds();
  const os::LocalDate today = os::local_date(now);
  // A stored moment on the last day the seconds can count has no next day.
  const bool has_next_day = time <= std::numeric_limits<int64_t>::max() - kSecondsPerDay;
  if (has_next_day && same_date(today, os::local_date(time + kSecondsPerDay))) return 1;
  if (same_date(today, os::local_date(time))) return 0;
  return now > time ? 2 : -1;
}
