// The text form of recorded input: every event kind written and read back
// unchanged, each kind of malformed line refused with its line number, the
// start time and the length of a recording bounded, and the words a message
// quotes kept short and free of control bytes.
#include <gtest/gtest.h>

#include <string>

#include "app/InputScript.h"
#include "app/QuotedText.h"

namespace {

using Kind = plat::WindowEvent::Kind;

// Fields a kind does not use stay zero. The round trip compares position and wheel for every kind,
// so a parsed wheel event must also have a zero position and a parsed key event a zero wheel.
plat::WindowEvent event(Kind kind, float x = 0, float y = 0, float wheel = 0) {
  plat::WindowEvent e;
  e.kind = kind;
  e.design = {x, y};
  e.wheel = wheel;
  return e;
}

// One table drives both directions: each row is formatted and compared with its text, then the
// joined lines are parsed in a single call and matched to the rows by index. A new event kind
// needs only a new row.
TEST(InputScript, EveryEventIsWrittenAndReadBackAsItWas) {
  const struct {
    int64_t ms;
    plat::WindowEvent event;
    // Milliseconds are written as seconds with exactly three decimals, so 16 becomes 0.016 and
    // 61000 becomes 61.000.
    const char* line;
  } cases[] = {
      {0, event(Kind::TouchBegan, 270, 474), "0.000 down 270 474"},
      {16, event(Kind::TouchMoved, 123.456787f, 0.5f), "0.016 move 123.456787 0.5"},
      {1033, event(Kind::TouchEnded, 540, 960), "1.033 up 540 960"},
      {2000, event(Kind::BackKey), "2.000 key back"},
      {2017, event(Kind::Wheel, 0, 0, -48), "2.017 wheel -48"},
      {61000, event(Kind::Background), "61.000 background"},
      {61500, event(Kind::Foreground), "61.500 foreground"},
  };
  // The time line has to lead the text; after any event it would be refused.
  std::string text = FormatTimeLine(1767225600) + "\n";
  for (const auto& c : cases) {
    EXPECT_EQ(FormatInputEvent(c.ms, c.event), c.line);
    text += FormatInputEvent(c.ms, c.event) + "\n";
  }
  EXPECT_EQ(FormatInputEvent(5, event(Kind::Quit)), "") << "a quit ends the run; it is not input";

  InputScript script;
  InputScriptError error;
  ASSERT_TRUE(ParseInputScript(text, script, error)) << error.line << ": " << error.reason;
  ASSERT_EQ(script.start_time, 1767225600);
  // The loop below indexes script.events by row, so a wrong count has to stop the test here.
  ASSERT_EQ(script.events.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].line);
    const InputEvent& got = script.events[i];
    EXPECT_EQ(got.ms, cases[i].ms);
    EXPECT_EQ(got.event.kind, cases[i].event.kind);
    // Compared without a tolerance: 123.456787f must be written with enough digits to give back
    // the identical float, or a replayed touch would drift from the recorded one.
    EXPECT_EQ(got.event.design.x, cases[i].event.design.x) << "exactly the same float";
    EXPECT_EQ(got.event.design.y, cases[i].event.design.y);
    EXPECT_EQ(got.event.wheel, cases[i].event.wheel);
  }
}

TEST(InputScript, SaltLinesAreWrittenAndReadBackInTheOrderOfTheHands) {
  const history::Salt first = history::derived_salt(1767225600, 1);
  history::Salt second{};
  second.fill(0xff);
  // A first byte below 0x10 shows that each byte takes two digits: 0a, not a, which keeps the line
  // at 32 digits.
  second[0] = 0x0a;
  EXPECT_EQ(FormatSaltLine(second), "salt 0affffffffffffffffffffffffffffff");
  // Salt lines sit between the events here, yet the parser collects them in a list of their own,
  // in file order, without disturbing the events around them.
  const std::string text = FormatTimeLine(1767225600) + "\n" + FormatSaltLine(first) + "\n0.500 down 1 2\n" +
                           FormatSaltLine(second) + "\n0.600 up 1 2\n";
  InputScript script;
  InputScriptError error;
  ASSERT_TRUE(ParseInputScript(text, script, error)) << error.line << ": " << error.reason;
  EXPECT_EQ(script.salts, (std::vector<history::Salt>{first, second}));
  EXPECT_EQ(script.events.size(), 2u) << "a salt line is no input event";
}

TEST(InputScript, TimeLineIsOptionalAndExtraDigitsAreDropped) {
  InputScript script;
  InputScriptError error;
  // This one text covers blank lines, a carriage return before the newline, a short fraction and a
  // long one. Digits after the third are cut, not rounded, so 1.50099 gives 1500 ms; that equals
  // the time before it, which is allowed, as only a step back is refused.
  ASSERT_TRUE(ParseInputScript("\n1.5 down 1 2\r\n1.50099 up 1 2\n\n", script, error));
  EXPECT_FALSE(script.start_time);
  ASSERT_EQ(script.events.size(), 2u);
  EXPECT_EQ(script.events[0].ms, 1500);
  EXPECT_EQ(script.events[1].ms, 1500);
  // The same script object is used again, so this also shows that parsing discards the two earlier
  // events. Empty text is a valid recording with no events.
  ASSERT_TRUE(ParseInputScript("", script, error));
  EXPECT_TRUE(script.events.empty());
}

TEST(InputScript, MalformedLinesAreRefusedWithTheirNumberAndReason) {
  const struct {
    const char* text;
    int line;
    const char* reason;  // a part of it
  } cases[] = {
      {"time 5\n0.1 jump 1 2\n", 2, "unknown word 'jump'"},
      {"0.5 down 1 2\n0.4 up 1 2\n", 2, "goes back"},
      {"0.1 down 541 2\n", 1, "outside 0..540 x 0..960"},
      {"0.1 down 10 960.5\n", 1, "outside"},
      {"0.1 move -1 3\n", 1, "outside"},
      {"0.1 down 1\n", 1, "takes 2 numbers, not 1"},
      {"0.1 up 1 2 3\n", 1, "not 3"},
      {"0.1 wheel\n", 1, "takes 1 number"},
      {"0.1 background now\n", 1, "takes 0 numbers"},
      {"0.1 down x 2\n", 1, "'x' is not a number"},
      {"0.1 wheel 1234567890.1234567890\n", 1, "is not a number"},
      {"-1 down 1 2\n", 1, "not a time"},
      {"1.2.3 down 1 2\n", 1, "not a time"},
      {"0.1\n", 1, "no event"},
      {"0.1 key home\n", 1, "unknown key 'home'"},
      {"0.1 key\n", 1, "'key' needs"},
      {"0.1 down 1 2\ntime 5\n", 2, "first line only"},
      {"time soon\n", 1, "whole number"},
      {"time 9223372036854775807\n0.1 key back\n", 1, "calendar seconds from 0 to 4294967295 (1970 to 2106)"},
      {"time 99999999999999999999\n", 1, "not '99999999999999999999'"},
      {"time 4294967296\n", 1, "from 0 to 4294967295"},
      {"time -1\n", 1, "from 0 to 4294967295"},
      {"86400.001 key back\n", 1, "time '86400.001' is past 86400 s, the longest a recording runs"},
      {"999999999.999 down 1 2\n", 1, "is past 86400 s"},
      {"99999999999999999999999 key back\n", 1, "is past 86400 s"},
      {"\n\n0.1 key back\n0.2 tap 1 1\n", 4, "unknown word 'tap'"},
      {"salt\n", 1, "'salt' needs the hand's 16 salt bytes as 32 hex digits"},
      {"salt 00112233445566778899aabbccddeef\n", 1, "32 hex digits"},
      {"salt 00112233445566778899aabbccddeeff00\n", 1, "32 hex digits"},
      {"salt 00112233445566778899aabbccddeegg\n", 1, "32 hex digits"},
      {"salt 0011223344556677 8899aabbccddeeff\n", 1, "32 hex digits"},
      {"salt -0112233445566778899aabbccddeeff\n", 1, "32 hex digits"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    InputScript script;
    InputScriptError error;
    EXPECT_FALSE(ParseInputScript(c.text, script, error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
  }
}

TEST(InputScript, TheCalendarRangeAndTheLongestRecordingAreAllowedToTheirEnds) {
  InputScript script;
  InputScriptError error;
  // Both limits are inclusive. 000086400.000999 is cut to 86400000 ms before it is compared with
  // the limit, whereas 86400.001 in the table above is one millisecond too long.
  ASSERT_TRUE(ParseInputScript("time 4294967295\n0 key back\n000086400.000999 key back\n", script, error))
      << error.line << ": " << error.reason;
  EXPECT_EQ(script.start_time, kLatestCalendarSeconds);
  ASSERT_EQ(script.events.size(), 2u);
  EXPECT_EQ(script.events[1].ms, kLongestRecordingMs) << "leading zeros and dropped digits do not count";
  // A start time of 0 is still a start time: an absent one would not compare equal to 0.
  ASSERT_TRUE(ParseInputScript("time 0\n", script, error));
  EXPECT_EQ(script.start_time, 0);
}

TEST(InputScript, AMessageQuotesAShortPrintableCutOfTheWord) {
  const struct {
    // A std::string with an explicit length can carry the zero byte in the third row, where a
    // plain C string would end.
    std::string word;
    const char* quoted;
  } cases[] = {
      {"jump", "'jump'"},
      {"\033[2J", "'\\x1b[2J'"},
      {std::string("a\0b\n\x7f", 5), "'a\\x00b\\x0a\\x7f'"},
      {"back\\slash", "'back\\\\slash'"},
      {"\xed\x95\x9c", "'\\xed\\x95\\x9c'"},
      {std::string(40, 'w'), "'wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww'"},
      {std::string(41, 'w'), "'wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww'... (41 bytes)"},
  };
  // Up to 40 bytes are quoted whole; at 41 the first 40 are followed by dots and the full byte
  // count. Escaping works byte by byte, so one three-byte UTF-8 character becomes three \x groups.
  for (const auto& c : cases) EXPECT_EQ(QuotedText(c.word), c.quoted);

  // As a recording's reasons give them: 5 MB words, escape sequences.
  const std::string huge(5'000'000, '7');
  const std::string texts[] = {
      "1 x" + huge + " 1 1\n",      "0.1 down 1" + huge + " 2\n", "1 \033[2J 1 1\n",
      "0.5 key \033]0;title\007\n", "0.1 wheel \033[1m\n",       "\033[2J down 1 1\n",
  };
  for (const std::string& text : texts) {
    InputScript script;
    InputScriptError error;
    ASSERT_FALSE(ParseInputScript(text, script, error));
    // The bound holds for the whole reason, not just the quoted word, even when the word runs to 5
    // MB.
    EXPECT_LT(error.reason.size(), 200u) << error.reason.substr(0, 200);
    // Bytes from 0x80 up fail this check whether char is signed or not: as negative values they
    // miss the lower bound, as positive ones the upper.
    for (const char c : error.reason) ASSERT_TRUE(c >= 0x20 && c < 0x7f) << error.reason;
  }
}

}  // namespace
