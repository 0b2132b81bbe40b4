#include "tests/bridge/JvmSupport.h"

#include <gtest/gtest.h>

#include "platform/bridge/JniTransport.h"

// Under AddressSanitizer the VM needs the sanitizer's signal handling off:
// the VM itself takes SIGSEGV (null checks, safepoints, stack banging) and
// must see it first. Its own allocations are never freed before exit, so
// leak checking is off too. Read by the sanitizer's shared runtime at
// start-up, so it must stay visible to it (symbols are hidden by default);
// unused in other builds.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
  return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace bridge_test {
namespace {

JNIEnv* create_vm() {
  std::string class_path = std::string("-Djava.class.path=") + AMBRELL_TEST_CLASSPATH;
  JavaVMOption options[3] = {};
  options[0].optionString = class_path.data();
  options[1].optionString = const_cast<char*>("-Xrs");  // leave the process's signals alone
  options[2].optionString = const_cast<char*>("-Xcheck:jni");  // the VM checks every JNI use
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = 3;
  args.options = options;
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  void* env = nullptr;
  if (JNI_CreateJavaVM(&vm, &env, &args) != JNI_OK) return nullptr;
  bridge::jni::install(vm);
  return static_cast<JNIEnv*>(env);
}

}  // namespace

JNIEnv* jvm_env() {
  static JNIEnv* env = create_vm();
  EXPECT_NE(env, nullptr) << "no Java VM";
  return env;
}

std::string take_java_log(JNIEnv* env) {
  jclass cls = env->FindClass("com/vantu/assist/G");
  if (!cls) {
    env->ExceptionClear();
    return "<no host class>";
  }
  jmethodID take = env->GetStaticMethodID(cls, "takeLog", "()Ljava/lang/String;");
  auto s = static_cast<jstring>(env->CallStaticObjectMethod(cls, take));
  if (env->ExceptionCheck() || !s) {
    env->ExceptionClear();
    env->DeleteLocalRef(cls);
    return "<no log>";
  }
  const char* chars = env->GetStringUTFChars(s, nullptr);
  std::string out(chars);
  env->ReleaseStringUTFChars(s, chars);
  env->DeleteLocalRef(s);
  env->DeleteLocalRef(cls);
  return out;
}

}  // namespace bridge_test
