// The host calls against a Java host class that lacks some of the methods
// the game calls.
#include <gtest/gtest.h>

#include "services/PPlatformAddon.h"
#include "tests/bridge/JvmSupport.h"

namespace {

TEST(JvmPartialHost, CallsOfMissingMethodsAreSkippedWithTheNeutralResult) {
  JNIEnv* env = bridge_test::jvm_env();
  ASSERT_NE(env, nullptr);
  bridge_test::take_java_log(env);

  EXPECT_EQ(PPlatformAddon::GetCrossCursor(3), 0);  // no such method
  EXPECT_FALSE(env->ExceptionCheck());
  PPlatformAddon::CallAppInfo();                    // no such method
  EXPECT_FALSE(env->ExceptionCheck());
  PPlatformAddon::ShowToast("x");                   // the Java method takes an int
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_EQ(bridge_test::take_java_log(env), "");

  PPlatformAddon::Vibrate(10);
  EXPECT_EQ(bridge_test::take_java_log(env), "Vibrate 10\n");
  EXPECT_FALSE(env->ExceptionCheck());
}

}  // namespace
