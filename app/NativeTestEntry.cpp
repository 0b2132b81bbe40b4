// The entry points a test host uses to run the game headlessly and drive its
// frames. They are linked into libgame_test only, never into the product
// library. The thread that starts the game runs its frames; frames asked for
// on any other thread are not run.
#include <jni.h>

#include <string>

#include "app/GameApplication.h"
#include "app/StartHook.h"
#include "frontend/CRvLayer.h"
#include "platform/bridge/FrameThreadCalls.h"
#include "platform/bridge/JniTransport.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "profile/AppManager.h"
#include "shell/MainLayer.h"

namespace {

// The backends of the headless run.
plat::Backends g_test_backends;

}  // namespace

extern "C" {

// Starts the game on the offscreen backend with the given asset root and
// writable directory; the calling thread runs the frames from now on. False,
// with nothing started or written, when either path is null or empty (the
// game would otherwise save into the working directory) or the offscreen
// surface cannot be made. The game starts once per process: a later call
// changes nothing and gives false (the running scene holds textures of the
// backend it was started on).
JNIEXPORT jboolean JNICALL Java_com_vantu_assist_G_nativeTestStart(JNIEnv* env, jclass, jstring assets,
                                                                   jstring data) {
  if (g_test_backends.render) return JNI_FALSE;
  const std::string asset_root = bridge::jni::to_utf8(env, assets);
  const std::string dir = bridge::jni::to_utf8(env, data);
  if (asset_root.empty() || dir.empty()) return JNI_FALSE;
  GameApplication* app = NativeStartHook();
  plat::BackendOptions options;
  options.kind = plat::BackendKind::Offscreen;
  g_test_backends = plat::create_backends(options);
  if (!g_test_backends.render) return JNI_FALSE;
  bridge::FrameThreadCalls::instance().claim();
  plat::FileUtils::set_asset_root(asset_root);
  plat::FileUtils::set_writable_dir(dir);
  plat::Director::instance().init(g_test_backends.render.get(), g_test_backends.audio.get());
  return app->applicationDidFinishLaunching() ? JNI_TRUE : JNI_FALSE;
}

// Runs `count` frames of 1/60 s on the game clock, each after the host calls
// queued since the last one; none before the game has been started through
// nativeTestStart, and none off the thread that started it.
JNIEXPORT void JNICALL Java_com_vantu_assist_G_nativeTestFrames(JNIEnv*, jclass, jint count) {
  bridge::FrameThreadCalls& calls = bridge::FrameThreadCalls::instance();
  if (!g_test_backends.render || !calls.on_frame_thread()) return;
  plat::Director& director = plat::Director::instance();
  for (jint i = 0; i < count && !director.ended(); ++i) {
    calls.run_queued();
    director.frame(GameApplication::kFrameInterval);
  }
}

// The number of host calls waiting for the next frame.
JNIEXPORT jint JNICALL Java_com_vantu_assist_G_nativeTestQueuedCalls(JNIEnv*, jclass) {
  return static_cast<jint>(bridge::FrameThreadCalls::instance().queued());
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
