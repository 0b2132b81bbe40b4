// The native entry points of the host class com.vantu.assist.G, the load hook
// of the shared library, and the entry points a test host uses to run the
// game headlessly and drive its frames. The host must make every call on the
// thread that runs the frames.
#include <jni.h>

#include <memory>
#include <string>

#include "frontend/CRvLayer.h"
#include "profile/AppManager.h"
#include "platform/bridge/JniTransport.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "app/GameApplication.h"
#include "shell/HostCallbacks.h"
#include "shell/MainLayer.h"
#include "app/StartHook.h"

namespace {

GameApplication* g_app = nullptr;
// The backends of a headless run started by a test host.
plat::Backends g_test_backends;

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  bridge::jni::install(vm);
  g_app = NativeStartHook();
  return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_vantu_assist_G_nativeCallAppInfo(JNIEnv* env, jclass, jstring t0, jstring t1,
                                                                  jstring t2, jstring t3, jstring t4, jstring t5,
                                                                  jint v1, jint v2) {
  const jstring in[6] = {t0, t1, t2, t3, t4, t5};
  std::string texts[6];
  for (int i = 0; i < 6; ++i) texts[i] = bridge::jni::to_utf8(env, in[i]);
  HostCallbacks::OnCallAppInfo(texts, v1, v2);
}

JNIEXPORT void JNICALL Java_com_vantu_assist_G_nativeOnSendIntValue(JNIEnv*, jclass, jint value) {
  HostCallbacks::OnSendIntValue(value);
}

JNIEXPORT void JNICALL Java_com_vantu_assist_G_nativeAppFinish(JNIEnv*, jclass) { HostCallbacks::OnAppFinish(); }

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
  HostCallbacks::OnGoogleLoginSuccess();
}

// ---- for test hosts only ------------------------------------------------------

// Starts the game on the offscreen backend with the given asset root and
// writable directory; false when the offscreen surface cannot be made. The
// game starts once per process: a later call changes nothing and gives false
// (the running scene holds textures of the backend it was started on).
JNIEXPORT jboolean JNICALL Java_com_vantu_assist_G_nativeTestStart(JNIEnv* env, jclass, jstring assets,
                                                                   jstring data) {
  if (g_test_backends.render) return JNI_FALSE;
  if (!g_app) g_app = NativeStartHook();
  plat::BackendOptions options;
  options.kind = plat::BackendKind::Offscreen;
  g_test_backends = plat::create_backends(options);
  if (!g_test_backends.render) return JNI_FALSE;
  plat::FileUtils::set_asset_root(bridge::jni::to_utf8(env, assets));
  const std::string dir = bridge::jni::to_utf8(env, data);
  plat::FileUtils::set_writable_dir(dir);
  plat::Director::instance().init(g_test_backends.render.get(), g_test_backends.audio.get());
  return g_app->applicationDidFinishLaunching() ? JNI_TRUE : JNI_FALSE;
}

// Runs `count` frames of 1/60 s on the game clock; none before the game has
// been started through nativeTestStart.
JNIEXPORT void JNICALL Java_com_vantu_assist_G_nativeTestFrames(JNIEnv*, jclass, jint count) {
  if (!g_test_backends.render) return;
  plat::Director& director = plat::Director::instance();
  for (jint i = 0; i < count && !director.ended(); ++i) director.frame(GameApplication::kFrameInterval);
}

// True once the game has asked the platform to end.
JNIEXPORT jboolean JNICALL Java_com_vantu_assist_G_nativeTestEnded(JNIEnv*, jclass) {
  return plat::Director::instance().ended() ? JNI_TRUE : JNI_FALSE;
}

// The input state of the running main layer, -1 when there is none.
JNIEXPORT jint JNICALL Java_com_vantu_assist_G_nativeTestInputState(JNIEnv*, jclass) {
  auto* layer = dynamic_cast<CRvLayer*>(FindMainLayer());
  return layer ? layer->input_state() : -1;
}

// Application-information text `index` (0..5) as the game holds it.
JNIEXPORT jstring JNICALL Java_com_vantu_assist_G_nativeTestAppInfoText(JNIEnv* env, jclass, jint index) {
  if (index < 0 || index >= 6) return bridge::jni::new_string(env, "");
  return bridge::jni::new_string(env, AppManager::GetInstance()->app_info_text[index]);
}

// Application-information integer `index` (0..1).
JNIEXPORT jint JNICALL Java_com_vantu_assist_G_nativeTestAppInfoInt(JNIEnv*, jclass, jint index) {
  if (index < 0 || index >= 2) return 0;
  return AppManager::GetInstance()->app_info_int[index];
}

}  // extern "C"
