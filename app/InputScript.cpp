/*
 * Reads and writes recorded input sessions as text. ReadInputScriptFile loads a regular file whole
 * and hands it to ParseInputScript, which cuts it into lines and words and picks a line's parser
 * by its first word: time, salt or else an event. One word table serves reading and writing, so
 * both agree on names and field counts. A line parser that fails gives only the reason;
 * ParseInputScript supplies the line number and ReadInputScriptFile the path. The first malformed
 * line ends the reading.
 */
#include "app/InputScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/QuotedText.h"
#include "platform/engine/DesignSize.h"
#include "platform/os/Files.h"

namespace {

// Digits kept after the point: enough that a float design coordinate reads
// back as the same float.
constexpr int kCoordinateDecimals = 6;

// The words are views into `line`, so the text behind it must outlive them. A run of blanks and
// tabs separates once: "1.5  down" gives two words.
std::vector<std::string_view> split_words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    // Blanks at the end of the line leave i and j both at its end; without this check they would
    // add an empty word.
    if (j > i) words.push_back(line.substr(i, j - i));
    i = j;
  }
  return words;
}

// An optionally signed decimal number such as "12", "-3.5" or ".25".
bool parse_number(std::string_view text, double& out) {
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  const std::size_t dot = text.find('.');
  std::string_view whole = text.substr(0, dot);
  std::string_view frac = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  // One side of the point is enough, so "5." and ".5" pass, while "", "-" and "." are refused.
  if (whole.empty() && frac.empty()) return false;
  // At most 18 digits in all: they are gathered in one 64-bit integer.
  if (whole.size() + frac.size() > 18) return false;
  // Both parts are gathered in one integer and `scale` grows tenfold for each fraction digit:
  // "-3.25" gives 325 and 100, so 3.25, negated at the end.
  uint64_t digits = 0;
  for (char c : whole) {
    if (c < '0' || c > '9') return false;
    digits = digits * 10 + static_cast<uint64_t>(c - '0');
  }
  double scale = 1;
  for (char c : frac) {
    if (c < '0' || c > '9') return false;
    digits = digits * 10 + static_cast<uint64_t>(c - '0');
    scale *= 10;
  }
  // One correctly rounded division, so a printed value reads back exactly.
  out = static_cast<double>(digits) / scale;
  if (negative) out = -out;
  return true;
}

// A time that is too late is kept apart from a malformed one, so that the message can name the
// limit.
enum class TimeWord { Ok, NotATime, PastTheLongestRecording };

// Seconds to whole milliseconds (further digits are dropped).
TimeWord parse_seconds(std::string_view text, int64_t& ms) {
  const std::size_t dot = text.find('.');
  std::string_view whole = text.substr(0, dot);
  const std::string_view frac = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  // A time needs a digit before the point and takes no sign: ".5" and "-1" are refused, "5." is
  // 5000 ms.
  if (whole.empty()) return TimeWord::NotATime;
  for (const std::string_view part : {whole, frac})
    for (const char c : part)
      if (c < '0' || c > '9') return TimeWord::NotATime;
  while (whole.size() > 1 && whole[0] == '0') whole.remove_prefix(1);
  // Six digits hold every second up to the limit and cannot overflow.
  constexpr std::size_t kLimitDigits = 6;
  // Leading zeros are gone by now, so seven digits mean at least 1000000 s, far past the limit of
  // 86400 s.
  if (whole.size() > kLimitDigits) return TimeWord::PastTheLongestRecording;
  int64_t seconds = 0;
  for (const char c : whole) seconds = seconds * 10 + (c - '0');
  int64_t milli = 0;
  // Missing places count as zeros: "12.5" gives 500 here and 12500 ms in all, "12.0349" gives 34
  // and 12034 ms.
  for (std::size_t i = 0; i < 3; ++i) milli = milli * 10 + (i < frac.size() ? frac[i] - '0' : 0);
  ms = seconds * 1000 + milli;
  // The limit itself is still allowed: 86400 passes, 86400.001 does not.
  return ms > kLongestRecordingMs ? TimeWord::PastTheLongestRecording : TimeWord::Ok;
}

// Milliseconds as the text form's seconds: "12.034".
std::string format_seconds(int64_t ms) {
  // The zero padding keeps 12034 ms from becoming "12.34". The time must not be negative, since
  // the remainder would then bring a second minus sign after the point.
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%lld.%03lld", static_cast<long long>(ms / 1000),
                static_cast<long long>(ms % 1000));
  return seconds;
}

std::string format_number(double value) {
  // Room for the longest finite float: a sign, 39 digits, the point, six decimals and the closing
  // null make 48 bytes.
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*f", kCoordinateDecimals, value);
  std::string text = buffer;
  while (!text.empty() && text.back() == '0') text.pop_back();
  // The point has stopped the removal of zeros, so "100.000000" ends as "100" and not as "1".
  if (!text.empty() && text.back() == '.') text.pop_back();
  // A tiny negative value such as -0.0000001 prints as "-0.000000" and arrives here as "-0".
  if (text == "-0") text = "0";
  return text;
}

struct Word {
  const char* name;
  plat::WindowEvent::Kind kind;
  int numbers;  // fields after the word
};

// "key back" is not in the table because its field is a name and not a number; reading and writing
// both handle it before they look here. An entry may take at most two numbers, the size of the
// array parse_event fills.
constexpr Word kWords[] = {
    {"down", plat::WindowEvent::Kind::TouchBegan, 2},   {"move", plat::WindowEvent::Kind::TouchMoved, 2},
    {"up", plat::WindowEvent::Kind::TouchEnded, 2},     {"wheel", plat::WindowEvent::Kind::Wheel, 1},
    {"background", plat::WindowEvent::Kind::Background, 0}, {"foreground", plat::WindowEvent::Kind::Foreground, 0},
};

const Word* word_of(plat::WindowEvent::Kind kind) {
  for (const Word& w : kWords)
    if (w.kind == kind) return &w;
  return nullptr;
}

// One event line; false with the reason when it is malformed.
bool parse_event(const std::vector<std::string_view>& words, InputEvent& out, std::string& reason) {
  // The caller skips lines without words, so words[0] exists.
  switch (parse_seconds(words[0], out.ms)) {
    case TimeWord::Ok:
      break;
    case TimeWord::NotATime:
      reason = QuotedText(words[0]) + " is not a time in seconds";
      return false;
    case TimeWord::PastTheLongestRecording:
      reason = "time " + QuotedText(words[0]) + " is past " + std::to_string(kLongestRecordingMs / 1000) +
               " s, the longest a recording runs (24 hours of game time)";
      return false;
  }
  if (words.size() < 2) {
    reason = "no event after the time";
    return false;
  }
  const std::string_view name = words[1];
  if (name == "key") {
    if (words.size() != 3 || words[2] != "back") {
      reason = words.size() < 3 ? "'key' needs the key name 'back'" : "unknown key " + QuotedText(words[2]);
      // In "key back now" the key is known, so the reason chosen above would blame the wrong word.
      if (words.size() > 3 && words[2] == "back") reason = "extra text after 'key back'";
      return false;
    }
    out.event.kind = plat::WindowEvent::Kind::BackKey;
    return true;
  }
  const Word* word = nullptr;
  for (const Word& w : kWords)
    if (name == w.name) word = &w;
  if (!word) {
    reason = "unknown word " + QuotedText(name);
    return false;
  }
  // The time and the event word are not counted: "1.5 down 10 20" has four words and gives 2.
  // Matching the count first also keeps the loop below inside `numbers`.
  const int given = static_cast<int>(words.size()) - 2;
  if (given != word->numbers) {
    reason = QuotedText(name) + " takes " + std::to_string(word->numbers) + " number" +
             (word->numbers == 1 ? "" : "s") + ", not " + std::to_string(given);
    return false;
  }
  double numbers[2] = {0, 0};
  for (int i = 0; i < given; ++i) {
    if (!parse_number(words[static_cast<std::size_t>(i) + 2], numbers[i])) {
      reason = QuotedText(words[static_cast<std::size_t>(i) + 2]) + " is not a number";
      return false;
    }
  }
  out.event.kind = word->kind;
  if (word->kind == plat::WindowEvent::Kind::Wheel) {
    out.event.wheel = static_cast<float>(numbers[0]);
  } else if (word->numbers == 2) {
    // Both edges belong to the surface, the same range InputRecorder clamps touches to. The check
    // comes before the narrowing to float.
    if (numbers[0] < 0 || numbers[0] > plat::kDesignWidth || numbers[1] < 0 || numbers[1] > plat::kDesignHeight) {
      // Both words read as numbers: at most 20 bytes of digits, sign and point.
      reason = "point (" + std::string(words[2]) + ", " + std::string(words[3]) + ") outside 0.." +
               std::to_string(int(plat::kDesignWidth)) + " x 0.." + std::to_string(int(plat::kDesignHeight));
      return false;
    }
    out.event.design = plat::Point{static_cast<float>(numbers[0]), static_cast<float>(numbers[1])};
  }
  return true;
}

// The "time T" line; false with the reason when T is not calendar seconds.
bool parse_time_line(const std::vector<std::string_view>& words, std::optional<int64_t>& start_time,
                     std::string& reason) {
  int64_t t = 0;
  // A missing or extra word counts as a bad number, and words[1] is read only when it exists.
  // OutOfRange therefore implies exactly two words, which the message further down relies on.
  const CalendarWord read = words.size() == 2 ? ParseCalendarSeconds(words[1], t) : CalendarWord::NotAWholeNumber;
  if (read == CalendarWord::NotAWholeNumber) {
    reason = "'time' needs the calendar seconds as one whole number";
    return false;
  }
  if (read == CalendarWord::OutOfRange) {
    reason = std::string("'time' needs calendar seconds ") + kCalendarRange + ", not " + QuotedText(words[1]);
    return false;
  }
  start_time = t;
  return true;
}

// The "salt HEX" line; false with the reason when HEX is not 32 hex digits.
bool parse_salt_line(const std::vector<std::string_view>& words, history::Salt& salt, std::string& reason) {
  // With the wrong length the loop does not run at all, so no digit pair is read past the end of
  // the word.
  const bool sized = words.size() == 2 && words[1].size() == 2 * salt.size();
  for (std::size_t i = 0; sized && i < salt.size(); ++i) {
    unsigned byte = 0;
    const char* digits = words[1].data() + 2 * i;
    const auto [end, ec] = std::from_chars(digits, digits + 2, byte, 16);
    // from_chars stops without an error at the first character that is no hex digit: "4g" reads as
    // 4 with `end` after one character, so the end has to be compared too.
    if (ec != std::errc() || end != digits + 2) break;
    salt[i] = static_cast<uint8_t>(byte);
    if (i + 1 == salt.size()) return true;
  }
  reason = "'salt' needs the hand's " + std::to_string(salt.size()) + " salt bytes as " +
           std::to_string(2 * salt.size()) + " hex digits";
  return false;
}

// "cannot read PATH (REASON)", from errno.
std::string cannot_read(const std::string& path) { return "cannot read " + path + " (" + std::strerror(errno) + ")"; }

// Reads all of `fd` into `text` when it is a regular file; false with the
// message otherwise.
bool read_regular_file(int fd, const std::string& path, std::string& text, std::string& message) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    message = cannot_read(path);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    const os::FileKind kind = S_ISDIR(st.st_mode) ? os::FileKind::Directory : os::FileKind::Special;
    message = path + " is not a regular file (it is " + os::describe(kind) + "); a recording is read from one";
    return false;
  }
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // A signal can interrupt the read before a byte arrives; that is no failure, so the read is
    // tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      message = cannot_read(path);
      return false;
    }
    // Only zero bytes mean the end of the file; a read shorter than the buffer is appended and the
    // loop goes on.
    if (got == 0) return true;
    text.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace

CalendarWord ParseCalendarSeconds(std::string_view text, int64_t& out) {
  int64_t t = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), t);
  // This comes before the overflow check because from_chars passes over all the digits even when
  // the value does not fit: a 30-digit number is OutOfRange, while "12x" and an empty text are no
  // whole number.
  if (end != text.data() + text.size() || end == text.data()) return CalendarWord::NotAWholeNumber;
  if (ec == std::errc::result_out_of_range) return CalendarWord::OutOfRange;
  if (ec != std::errc()) return CalendarWord::NotAWholeNumber;
  // from_chars accepts a minus sign, so "-5" gets this far and is out of range rather than
  // malformed.
  if (t < 0 || t > kLatestCalendarSeconds) return CalendarWord::OutOfRange;
  out = t;
  return CalendarWord::Ok;
}

bool ParseInputScript(std::string_view text, InputScript& out, InputScriptError& error) {
  out = InputScript{};
  int line_number = 0;
  bool seen_line = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // After a last line without a line break this is one past the size, which ends the loop.
    start = end + 1;
    ++line_number;
    // A file with CRLF line ends is accepted; split_words does not treat '\r' as a blank, so it
    // would stick to the last word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> words = split_words(line);
    // An empty line counts for the line number but not as the first line, so "time" may follow
    // empty lines.
    if (words.empty()) continue;
    const bool first = !seen_line;
    seen_line = true;
    error.line = line_number;
    if (words[0] == "time") {
      if (!first) {
        error.reason = "'time' belongs on the first line only";
        return false;
      }
      if (!parse_time_line(words, out.start_time, error.reason)) return false;
      continue;
    }
    if (words[0] == "salt") {
      if (!parse_salt_line(words, out.salts.emplace_back(), error.reason)) return false;
      continue;
    }
    InputEvent event;
    if (!parse_event(words, event, error.reason)) return false;
    // Equal times are allowed, as several events can be polled in one frame. The order matters to
    // InputReplayer, which looks only at the next event and would hold back an earlier one behind
    // it.
    if (!out.events.empty() && event.ms < out.events.back().ms) {
      error.reason = "time " + format_seconds(event.ms) + " goes back before " + format_seconds(out.events.back().ms) +
                     " on the line above";
      return false;
    }
    out.events.push_back(event);
  }
  // The line number was set for each line with words, so success has to clear it.
  error = InputScriptError{};
  return true;
}

std::string FormatTimeLine(int64_t start_time) { return "time " + std::to_string(start_time); }

std::string FormatSaltLine(const history::Salt& salt) {
  return "salt " + history::hex(salt);
}

std::string FormatInputEvent(int64_t ms, const plat::WindowEvent& event) {
  const std::string head = format_seconds(ms) + " ";
  if (event.kind == plat::WindowEvent::Kind::BackKey) return head + "key back";
  const Word* word = word_of(event.kind);
  // InputRecorder takes the empty text as the sign to write no line.
  if (!word) return "";
  std::string line = head + word->name;
  if (event.kind == plat::WindowEvent::Kind::Wheel) return line + " " + format_number(event.wheel);
  if (word->numbers == 2) line += " " + format_number(event.design.x) + " " + format_number(event.design.y);
  return line;
}

bool ReadInputScriptFile(const std::string& path, InputScript& out, std::string& message) {
  // Without O_NONBLOCK opening a FIFO waits for a writer; the open and the
  // fstat look at the same file, so nothing can be swapped in between.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    message = cannot_read(path);
    return false;
  }
  std::string text;
  // The message is complete when this returns, so the close that follows cannot change the errno
  // it reports.
  const bool read = read_regular_file(fd, path, text, message);
  ::close(fd);
  if (!read) return false;
  InputScriptError error;
  if (ParseInputScript(text, out, error)) return true;
  message = path + ":" + std::to_string(error.line) + ": " + error.reason;
  return false;
}
