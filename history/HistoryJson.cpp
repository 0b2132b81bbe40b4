/*
 * Turns a hand record into one line of JSON and back. Writing goes straight through Line, which
 * appends text field by field. Reading takes two passes: Parser turns the text into a map of
 * Values by name, then Fields picks each field out of the map and checks its kind and range. A
 * syntax error stops at once, while a bad field only clears a flag that from_json_line tests at
 * the end, before it gives out the record.
 */
#include "history/HistoryJson.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <vector>

#include "history/CheckCode.h"

namespace history {

namespace {

// ---- writing ----

class Line {
 public:
  void key(const char* name) {
    // The first key opens the object and later ones bring their own comma, so a value never writes
    // a separator after itself.
    text_ += first_ ? "{\"" : ",\"";
    first_ = false;
    text_ += name;
    text_ += "\":";
  }
  void number(int64_t value) { text_ += std::to_string(value); }
  void unsigned_number(uint64_t value) { text_ += std::to_string(value); }
  void string(const std::string& value) { text_ += "\"" + value + "\""; }
  template <class List>
  void numbers(const List& values) {
    text_ += '[';
    for (size_t i = 0; i < values.size(); ++i) {
      if (i > 0) text_ += ',';
      // to_string promotes small integer types to int, so a uint8_t of 7 is written as the digit 7
      // and not as a character.
      text_ += std::to_string(values[i]);
    }
    text_ += ']';
  }
  std::string done() { return text_ + "}"; }
  // Open access for nested lists, whose brackets and commas the caller must balance itself.
  std::string& text() { return text_; }

 private:
  std::string text_;
  bool first_ = true;
};

// hex takes a whole Digest, so shorter bytes are copied to the front of a zeroed one and only
// their 2 * N digits are asked for. N must not exceed the size of a Digest.
template <size_t N>
std::string hex_of(const std::array<uint8_t, N>& bytes) {
  Digest padded{};
  std::copy(bytes.begin(), bytes.end(), padded.begin());
  return hex(padded, 2 * N);
}

// ---- reading: a small parser for the shapes the line holds ----

// A value: a number, a string, or a list of values.
struct Value {
  enum class Kind { Number, String, List } kind = Kind::Number;
  int64_t number = 0;
  // The digits without their sign. Money is read from here, so an amount above INT64_MAX keeps its
  // value, which number could not hold.
  uint64_t unsigned_number = 0;
  bool negative = false;
  std::string text;
  std::vector<Value> list;
};

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  // Accepts exactly one object with nothing but blanks after it. When a name appears twice, the
  // later value replaces the earlier one.
  bool object(std::map<std::string, Value>& out) {
    if (!take('{')) return false;
    if (take('}')) return at_end();
    do {
      Value name;
      if (!string(name) || !take(':')) return false;
      Value value;
      if (!parse(value, 0)) return false;
      out[name.text] = std::move(value);
    } while (take(','));
    return take('}') && at_end();
  }

 private:
  // Lists may nest three deep (depths 0, 1 and 2); the limit keeps the recursion in parse bounded
  // whatever the input. The record's own lists need two.
  static constexpr int kMaxDepth = 3;

  // A carriage return counts as blank, so a line cut from a file with CRLF line ends still parses;
  // a line feed does not.
  void spaces() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r')) ++at_;
  }
  bool take(char c) {
    spaces();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  bool at_end() {
    spaces();
    return at_ == text_.size();
  }
  bool string(Value& out) {
    if (!take('"')) return false;
    const size_t end = text_.find('"', at_);
    if (end == std::string_view::npos) return false;
    out.kind = Value::Kind::String;
    out.text = std::string(text_.substr(at_, end - at_));
    at_ = end + 1;
    return out.text.find('\\') == std::string::npos;
  }
  bool parse(Value& out, int depth) {
    spaces();
    if (at_ >= text_.size()) return false;
    if (text_[at_] == '"') return string(out);
    if (text_[at_] == '[') {
      if (depth >= kMaxDepth) return false;
      ++at_;
      out.kind = Value::Kind::List;
      if (take(']')) return true;
      do {
        out.list.emplace_back();
        if (!parse(out.list.back(), depth + 1)) return false;
      } while (take(','));
      return take(']');
    }
    out.kind = Value::Kind::Number;
    out.negative = text_[at_] == '-';
    const char* begin = text_.data() + at_ + (out.negative ? 1 : 0);
    const char* end = text_.data() + text_.size();
    // For an unsigned target from_chars takes no sign, which is why the minus was stepped over
    // above. It stops at the first character that is no digit: 1.5 reads as 1, and the caller then
    // finds a point where a comma or bracket must be, so the line is refused.
    const auto [ptr, ec] = std::from_chars(begin, end, out.unsigned_number);
    if (ec != std::errc() || ptr == begin) return false;
    out.number = out.negative ? -static_cast<int64_t>(out.unsigned_number) : static_cast<int64_t>(out.unsigned_number);
    at_ = static_cast<size_t>(ptr - text_.data());
    return true;
  }

  std::string_view text_;
  size_t at_ = 0;
};

// Reads the fields of a parsed line, remembering whether any was wrong.
class Fields {
 public:
  explicit Fields(const std::map<std::string, Value>& values) : values_(values) {}
  bool ok() const { return ok_; }

  // A missing or misfit field gives 0 or the value as read and clears ok_, so the caller can go on
  // and test ok() once.
  int64_t number(const char* name, int64_t low, int64_t high) {
    const Value* v = find(name, Value::Kind::Number);
    return v ? checked(v->number, low, high) : 0;
  }
  uint64_t money(const char* name) {
    const Value* v = find(name, Value::Kind::Number);
    if (v && v->negative) ok_ = false;
    return v ? v->unsigned_number : 0;
  }
  template <class T, size_t N>
  void numbers(const char* name, std::array<T, N>& out, int64_t low, int64_t high) {
    const Value* v = find(name, Value::Kind::List);
    // The count must match exactly; otherwise out is left untouched.
    if (!v || v->list.size() != N) {
      ok_ = false;
      return;
    }
    for (size_t i = 0; i < N; ++i) out[i] = static_cast<T>(element(v->list[i], low, high));
  }
  template <size_t N>
  void hex_bytes(const char* name, std::array<uint8_t, N>& out) {
    const Value* v = find(name, Value::Kind::String);
    if (!v || v->text.size() != 2 * N) {
      ok_ = false;
      return;
    }
    for (size_t i = 0; i < N; ++i) {
      unsigned byte = 0;
      const auto [ptr, ec] = std::from_chars(v->text.data() + 2 * i, v->text.data() + 2 * i + 2, byte, 16);
      // The end pointer is compared too, because from_chars succeeds on 1g after reading only the
      // 1. Both digits of a pair must be used: 7f gives 127.
      if (ec != std::errc() || ptr != v->text.data() + 2 * i + 2) ok_ = false;
      out[i] = static_cast<uint8_t>(byte);
    }
  }
  void money_list(const char* name, std::array<uint64_t, kSeats>& out) {
    const Value* v = find(name, Value::Kind::List);
    if (!v || v->list.size() != kSeats) {
      ok_ = false;
      return;
    }
    for (size_t i = 0; i < kSeats; ++i) out[i] = element_money(v->list[i]);
  }
  // The rows of a list of lists, each of `width` numbers.
  std::vector<std::vector<const Value*>> rows(const char* name, size_t width) {
    // The cells point into the parsed map, so the rows must not outlive it. An empty result can
    // mean an empty list, which is fine, or a bad one; only ok() tells them apart.
    std::vector<std::vector<const Value*>> out;
    const Value* v = find(name, Value::Kind::List);
    if (!v) return out;
    for (const Value& row : v->list) {
      if (row.kind != Value::Kind::List || row.list.size() != width) {
        ok_ = false;
        return {};
      }
      out.emplace_back();
      for (const Value& cell : row.list) out.back().push_back(&cell);
    }
    return out;
  }
  int64_t element(const Value& v, int64_t low, int64_t high) {
    if (v.kind != Value::Kind::Number) ok_ = false;
    return checked(v.number, low, high);
  }
  uint64_t element_money(const Value& v) {
    if (v.kind != Value::Kind::Number || v.negative) ok_ = false;
    return v.unsigned_number;
  }

 private:
  const Value* find(const char* name, Value::Kind kind) {
    const auto it = values_.find(name);
    if (it == values_.end() || it->second.kind != kind) {
      ok_ = false;
      return nullptr;
    }
    return &it->second;
  }
  int64_t checked(int64_t value, int64_t low, int64_t high) {
    // ok_ is only ever cleared, so one bad value condemns the line however many good ones follow.
    if (value < low || value > high) ok_ = false;
    return value;
  }
  const std::map<std::string, Value>& values_;
  bool ok_ = true;
};

constexpr int64_t kInt32Min = INT32_MIN, kInt32Max = INT32_MAX;

}  // namespace

std::string to_json_line(const HandRecord& r) {
  Line line;
  line.key("hand"), line.number(r.hand_number);
  line.key("time"), line.number(r.calendar_time);
  line.key("levels"), line.number(r.ai_level_code);
  line.key("first_seat"), line.number(r.first_seat);
  line.key("money_at_deal"), line.numbers(r.money_at_deal);
  line.key("level"), line.number(r.level);
  line.key("seed_money"), line.unsigned_number(r.seed_money);
  line.key("nagari_in"), line.number(r.nagari_in);
  line.key("big_game"), line.number(r.big_game_multiplier);
  line.key("cup"), line.number(r.cup_choice);
  line.key("seed"), line.number(r.shuffle_seed);
  line.key("deck"), line.numbers(r.deck);
  line.key("salt"), line.string(hex_of(r.salt));
  line.key("check_code"), line.string(hex(r.check_code));
  line.key("levels_version"), line.number(r.levels_version);
  line.key("decisions");
  line.text() += '[';
  for (size_t i = 0; i < r.decisions.size(); ++i) {
    const RecordedDecision& d = r.decisions[i];
    if (i > 0) line.text() += ',';
    // The three fields are widened to one type so that numbers can write them as a row, such as
    // [0,2,17].
    line.numbers(std::array<int64_t, 3>{d.kind, d.seat, d.value});
  }
  line.text() += ']';
  line.key("end"), line.number(r.end);
  line.key("winner"), line.number(r.winner);
  line.key("scores"), line.numbers(r.scores);
  line.key("payments");
  line.text() += '[';
  for (size_t i = 0; i < r.payments.size(); ++i) {
    const RecordedPayment& p = r.payments[i];
    if (i > 0) line.text() += ',';
    // Written cell by cell, so that to_string prints each field by its own type, signed or
    // unsigned.
    line.text() += '[' + std::to_string(p.loser_seat) + ',' + std::to_string(p.payer_seat) + ',' +
                   std::to_string(p.winner_score) + ',' + std::to_string(p.total_multiplier) + ',' +
                   std::to_string(p.owed) + ',' + std::to_string(p.asked) + ',' + std::to_string(p.paid) + ',' +
                   std::to_string(p.short_cause) + ']';
  }
  line.text() += ']';
  line.key("money_after"), line.numbers(r.money_after);
  line.key("level_after"), line.number(r.level_after);
  line.key("big_game_after"), line.number(r.big_game_after);
  line.key("resumed"), line.number(r.resumed);
  return line.done();
}

// Names that are not asked for below are ignored, while each one that is asked for must be
// present.
std::optional<HandRecord> from_json_line(std::string_view text) {
  std::map<std::string, Value> values;
  if (!Parser(text).object(values)) return std::nullopt;
  // Fields keeps a reference to values, so the map has to stay alive and unchanged while f is
  // used.
  Fields f(values);
  HandRecord r;
  r.hand_number = static_cast<uint32_t>(f.number("hand", 0, UINT32_MAX));
  r.calendar_time = f.number("time", INT64_MIN, INT64_MAX);
  r.ai_level_code = static_cast<uint8_t>(f.number("levels", 0, 26));
  r.first_seat = static_cast<uint8_t>(f.number("first_seat", 0, kSeats - 1));
  f.money_list("money_at_deal", r.money_at_deal);
  r.level = static_cast<int32_t>(f.number("level", kInt32Min, kInt32Max));
  r.seed_money = f.money("seed_money");
  r.nagari_in = static_cast<uint8_t>(f.number("nagari_in", 0, 1));
  r.big_game_multiplier = static_cast<int32_t>(f.number("big_game", kInt32Min, kInt32Max));
  // The range check runs on the full value before the cast narrows it: 300 would be stored as 44,
  // but ok_ is already false and the record is dropped.
  r.cup_choice = static_cast<uint8_t>(f.number("cup", 0, 255));
  r.shuffle_seed = f.number("seed", INT64_MIN, INT64_MAX);
  f.numbers("deck", r.deck, 0, kDeckCards - 1);
  f.hex_bytes("salt", r.salt);
  f.hex_bytes("check_code", r.check_code);
  r.levels_version = static_cast<uint8_t>(f.number("levels_version", 0, 255));
  for (const auto& row : f.rows("decisions", 3)) {
    // Indexing row[0] to row[2] is within bounds because rows returns only rows of the width asked
    // for, here 3 and for the payments 8.
    r.decisions.push_back({static_cast<uint8_t>(f.element(*row[0], 0, 6)),
                           static_cast<uint8_t>(f.element(*row[1], 0, kSeats - 1)),
                           static_cast<int16_t>(f.element(*row[2], INT16_MIN, INT16_MAX))});
  }
  r.end = static_cast<uint8_t>(f.number("end", 0, 6));
  r.winner = static_cast<int8_t>(f.number("winner", -1, kSeats - 1));
  f.numbers("scores", r.scores, kInt32Min, kInt32Max);
  for (const auto& row : f.rows("payments", 8)) {
    r.payments.push_back({static_cast<uint8_t>(f.element(*row[0], 0, kSeats - 1)),
                          static_cast<int8_t>(f.element(*row[1], -1, kSeats - 1)),
                          static_cast<int32_t>(f.element(*row[2], kInt32Min, kInt32Max)),
                          static_cast<int32_t>(f.element(*row[3], kInt32Min, kInt32Max)), f.element_money(*row[4]),
                          f.element_money(*row[5]), f.element_money(*row[6]),
                          static_cast<uint8_t>(f.element(*row[7], 0, 255))});
  }
  f.money_list("money_after", r.money_after);
  r.level_after = static_cast<int32_t>(f.number("level_after", kInt32Min, kInt32Max));
  r.big_game_after = static_cast<int32_t>(f.number("big_game_after", kInt32Min, kInt32Max));
  r.resumed = static_cast<uint8_t>(f.number("resumed", 0, 1));
  // The only place where the collected errors take effect. The number of payments is tested here
  // as well, since rows checks a row's width but not how many rows there are.
  if (!f.ok() || r.payments.size() > 2) return std::nullopt;
  return r;
}

}  // namespace history
