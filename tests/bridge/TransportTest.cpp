// Signatures, the method table and the text conversions of the transport.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/bridge/HostBridge.h"
#include "platform/bridge/MethodTable.h"
#include "platform/bridge/Utf16.h"

namespace {

using bridge::HostValue;
using bridge::ValueKind;

// Tests the parts that the transports build on, with no host involved. Signature parsing decides
// which argument and result kinds a call may have, the method table uses such signatures to find
// and run handlers, and the text conversions go between UTF-8 and the UTF-16 that Java strings
// use. The cases sit mostly at the limits: the ninth argument, types that are not carried, near
// misses in a lookup, and malformed or cut-off text.
TEST(Signature, ParsesTheTypesTheBridgeCarries) {
  const struct {
    const char* text;
    bool valid;
    int args;
    ValueKind result;
  } cases[] = {
      {"()V", true, 0, ValueKind::Void},
      {"(I)I", true, 1, ValueKind::Int},
      {"(IJ)V", true, 2, ValueKind::Void},
      {"(Ljava/lang/String;)V", true, 1, ValueKind::Void},
      {"()Ljava/lang/String;", true, 0, ValueKind::String},
      {"(ZIJ)Z", true, 3, ValueKind::Bool},
      {"(IIIIIIII)V", true, 8, ValueKind::Void},
      {"(IIIIIIIII)V", false, 0, ValueKind::Void},  // too many arguments
      {"(V)V", false, 0, ValueKind::Void},          // void argument
      {"(D)V", false, 0, ValueKind::Void},          // a type not carried
      {"(Ljava/lang/Object;)V", false, 0, ValueKind::Void},
      {"(Ljava/lang/String)V", false, 0, ValueKind::Void},
      {"(I", false, 0, ValueKind::Void},
      {"(I)", false, 0, ValueKind::Void},
      {"(I)VV", false, 0, ValueKind::Void},
      {"I)V", false, 0, ValueKind::Void},
      {"", false, 0, ValueKind::Void},
  };
  for (const auto& c : cases) {
    const auto sig = bridge::parse_signature(c.text);
    ASSERT_EQ(sig.has_value(), c.valid) << c.text;
    // A rejected signature has no counts or kinds to compare, so the args and result given for
    // invalid rows are only fillers.
    if (!sig) continue;
    EXPECT_EQ(sig->arg_count, c.args) << c.text;
    EXPECT_EQ(sig->result, c.result) << c.text;
  }
  const auto sig = bridge::parse_signature("(ILjava/lang/String;J)V");
  ASSERT_TRUE(sig);
  EXPECT_TRUE(sig->accepts(std::array{HostValue::of_int(1), HostValue::of_string("a"), HostValue::of_long(2)}));
  // The right kinds in the wrong order are refused; the check goes position by position.
  EXPECT_FALSE(sig->accepts(std::array{HostValue::of_int(1), HostValue::of_long(2), HostValue::of_string("a")}));
  EXPECT_FALSE(sig->accepts(std::array{HostValue::of_int(1)}));
}

TEST(MethodTable, FindsAMethodOnlyByClassNameAndSignature) {
  bridge::MethodTable table;
  // Counts how often the handler really runs, which the results alone would not show.
  int calls = 0;
  ASSERT_TRUE(table.add("a/B", "Twice", "(I)I", [&](std::span<const HostValue> args) {
    ++calls;
    return HostValue::of_int(static_cast<int32_t>(args[0].number * 2));
  }));
  // Registration already refuses a signature that does not parse, here because of the D.
  EXPECT_FALSE(table.add("a/B", "Bad", "(D)V", [](auto) { return HostValue::none(); }));

  EXPECT_EQ(table.call_static("a/B", "Twice", "(I)I", std::array{HostValue::of_int(21)}), HostValue::of_int(42));
  EXPECT_FALSE(table.call_static("a/B", "Twice", "(J)I", std::array{HostValue::of_long(21)}));
  EXPECT_FALSE(table.call_static("a/C", "Twice", "(I)I", std::array{HostValue::of_int(21)}));
  // The signature is found, but a long is passed where it wants an int, and no conversion takes
  // place.
  EXPECT_FALSE(table.call_static("a/B", "Twice", "(I)I", std::array{HostValue::of_long(21)}));
  EXPECT_FALSE(table.call_static("a/B", "Twice", "(I)I", {}));
  // Only the matching call, 21 giving 42, ran the handler; the four refused ones never reached it.
  EXPECT_EQ(calls, 1);

  // A handler answering with the wrong kind gives the neutral result.
  table.add("a/B", "Name", "()Ljava/lang/String;", [](auto) { return HostValue::of_int(3); });
  // The method exists, so the result holds an empty string value instead of being empty itself.
  // That keeps a wrong answer apart from a missing method.
  EXPECT_EQ(table.call_static("a/B", "Name", "()Ljava/lang/String;", {}), HostValue::of_string(""));

  // Registering again replaces; removing makes the method missing.
  table.add("a/B", "Twice", "(I)I", [](auto) { return HostValue::of_int(0); });
  EXPECT_EQ(table.call_static("a/B", "Twice", "(I)I", std::array{HostValue::of_int(21)}), HostValue::of_int(0));
  EXPECT_TRUE(table.remove("a/B", "Twice", "(I)I"));
  EXPECT_FALSE(table.remove("a/B", "Twice", "(I)I"));
  EXPECT_FALSE(table.call_static("a/B", "Twice", "(I)I", std::array{HostValue::of_int(21)}));
}

TEST(Utf16, ConvertsWellFormedTextBothWays) {
  // A character above U+FFFF becomes a surrogate pair. For U+1F3B4, subtracting 0x10000 leaves
  // 0xF3B4; its upper bits, 0x3C, give D83C and its low ten bits, 0x3B4, give DFB4. The text with
  // a NUL is built with an explicit length, since a plain literal would end at the NUL.
  const struct {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"", u""},
      {"Go-Stop", u"Go-Stop"},
      {"\xED\x95\x9C\xEA\xB8\x80", u"\uD55C\uAE00"},  // 한글
      {"\xC2\xA9", u"\u00A9"},
      {"\xF0\x9F\x8E\xB4", u"\xD83C\xDFB4"},          // U+1F3B4
      {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},          // U+10FFFF
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bridge::utf8_to_utf16(c.utf8), c.utf16) << c.utf8;
    EXPECT_EQ(bridge::utf16_to_utf8(c.utf16), c.utf8) << c.utf8;
  }
}

TEST(Utf16, MalformedInputBecomesReplacementCharacters) {
  // A sequence that starts correctly but is cut short gives one replacement: ED 95 becomes a
  // single U+FFFD. Bytes that cannot form a valid start are replaced one by one: after ED only 80
  // to 9F may follow, so ED A0 80 gives three.
  const struct {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"a\xFF" "b", u"a\uFFFDb"},
      {"\x80", u"\uFFFD"},                                // lone continuation
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong '/'
      {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},            // overlong, three bytes
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate (modified UTF-8)
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"\xED\x95", u"\uFFFD"},                            // cut short at the end
      {"\xED\x95x", u"\uFFFDx"},                          // cut short before ASCII
  };
  // Prints the size on failure, as the bytes themselves are not valid text.
  for (const auto& c : cases) EXPECT_EQ(bridge::utf8_to_utf16(c.utf8), c.utf16) << c.utf8.size();

  EXPECT_EQ(bridge::utf16_to_utf8(u"\xD83C"), "\xEF\xBF\xBD");
  EXPECT_EQ(bridge::utf16_to_utf8(u"\xDFB4x"), "\xEF\xBF\xBDx");
  // The first high surrogate has no partner and is replaced alone. The second must not be
  // swallowed with it, because it forms U+1F3B4 with the low one that follows.
  EXPECT_EQ(bridge::utf16_to_utf8(std::u16string(u"\xD83C\xD83C\xDFB4")), "\xEF\xBF\xBD\xF0\x9F\x8E\xB4");
}

}  // namespace
