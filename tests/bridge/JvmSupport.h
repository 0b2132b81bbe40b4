#pragma once
// The Java VM of a JVM test process: created once, on first use, with the
// class path the build compiled the test's host class into, and installed as
// the bridge's VM and transport.
#include <jni.h>

#include <string>

namespace bridge_test {

// The main thread's JNIEnv; fails the test (and returns nullptr) when no VM
// could be created.
JNIEnv* jvm_env();

// The host class's log since the last read, through plain JNI calls (the
// log is ASCII), so that the bridge under test does not read its own output.
std::string take_java_log(JNIEnv* env);

}  // namespace bridge_test
