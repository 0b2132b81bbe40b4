#include "app/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/engine/DesignSize.h"

namespace {

// Digits kept after the point: enough that a float design coordinate reads
// back as the same float.
constexpr int kCoordinateDecimals = 6;

std::vector<std::string_view> split_words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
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
  if (whole.empty() && frac.empty()) return false;
  // At most 18 digits in all: they are gathered in one 64-bit integer.
  if (whole.size() + frac.size() > 18) return false;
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

// Seconds to whole milliseconds (further digits are dropped).
bool parse_seconds(std::string_view text, int64_t& ms) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  const std::size_t dot = text.find('.');
  std::string_view whole = text.substr(0, dot);
  std::string_view frac = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  if (whole.empty() || whole.size() > 9) return false;
  int64_t seconds = 0;
  auto [p, ec] = std::from_chars(whole.data(), whole.data() + whole.size(), seconds);
  if (ec != std::errc() || p != whole.data() + whole.size()) return false;
  int64_t milli = 0;
  for (std::size_t i = 0; i < frac.size(); ++i) {
    if (frac[i] < '0' || frac[i] > '9') return false;
    if (i < 3) milli = milli * 10 + (frac[i] - '0');
  }
  for (std::size_t i = frac.size(); i < 3; ++i) milli *= 10;
  ms = seconds * 1000 + milli;
  return true;
}

std::string format_number(double value) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*f", kCoordinateDecimals, value);
  std::string text = buffer;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

struct Word {
  const char* name;
  plat::WindowEvent::Kind kind;
  int numbers;  // fields after the word
};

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
  if (!parse_seconds(words[0], out.ms)) {
    reason = "'" + std::string(words[0]) + "' is not a time in seconds";
    return false;
  }
  if (words.size() < 2) {
    reason = "no event after the time";
    return false;
  }
  const std::string_view name = words[1];
  if (name == "key") {
    if (words.size() != 3 || words[2] != "back") {
      reason = words.size() < 3 ? "'key' needs the key name 'back'" : "unknown key '" + std::string(words[2]) + "'";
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
    reason = "unknown word '" + std::string(name) + "'";
    return false;
  }
  const int given = static_cast<int>(words.size()) - 2;
  if (given != word->numbers) {
    reason = "'" + std::string(name) + "' takes " + std::to_string(word->numbers) + " number" +
             (word->numbers == 1 ? "" : "s") + ", not " + std::to_string(given);
    return false;
  }
  double numbers[2] = {0, 0};
  for (int i = 0; i < given; ++i) {
    if (!parse_number(words[static_cast<std::size_t>(i) + 2], numbers[i])) {
      reason = "'" + std::string(words[static_cast<std::size_t>(i) + 2]) + "' is not a number";
      return false;
    }
  }
  out.event.kind = word->kind;
  if (word->kind == plat::WindowEvent::Kind::Wheel) {
    out.event.wheel = static_cast<float>(numbers[0]);
  } else if (word->numbers == 2) {
    if (numbers[0] < 0 || numbers[0] > plat::kDesignWidth || numbers[1] < 0 || numbers[1] > plat::kDesignHeight) {
      reason = "point (" + std::string(words[2]) + ", " + std::string(words[3]) + ") outside 0.." + std::to_string(int(plat::kDesignWidth)) + " x 0.." +
               std::to_string(int(plat::kDesignHeight));
      return false;
    }
    out.event.design = plat::Point{static_cast<float>(numbers[0]), static_cast<float>(numbers[1])};
  }
  return true;
}

}  // namespace

bool ParseInputScript(std::string_view text, InputScript& out, InputScriptError& error) {
  out = InputScript{};
  int line_number = 0;
  bool seen_line = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> words = split_words(line);
    if (words.empty()) continue;
    const bool first = !seen_line;
    seen_line = true;
    error.line = line_number;
    if (words[0] == "time") {
      int64_t t = 0;
      const bool number = words.size() == 2 &&
                          std::from_chars(words[1].data(), words[1].data() + words[1].size(), t).ptr ==
                              words[1].data() + words[1].size();
      if (!first) {
        error.reason = "'time' belongs on the first line only";
        return false;
      }
      if (!number) {
        error.reason = "'time' needs the calendar seconds as one whole number";
        return false;
      }
      out.start_time = t;
      continue;
    }
    InputEvent event;
    if (!parse_event(words, event, error.reason)) return false;
    if (!out.events.empty() && event.ms < out.events.back().ms) {
      error.reason = "time " + std::string(words[0]) + " goes back before the line above";
      return false;
    }
    out.events.push_back(event);
  }
  error = InputScriptError{};
  return true;
}

std::string FormatTimeLine(int64_t start_time) { return "time " + std::to_string(start_time); }

std::string FormatInputEvent(int64_t ms, const plat::WindowEvent& event) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%lld.%03lld", static_cast<long long>(ms / 1000),
                static_cast<long long>(ms % 1000));
  const std::string head = std::string(seconds) + " ";
  if (event.kind == plat::WindowEvent::Kind::BackKey) return head + "key back";
  const Word* word = word_of(event.kind);
  if (!word) return "";
  std::string line = head + word->name;
  if (event.kind == plat::WindowEvent::Kind::Wheel) return line + " " + format_number(event.wheel);
  if (word->numbers == 2) line += " " + format_number(event.design.x) + " " + format_number(event.design.y);
  return line;
}
