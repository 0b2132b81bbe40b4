#pragma once
// Small static services: whole-file reads and atomic writes in the writable
// directory, money text with Korean unit words, and local calendar days.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

#include "platform/os/Files.h"

class RvUtil {
 public:
  RvUtil() = delete;

  // Reads the whole named file from the writable directory into a buffer
  // allocated with new[] that the caller releases with delete[]. When the file
  // cannot be opened the buffer is null and the size 0. Nothing is done when
  // either out argument is null. With `status`, why the read failed (a
  // missing file is Open with ENOENT).
  static void LoadFile(const char* file_name, unsigned char** out_buffer, size_t* out_size,
                       os::FileStatus* status = nullptr);

  // Replaces the named file in the writable directory with `length` bytes of
  // `data`, atomically (a crash leaves the old file or the new one). True only
  // when every byte reached the disk; false without touching the file when
  // the data is null or the length is 0. With `status`, which step failed and
  // why.
  static bool SaveFile(const char* file_name, const unsigned char* data, size_t length,
                       os::FileStatus* status = nullptr);

  // Money text: the decimal digits with a Korean unit word after every group
  // of four ("만", "억", "조", "경", ...), groups of four zeros left out, the
  // text cut after `group_limit` unit words (0 or less: no limit) and "냥"
  // appended when `with_suffix` is set. The game always passes mode 1, group
  // limit 2, suffix on and language 1; every mode and language give this form.
  static std::string SetDigitNumText(int64_t value, int mode, int group_limit, bool with_suffix,
                                     int language);

  // The broken-down local calendar time of a moment (seconds since the epoch).
  static std::tm LocalTimeT(int64_t time);

  // Today's local date compared with the date of a stored moment t: 1 when
  // today is the day after t's day, 0 on the same day, otherwise 2 when now
  // is later than t and -1 when it is not (the clock was set back).
  static int getDailyChk(int64_t time);
};
