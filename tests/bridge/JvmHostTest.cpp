// The host calls against a real Java VM and a host class that notes what it
// receives.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "platform/bridge/JniTransport.h"
#include "platform/bridge/Utf16.h"
#include "services/PPlatformAddon.h"
#include "tests/bridge/JvmSupport.h"

namespace {

using bridge_test::jvm_env;
using bridge_test::take_java_log;

// The hex of the bytes and the code point count, as the Java side notes a text.
std::string described(std::string_view utf8, int code_points) {
  static const char* digits = "0123456789abcdef";
  std::string hex;
  // Read as unsigned because a byte above 0x7F could be negative as a plain char and would then
  // index outside the digits. High half first: "ok" gives 6f6b, and with its two characters
  // "6f6b/2".
  for (unsigned char c : utf8) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return hex + "/" + std::to_string(code_points);
}

// Gives each test the main thread's JNIEnv and an empty Java log, then checks that the test left
// no exception pending. The VM and its host class outlive a single test, so whatever a test
// changes in them must be put back before it ends.
class JvmHost : public ::testing::Test {
 protected:
  void SetUp() override {
    env = jvm_env();
    ASSERT_NE(env, nullptr);
    // Reading the log empties it, so notes from an earlier test cannot show up in this one.
    take_java_log(env);
  }
  void TearDown() override {
    // TearDown runs even when the assertion in SetUp failed, and env is null then.
    if (env) {
      EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
    }
  }
  JNIEnv* env = nullptr;
};

TEST_F(JvmHost, EveryNamedCallReachesItsJavaMethodWithItsArguments) {
  struct Case {
    std::function<void()> call;
    // The expected log text: the method's name, its arguments separated by spaces, and a newline.
    const char* noted;
  };
  const Case cases[] = {
      {[] { PPlatformAddon::CallAppInfo(); }, "CallAppInfo\n"},
      {[] { PPlatformAddon::Vibrate(10); }, "Vibrate 10\n"},
      {[] { PPlatformAddon::CallMorePage(); }, "CallMorePage\n"},
      {[] { PPlatformAddon::CallMarketBrowser(); }, "CallMarketBrowser\n"},
      {[] { PPlatformAddon::CallPrivacy(); }, "CallPrivacy\n"},
      {[] { PPlatformAddon::CallCrossPop(); }, "CallCrossPop\n"},
      {[] { PPlatformAddon::CallAppShare(); }, "CallAppShare\n"},
      {[] { PPlatformAddon::LoadADFront(0); }, "LoadADFront 0\n"},
      {[] { PPlatformAddon::ShowADFront(); }, "ShowADFront\n"},
      {[] { PPlatformAddon::ShowVideoAD(1); }, "ShowVideoAD 1\n"},
      {[] { PPlatformAddon::CallNotice(); }, "CallNotice\n"},
      {[] { PPlatformAddon::GoogleLogin(); }, "GoogleLogin\n"},
      {[] { PPlatformAddon::CallLeaderBoard(3); }, "CallLeaderBoard 3\n"},
      {[] { PPlatformAddon::SendLeaderBoard(1, 12345); }, "SendLeaderBoard 1 12345\n"},
      {[] { PPlatformAddon::AskNotificationPermission(); }, "AskNotificationPermission\n"},
      {[] { PPlatformAddon::ShowToast("ok"); }, "ShowToast 6f6b/2\n"},
  };
  for (const Case& c : cases) {
    c.call();
    // Each read takes only what was noted since the last one, so the comparison also fails if a
    // call reaches Java twice.
    EXPECT_EQ(take_java_log(env), c.noted);
    EXPECT_FALSE(env->ExceptionCheck()) << c.noted;
  }
}

TEST_F(JvmHost, CrossCursorComesBackFromJava) {
  EXPECT_EQ(PPlatformAddon::GetCrossCursor(4), 5);
  // A negative result has to cross the bridge unchanged; -1 is also distinct from the 0 given when
  // the method is missing.
  EXPECT_EQ(PPlatformAddon::GetCrossCursor(99), -1);
  EXPECT_EQ(take_java_log(env), "GetCrossCursor 4\nGetCrossCursor 99\n");
}

TEST_F(JvmHost, LeaderboardValuesAreClampedBelowTheSignedLimit) {
  // The cap, 9220000000000000000, lies below the largest signed 64-bit value, 9223372036854775807,
  // so even that value is reduced although it would fit a Java long. One below the cap passes
  // unchanged.
  const struct {
    uint64_t value;
    const char* received;
  } cases[] = {
      {18446744073709551615ull, "9220000000000000000"},
      {9223372036854775807ull, "9220000000000000000"},
      {9220000000000000001ull, "9220000000000000000"},
      {9220000000000000000ull, "9220000000000000000"},
      {9219999999999999999ull, "9219999999999999999"},
      {0, "0"},
  };
  for (const auto& c : cases) {
    PPlatformAddon::SendLeaderBoard(2, c.value);
    EXPECT_EQ(take_java_log(env), std::string("SendLeaderBoard 2 ") + c.received + "\n") << c.value;
  }
}

TEST_F(JvmHost, TextsReachJavaAsTheirUtf8Characters) {
  const struct {
    std::string text;
    int code_points;
  } cases[] = {
      {"\xED\x95\x9C\xEA\xB8\x80 \xEB\x8F\x88", 4},                 // "한글 돈"
      {"\xF0\x9F\x8E\xB4 \xEC\x9E\x85", 3},                          // U+1F3B4, outside the BMP
      {std::string("a\0b", 3), 3},                                   // an embedded NUL stays one character
      {"", 0},
  };
  for (const auto& c : cases) {
    PPlatformAddon::ShowToast(c.text);
    // The count is in code points, not UTF-16 units: U+1F3B4 takes two units in a Java string but
    // counts once, so the second text gives 3 and not 4.
    EXPECT_EQ(take_java_log(env), "ShowToast " + described(c.text, c.code_points) + "\n");
  }
  // A malformed byte arrives as one replacement character.
  PPlatformAddon::ShowToast("x\xFFy");
  // The single byte FF becomes U+FFFD, which is EF BF BD in UTF-8, and its neighbours survive, so
  // three characters arrive.
  EXPECT_EQ(take_java_log(env), "ShowToast " + described("x\xEF\xBF\xBDy", 3) + "\n");
}

TEST_F(JvmHost, GenericCallsCarryTheirArgumentsAndResults) {
  PPlatformAddon::CallVoidReturnJavaFuncIII("Three", "(III)V", 1, -2, 2147483647);
  EXPECT_EQ(take_java_log(env), "Three 1 -2 2147483647\n");
  // The generic call takes a signed value and passes it on as it is; the clamp belongs to the
  // named SendLeaderBoard.
  PPlatformAddon::CallVoidReturnJavaFuncIL("SendLeaderBoard", "(IJ)V", 0, -5);
  EXPECT_EQ(take_java_log(env), "SendLeaderBoard 0 -5\n");
  EXPECT_EQ(PPlatformAddon::CallIntReturnJavaFunc("Answer", "()I"), 42);
  EXPECT_TRUE(PPlatformAddon::CallBoolReturnJavaFunc("Ready", "()Z"));
  EXPECT_EQ(PPlatformAddon::CallStringReturnJavaFunc("Text", "()Ljava/lang/String;"),
            "\xED\x95\x9C\xEA\xB8\x80 \xF0\x9F\x8E\xB4");
  EXPECT_EQ(PPlatformAddon::CallStringReturnJavaFunc("NoText", "()Ljava/lang/String;"), "");
}

TEST_F(JvmHost, MissingMethodsGiveTheNeutralResultAndLeaveNoException) {
  // A failed JNI method lookup leaves a NoSuchMethodError pending in the VM, so the bridge has to
  // clear it before anything else uses JNI on this thread.
  PPlatformAddon::CallVoidReturnJavaFunc("NoSuchMethod", "()V");
  EXPECT_FALSE(env->ExceptionCheck());
  // Methods that exist, looked up with another signature.
  EXPECT_EQ(PPlatformAddon::CallIntReturnJavaFunc("GetCrossCursor", "()I"), 0);
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_FALSE(PPlatformAddon::CallBoolReturnJavaFunc("Answer", "()Z"));
  EXPECT_EQ(PPlatformAddon::CallStringReturnJavaFunc("ShowADFront", "()Ljava/lang/String;"), "");
  EXPECT_FALSE(env->ExceptionCheck());
  // A class that does not exist.
  bridge::jni::JniTransport jni;
  // Goes to the transport directly because the addon's calls name their own host class. An empty
  // result tells the caller that no call was made.
  EXPECT_FALSE(jni.call_static("com/vantu/assist/Nowhere", "Vibrate", "(I)V",
                               std::array{bridge::HostValue::of_int(1)}));
  EXPECT_FALSE(env->ExceptionCheck());
  // Arguments that do not fit the signature are never passed to Java.
  EXPECT_FALSE(jni.call_static(PPlatformAddon::kHostClass, "Vibrate", "(I)V", std::array{bridge::HostValue::of_long(1)}));
  // Nothing has read the log since SetUp, so this covers every failed call above.
  EXPECT_EQ(take_java_log(env), "");
  // The bridge still works afterwards.
  PPlatformAddon::Vibrate(10);
  EXPECT_EQ(take_java_log(env), "Vibrate 10\n");
}

TEST_F(JvmHost, AJavaExceptionGivesTheNeutralResultAndIsCleared) {
  EXPECT_EQ(PPlatformAddon::CallIntReturnJavaFunc("Throws", "()I"), 0);
  EXPECT_FALSE(env->ExceptionCheck());
  // Most JNI functions must not be called while an exception is pending, so a working call here
  // shows that the thread is usable again.
  EXPECT_EQ(PPlatformAddon::CallIntReturnJavaFunc("Answer", "()I"), 42);
}

TEST_F(JvmHost, AnotherThreadIsAttachedForItsCalls) {
  // The worker does not use the fixture's env: a JNIEnv is valid only on the thread it belongs to,
  // so the bridge must find one for this thread.
  std::thread worker([] {
    PPlatformAddon::CallVoidReturnJavaFunc("CurrentThread", "()V");
    PPlatformAddon::Vibrate(20);
  });
  // Joining first makes sure that both notes are in the log before the main thread reads it.
  worker.join();
  EXPECT_EQ(take_java_log(env), "CurrentThread daemon\nVibrate 20\n");
}

}  // namespace

namespace {

// The helpers the native entry points use on the strings Java hands them.
TEST_F(JvmHost, EntryPointHelpersConvertJavaStringsAndFindTheVm) {
  const std::string texts[] = {"\xED\x95\x9C\xEA\xB8\x80 \xF0\x9F\x8E\xB4", "", std::string("a\0b", 3)};
  for (const std::string& text : texts) {
    jstring s = bridge::jni::new_string(env, text);
    ASSERT_NE(s, nullptr);
    // Java counts UTF-16 units: the first text is 11 bytes of UTF-8 and 4 characters, but 5 units,
    // since its last character needs a surrogate pair.
    EXPECT_EQ(env->GetStringLength(s), static_cast<jsize>(bridge::utf8_to_utf16(text).size()));
    EXPECT_EQ(bridge::jni::to_utf8(env, s), text);
    // The main thread was attached by creating the VM and does not return to Java between tests,
    // so local references would pile up unless deleted here.
    env->DeleteLocalRef(s);
  }
  EXPECT_EQ(bridge::jni::to_utf8(env, nullptr), "");

  JavaVM* vm = bridge::jni::java_vm();
  ASSERT_NE(vm, nullptr);
  // A null env is refused and must leave the VM already stored in place.
  EXPECT_FALSE(bridge::jni::set_java_vm_from(nullptr));
  EXPECT_EQ(bridge::jni::java_vm(), vm);
  // This changes the whole process, not just this test. jvm_env installs the VM only on its first
  // use, so without the restoring call below later tests would find no VM.
  bridge::jni::set_java_vm(nullptr);
  EXPECT_EQ(bridge::jni::current_env(), nullptr);
  EXPECT_EQ(PPlatformAddon::CallIntReturnJavaFunc("Answer", "()I"), 0) << "no VM, no call";
  EXPECT_TRUE(bridge::jni::set_java_vm_from(env));
  EXPECT_EQ(bridge::jni::java_vm(), vm);
  EXPECT_EQ(bridge::jni::current_env(), env);
  // Only the VM was taken away and put back; the transport installed with it works again without a
  // new install.
  EXPECT_EQ(PPlatformAddon::CallIntReturnJavaFunc("Answer", "()I"), 42);
}

}  // namespace
