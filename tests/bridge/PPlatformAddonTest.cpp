// The host calls as the host sees them, through the recording host.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/bridge/MethodTable.h"
#include "platform/bridge/RecordingHost.h"
#include "services/PPlatformAddon.h"

namespace {

using bridge::HostValue;
using bridge::RecordingHost;

// Checks what PPlatformAddon hands to its transport and what it makes of the replies, without a
// Java VM. The fixture installs a recording host for the length of a test: an addon call goes
// through the installed transport, the host notes its class, name, signature and arguments, and a
// reply set beforehand with answer() comes back as the result. The tests outside the fixture cover
// the addon with no transport in scope, with a method table whose entries change between calls,
// and with a hook that reacts to calls.
class Addon : public ::testing::Test {
 protected:
  RecordingHost host;
  bridge::ScopedTransport installed{host};
};

TEST_F(Addon, EveryNamedCallUsesItsMethodSignatureAndArguments) {
  struct Case {
    std::function<void()> call;
    const char* name;
    const char* signature;
    // The kind of each value is part of the expectation: the score must travel as a long to fit
    // the J in its signature, while the board goes as an int.
    std::vector<HostValue> args;
  };
  const Case cases[] = {
      {[] { PPlatformAddon::CallAppInfo(); }, "CallAppInfo", "()V", {}},
      {[] { PPlatformAddon::Vibrate(10); }, "Vibrate", "(I)V", {HostValue::of_int(10)}},
      {[] { PPlatformAddon::ShowToast("\xEB\x8F\x88"); }, "ShowToast", "(Ljava/lang/String;)V",
       {HostValue::of_string("\xEB\x8F\x88")}},
      {[] { PPlatformAddon::CallMorePage(); }, "CallMorePage", "()V", {}},
      {[] { PPlatformAddon::CallMarketBrowser(); }, "CallMarketBrowser", "()V", {}},
      {[] { PPlatformAddon::CallPrivacy(); }, "CallPrivacy", "()V", {}},
      {[] { PPlatformAddon::CallCrossPop(); }, "CallCrossPop", "()V", {}},
      {[] { PPlatformAddon::GetCrossCursor(7); }, "GetCrossCursor", "(I)I", {HostValue::of_int(7)}},
      {[] { PPlatformAddon::CallAppShare(); }, "CallAppShare", "()V", {}},
      {[] { PPlatformAddon::LoadADFront(0); }, "LoadADFront", "(I)V", {HostValue::of_int(0)}},
      {[] { PPlatformAddon::ShowADFront(); }, "ShowADFront", "()V", {}},
      {[] { PPlatformAddon::ShowVideoAD(1); }, "ShowVideoAD", "(I)V", {HostValue::of_int(1)}},
      {[] { PPlatformAddon::CallNotice(); }, "CallNotice", "()V", {}},
      {[] { PPlatformAddon::GoogleLogin(); }, "GoogleLogin", "()V", {}},
      {[] { PPlatformAddon::CallLeaderBoard(2); }, "CallLeaderBoard", "(I)V", {HostValue::of_int(2)}},
      {[] { PPlatformAddon::SendLeaderBoard(3, 77); }, "SendLeaderBoard", "(IJ)V",
       {HostValue::of_int(3), HostValue::of_long(77)}},
      {[] { PPlatformAddon::AskNotificationPermission(); }, "AskNotificationPermission", "()V", {}},
  };
  for (const Case& c : cases) {
    // Dropping the earlier calls makes entry 0 belong to this case, and the size check then proves
    // that one addon call makes exactly one host call.
    host.clear();
    c.call();
    ASSERT_EQ(host.calls().size(), 1u) << c.name;
    const RecordingHost::Call& call = host.calls()[0];
    EXPECT_EQ(call.class_path, "com/vantu/assist/G");
    EXPECT_EQ(call.name, c.name);
    EXPECT_EQ(call.signature, c.signature) << c.name;
    EXPECT_EQ(call.args, c.args) << c.name;
    // No answer was set for these methods, yet they count as found; a method is missing here only
    // after set_missing or when the arguments do not fit.
    EXPECT_TRUE(call.found) << c.name;
  }
}

TEST_F(Addon, LeaderboardValueIsClamped) {
  // 9223372036854775808 is one more than a signed 64-bit value can hold and would turn negative if
  // simply converted, so the clamp has to compare while the value is still unsigned.
  const struct {
    uint64_t value;
    int64_t sent;
  } cases[] = {
      {18446744073709551615ull, 9220000000000000000},
      {9223372036854775808ull, 9220000000000000000},
      {9220000000000000001ull, 9220000000000000000},
      {9220000000000000000ull, 9220000000000000000},
      {9219999999999999999ull, 9219999999999999999},
      {0, 0},
  };
  for (const auto& c : cases) {
    // Checks the clamp by itself first, then that SendLeaderBoard applies it to the value it
    // sends.
    EXPECT_EQ(PPlatformAddon::ClampLeaderBoardValue(c.value), c.sent) << c.value;
    PPlatformAddon::SendLeaderBoard(0, c.value);
    ASSERT_NE(host.last("SendLeaderBoard"), nullptr);
    EXPECT_EQ(host.last("SendLeaderBoard")->args[1], HostValue::of_long(c.sent)) << c.value;
  }
}

TEST_F(Addon, AnswersOfTheHostComeBack) {
  host.answer("GetCrossCursor", HostValue::of_int(-1));
  EXPECT_EQ(PPlatformAddon::GetCrossCursor(3), -1);
  // A second answer for the same name replaces the first.
  host.answer("GetCrossCursor", HostValue::of_int(4));
  EXPECT_EQ(PPlatformAddon::GetCrossCursor(3), 4);
  host.answer("Ready", HostValue::of_bool(true));
  EXPECT_TRUE(PPlatformAddon::CallBoolReturnJavaFunc("Ready", "()Z"));
  host.answer("Text", HostValue::of_string("\xF0\x9F\x8E\xB4"));
  EXPECT_EQ(PPlatformAddon::CallStringReturnJavaFunc("Text", "()Ljava/lang/String;"), "\xF0\x9F\x8E\xB4");
  host.answer("Count", HostValue::of_int(9));
  EXPECT_EQ(PPlatformAddon::CallIntReturnJavaFunc("Count", "()I"), 9);
}

TEST_F(Addon, MissingMethodsAndMismatchedAnswersGiveTheNeutralResult) {
  host.set_missing("GetCrossCursor");
  EXPECT_EQ(PPlatformAddon::GetCrossCursor(3), 0);
  // The call is recorded even though the method is missing, with found set to false.
  EXPECT_FALSE(host.last("GetCrossCursor")->found);
  // An answer of another kind than the signature's result.
  host.answer("Ready", HostValue::of_int(1));
  // The signature decides which kind of result is accepted, so an int 1 is not read as true.
  EXPECT_FALSE(PPlatformAddon::CallBoolReturnJavaFunc("Ready", "()Z"));
  host.answer("Text", HostValue::of_int(1));
  EXPECT_EQ(PPlatformAddon::CallStringReturnJavaFunc("Text", "()Ljava/lang/String;"), "");
  // A signature that does not fit the arguments finds nothing.
  host.answer("Count", HostValue::of_int(9));
  // The signature declares no parameters but one int is passed. The prepared answer 9 must not
  // come through, so the result is the neutral 0.
  EXPECT_EQ(PPlatformAddon::CallIntReturnJavaFuncI("Count", "()I", 1), 0);
  EXPECT_FALSE(host.last("Count")->found);
}

// Uses no fixture, so no transport is in scope here. It relies on the other tests' ScopedTransport
// objects having removed theirs when they ended.
TEST(AddonWithoutHost, EveryCallIsSkippedWithTheNeutralResult) {
  EXPECT_EQ(PPlatformAddon::GetCrossCursor(3), 0);
  EXPECT_FALSE(PPlatformAddon::CallBoolReturnJavaFunc("Ready", "()Z"));
  EXPECT_EQ(PPlatformAddon::CallStringReturnJavaFunc("Text", "()Ljava/lang/String;"), "");
  // Calls without a result only have to return.
  PPlatformAddon::ShowADFront();
  PPlatformAddon::SendLeaderBoard(1, 5);
}

TEST(AddonLookup, EveryCallLooksTheMethodUpAgain) {
  bridge::MethodTable host;
  bridge::ScopedTransport installed{host};
  // Builds a handler that ignores its arguments and answers v. The inner lambda holds its own copy
  // of v because the table runs it after this helper has returned.
  const auto answering = [](int32_t v) { return [v](auto) { return HostValue::of_int(v); }; };
  host.add(PPlatformAddon::kHostClass, "GetCrossCursor", "(I)I", answering(5));
  EXPECT_EQ(PPlatformAddon::GetCrossCursor(0), 5);
  host.remove(PPlatformAddon::kHostClass, "GetCrossCursor", "(I)I");
  // The first call succeeded with 5, so a 0 here shows that the addon did not hold on to the
  // method it found then.
  EXPECT_EQ(PPlatformAddon::GetCrossCursor(0), 0);
  host.add(PPlatformAddon::kHostClass, "GetCrossCursor", "(I)I", answering(7));
  EXPECT_EQ(PPlatformAddon::GetCrossCursor(0), 7);
}

TEST(RecordingHostHook, ATestCanAnswerACallAsTheHostWould) {
  RecordingHost host;
  bridge::ScopedTransport installed{host};
  std::vector<int> delivered;
  // The hook sees every call, so it picks by name; the Vibrate below must add nothing to
  // delivered.
  host.on_call([&](const RecordingHost::Call& call) {
    if (call.name == "ShowADFront") delivered.push_back(0);
  });
  PPlatformAddon::Vibrate(10);
  PPlatformAddon::ShowADFront();
  EXPECT_EQ(delivered, std::vector<int>{0});
  EXPECT_EQ(host.count("Vibrate"), 1);
  EXPECT_EQ(host.count("ShowADFront"), 1);
}

}  // namespace
