// The native entry points of the host class com.vantu.assist.G, the load
// hook of the shared library and the host start, SDL_main. The host is asked
// to make every call on the thread that runs the frames; a callback that
// reaches the game from another thread is queued and runs at the next frame
// (bridge::FrameThreadCalls). Its arguments are converted on the calling
// thread, whose JNIEnv they belong to.
// The value getters answer constants and so answer on any thread.
#include <jni.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "app/DesktopOptions.h"
#include "app/DesktopRun.h"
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

// The options of a host start, or nullopt (said on standard error) when the
// arguments ask for anything but the game in its window.
std::optional<DesktopOptions> host_start_options(int argc, char** argv) {
  std::string error;
  std::optional<DesktopOptions> options = ParseDesktopOptions(argc, argv, error);
  if (options && (options->mode != DesktopMode::Window || options->offscreen || options->null_backend ||
                  options->screenshot_seconds >= 0))
    error = "a host starts the game in its window only";
  if (!error.empty()) {
    std::fprintf(stderr, "ambrell: %s\n", error.c_str());
    return std::nullopt;
  }
  // A phone's screen has the picture's proportions or near them: the host
  // keeps the exact fit, whatever --stretch says.
  options->stretch = true;
  return options;
}

}  // namespace

extern "C" {

// The host start: SDL's activity, or a host standing in for it, loads the
// library (JNI_OnLoad installs the Java transport), then calls this on a
// thread of its own with the arguments its activity gives (argv[0] a program
// name, then the desktop game's window options: --data-dir DIR and
// --assets DIR where the host keeps them, --scale, --at-table). That thread
// runs the frames until the game ends; the host's callbacks made on other
// threads wait for its next frame. SDL's background and foreground events run
// the application's pause and resume. Returns the desktop game's status: 0,
// 1 when the data directory cannot be used, 2 for refused arguments or a
// profile that cannot be played on.
JNIEXPORT int SDL_main(int argc, char** argv) {
  const std::optional<DesktopOptions> options = host_start_options(argc, argv);
  if (!options) return kExitRefused;
  return RunWindowGame(*options, DesktopGame::Host::Installed);
}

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
