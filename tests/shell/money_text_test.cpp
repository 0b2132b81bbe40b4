// Money text with Korean unit words, and the local calendar-day check.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/os/Clock.h"
#include "services/RvUtil.h"

namespace {

// The 2 limits the text to two unit groups, and true adds the closing unit word.
std::string Money(int64_t value) { return RvUtil::SetDigitNumText(value, 1, 2, true, 1); }

// Digits are split into groups of four. Empty groups are skipped and do not use up the limit, so
// 100000001 shows both its first and last group. Whatever lies beyond two groups is cut, not
// rounded: 123456789 loses its 6789 and keeps 2345. The last value is the largest int64_t.
TEST(MoneyText, AsTheGameShowsIt) {
  const struct {
    int64_t value;
    const char* text;
  } cases[] = {
      {0, "0냥"},
      {9999, "9999냥"},
      {10000, "1만냥"},
      {12345, "1만2345냥"},
      {10001, "1만1냥"},
      {10020000, "1002만냥"},
      {12345678, "1234만5678냥"},
      {100000000, "1억냥"},
      {100000001, "1억1냥"},
      {100050000, "1억5만냥"},
      {123456789, "1억2345만냥"},
      {1234567890123, "1조2345억냥"},
      {9223372036854775807, "922경3372조냥"},
  };
  for (const auto& c : cases) EXPECT_EQ(Money(c.value), c.text) << c.value;
}

// A limit of 0 shows every group.
TEST(MoneyText, GroupLimitAndSuffix) {
  EXPECT_EQ(RvUtil::SetDigitNumText(123456789, 1, 0, true, 1), "1억2345만6789냥");
  EXPECT_EQ(RvUtil::SetDigitNumText(123456789, 1, 1, true, 1), "1억냥");
  EXPECT_EQ(RvUtil::SetDigitNumText(12345, 1, 2, false, 1), "1만2345");
  EXPECT_EQ(RvUtil::SetDigitNumText(1000000000000, 1, -1, true, 1), "1조냥");
}

class DailyCheck : public ::testing::Test {
 protected:
  // The fixed clock outlives a single test, so it is released here.
  void TearDown() override { os::set_fixed_calendar_seconds(std::nullopt); }
  // 2026-03-10 00:00:00 in the test's time zone (the tests run with TZ=UTC).
  static constexpr int64_t kMidnight = 1773100800;
};

// Calendar days count, not spans of 24 hours: from 00:01 to the next midnight is 86340 s, yet the
// result is 1. An earlier day gives -1 however far back it lies.
TEST_F(DailyCheck, SameDayNextDayLaterAndEarlier) {
  const int64_t stored = kMidnight + 60;  // 00:01
  const struct {
    int64_t now;
    int result;
  } cases[] = {
      {kMidnight + 86400 - 60, 0},      // 23:59 the same day
      {kMidnight + 86400, 1},           // one minute later: the next day
      {kMidnight + 2 * 86400 + 60, 2},  // two days later
      {kMidnight - 60, -1},             // clock set back to the day before
      {kMidnight - 3 * 86400, -1},
  };
  for (const auto& c : cases) {
    os::set_fixed_calendar_seconds(c.now);
    EXPECT_EQ(RvUtil::getDailyChk(stored), c.result) << "now " << c.now;
  }
}

// A stored moment at either end of what the seconds can count (a damaged or
// planted file) is a day before or after today, never today or yesterday.
TEST_F(DailyCheck, MomentsAtTheEndsOfTheRangeAreNeitherTodayNorYesterday) {
  os::set_fixed_calendar_seconds(kMidnight);
  EXPECT_EQ(RvUtil::getDailyChk(std::numeric_limits<int64_t>::max()), -1);
  EXPECT_EQ(RvUtil::getDailyChk(std::numeric_limits<int64_t>::max() - 86400), -1);
  EXPECT_EQ(RvUtil::getDailyChk(std::numeric_limits<int64_t>::min()), 2);
  // The last moment the system's calendar can break down (its year counted
  // from 1900 is the largest int) and the moment after it.
  constexpr int64_t kLastBrokenDown = 67768036191676799;
  EXPECT_EQ(RvUtil::getDailyChk(kLastBrokenDown), -1);
  EXPECT_EQ(RvUtil::getDailyChk(kLastBrokenDown + 1), -1);
}

TEST_F(DailyCheck, LocalTimeBreaksDownTheMoment) {
  const std::tm t = RvUtil::LocalTimeT(kMidnight + 13 * 3600 + 5 * 60 + 7);
  EXPECT_EQ(t.tm_year + 1900, 2026);
  EXPECT_EQ(t.tm_mon + 1, 3);
  EXPECT_EQ(t.tm_mday, 10);
  EXPECT_EQ(t.tm_hour, 13);
  EXPECT_EQ(t.tm_min, 5);
  EXPECT_EQ(t.tm_sec, 7);
}

}  // namespace
