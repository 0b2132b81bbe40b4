#pragma once
// The bridge transport to a Java VM: the Android host's, or one a desktop
// program or test has created. Also the JNI helpers the native entry points
// need (the VM installed at load time, the calling thread's JNIEnv, string
// conversions). Only code that talks JNI includes this header.
#include <jni.h>

#include <string>
#include <string_view>

#include "platform/bridge/HostBridge.h"

namespace bridge::jni {

// Installs the process's Java VM, as JNI_OnLoad or the native start hook
// receives it (not owned; nullptr removes it).
void set_java_vm(JavaVM* vm);
JavaVM* java_vm();

// Installs the VM behind `env` (for a start hook that is handed a JNIEnv,
// such as a native method's first argument). False when env is null or
// gives no VM.
bool set_java_vm_from(JNIEnv* env);

// Installs `vm` and makes the JNI transport the process-wide transport: what
// JNI_OnLoad or the native start hook of a Java host calls.
void install(JavaVM* vm);

// The JNIEnv of the calling thread on the installed VM. A thread not yet
// known to the VM is attached and detached again when it ends. nullptr when
// no VM is installed or attaching fails.
JNIEnv* current_env();

// Clears a pending Java exception; returns whether there was one.
bool clear_exception(JNIEnv* env);

// The UTF-8 text of a Java string (characters outside the Basic Multilingual
// Plane included); empty for null. The reference is not released.
std::string to_utf8(JNIEnv* env, jstring text);

// A new local Java string holding the UTF-8 text; nullptr (and no pending
// exception) when it cannot be made. The caller releases it.
jstring new_string(JNIEnv* env, std::string_view utf8);

// Every call looks up the class and the static method again (nothing is
// cached; the class is found with FindClass, so on Android the calls are made
// from the thread the host runs the game on, whose class loader knows the
// host class), converts the arguments, calls, converts the result and releases
// every local reference it made. A class or method that cannot be found, or
// a Java exception thrown by the method, leaves no pending exception and
// gives nullopt.
class JniTransport final : public Transport {
 public:
  std::optional<HostValue> call_static(std::string_view class_path, std::string_view name,
                                       std::string_view signature,
                                       std::span<const HostValue> args) override;
};

}  // namespace bridge::jni
