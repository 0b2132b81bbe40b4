// The native entry points of the host class com.vantu.assist.G and the load
// hook of the shared library. The host is asked to make every call on the
// thread that runs the frames; a callback that reaches the game from another
// thread is queued and runs at the next frame (bridge::FrameThreadCalls). Its
// arguments are converted on the calling thread, whose JNIEnv they belong to.
// The value getters answer constants and so answer on any thread.
#include <jni.h>

#include <string>
#include <utility>

#include "app/StartHook.h"
#include "platform/bridge/FrameThreadCalls.h"
#include "platform/bridge/JniTransport.h"
#include "shell/HostCallbacks.h"

namespace {

// The texts of one application-information delivery, carried to the frame
// thread by value.
struct AppInfoTexts {
  std::string texts[6];
};

void on_frame_thread(bridge::FrameThreadCalls::Call call) {
  bridge::FrameThreadCalls::instance().run_or_queue(std::move(call));
}

}  // namespace

extern "C" {

// The loading thread runs the frames until the thread that starts them
// claims them.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  bridge::FrameThreadCalls::instance().claim();
  bridge::jni::install(vm);
  NativeStartHook();
  return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_vantu_assist_G_nativeCallAppInfo(JNIEnv* env, jclass, jstring t0, jstring t1,
                                                                  jstring t2, jstring t3, jstring t4, jstring t5,
                                                                  jint v1, jint v2) {
  const jstring in[6] = {t0, t1, t2, t3, t4, t5};
  AppInfoTexts info;
  for (int i = 0; i < 6; ++i) info.texts[i] = bridge::jni::to_utf8(env, in[i]);
  on_frame_thread([info, v1, v2] { HostCallbacks::OnCallAppInfo(info.texts, v1, v2); });
}

JNIEXPORT void JNICALL Java_com_vantu_assist_G_nativeOnSendIntValue(JNIEnv*, jclass, jint value) {
  on_frame_thread([value] { HostCallbacks::OnSendIntValue(value); });
}

JNIEXPORT void JNICALL Java_com_vantu_assist_G_nativeAppFinish(JNIEnv*, jclass) {
  on_frame_thread([] { HostCallbacks::OnAppFinish(); });
}

JNIEXPORT jint JNICALL Java_com_vantu_assist_G_nativeGetIntValue(JNIEnv*, jclass, jint key) {
  return HostCallbacks::GetIntValue(key);
}

JNIEXPORT jlong JNICALL Java_com_vantu_assist_G_nativeGetInt64Value(JNIEnv*, jclass, jint key) {
  return static_cast<jlong>(HostCallbacks::GetInt64Value(key));
}

JNIEXPORT jstring JNICALL Java_com_vantu_assist_G_nativeGetStringValue(JNIEnv* env, jclass, jint key) {
  return bridge::jni::new_string(env, HostCallbacks::GetStringValue(key));
}

JNIEXPORT void JNICALL Java_com_vantu_assist_G_nativeGoogleLoginSuccess(JNIEnv*, jclass) {
  on_frame_thread([] { HostCallbacks::OnGoogleLoginSuccess(); });
}

}  // extern "C"
