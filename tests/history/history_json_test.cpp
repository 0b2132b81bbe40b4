// The export's JSON line gives the same record back, and a line with a
// field missing, of the wrong shape or out of range is refused.
#include <gtest/gtest.h>

#include <string>

#include "history/CheckCode.h"
#include "history/HistoryJson.h"

namespace {

history::HandRecord Sample() {
  history::HandRecord r;
  r.hand_number = 77;
  r.calendar_time = 1767225600;
  r.ai_level_code = 13;
  r.first_seat = 2;
  r.money_at_deal = {18446744073709551615ull, 0, 5000};
  r.level = 4;
  r.seed_money = 300;
  r.nagari_in = 1;
  r.big_game_multiplier = 8;
  r.shuffle_seed = 1767225605;
  for (int i = 0; i < history::kDeckCards; ++i) r.deck[i] = static_cast<uint8_t>((i * 11) % 51);
  r.salt = history::derived_salt(1767225600, 77);
  r.check_code = history::check_code(r);
  r.decisions = {{0, 2, 4}, {1, 0, 1}, {3, 1, 1}, {4, 0, 0}};
  r.end = 1;
  r.winner = 1;
  r.scores = {0, 9, -1};
  r.payments = {{0, 0, 9, 16, 43200, 43200, 43200, 0}, {2, -1, 9, 16, 43200, 0, 0, 2}};
  r.money_after = {1, 2, 3};
  r.level_after = 5;
  r.big_game_after = 1;
  r.resumed = 1;
  return r;
}

TEST(HistoryJson, ALineGivesTheSameRecordBack) {
  const history::HandRecord record = Sample();
  const std::string line = history::to_json_line(record);
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_NE(line.find("\"check_code\":\"" + history::hex(record.check_code) + "\""), std::string::npos) << line;
  EXPECT_EQ(history::from_json_line(line), record);
  history::HandRecord nagari = Sample();
  nagari.payments.clear();
  nagari.decisions.clear();
  nagari.winner = -1;
  EXPECT_EQ(history::from_json_line(history::to_json_line(nagari)), nagari);
}

TEST(HistoryJson, MalformedLinesAreRefused) {
  const std::string line = history::to_json_line(Sample());
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string changed = line;
    const size_t at = changed.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return changed.replace(at, from.size(), to);
  };
  const std::string cases[] = {
      replaced("\"hand\":77,", ""),                 // a field missing
      replaced("\"first_seat\":2", "\"first_seat\":3"),  // out of range
      replaced("\"deck\":[0,", "\"deck\":["),          // 50 pictures
      replaced("\"deck\":[0,", "\"deck\":[51,"),        // a picture out of range
      replaced("\"salt\":\"", "\"salt\":\"zz"),        // not hex of 16 bytes
      replaced("[0,2,4]", "[0,2]"),                  // a decision of two numbers
      replaced("\"money_after\":[1,", "\"money_after\":[-1,"),
      line.substr(0, line.size() - 1),  // cut short
      line + "x",
      "",
  };
  for (const std::string& bad : cases) EXPECT_FALSE(history::from_json_line(bad)) << bad;
}

}  // namespace
