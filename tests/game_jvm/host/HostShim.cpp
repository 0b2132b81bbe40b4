// The test host's native side, standing in for what SDL's activity does on a
// phone: it opens the product library by its path, finds the host start
// SDL_main by name and runs it on the calling Java thread with the given
// arguments. It also pushes SDL's lifecycle and quit events into the game's
// event queue (a bare X server has no window manager to minimise with), and
// reads the hand state out of a main save file. Loaded by the window test
// only; never part of the product.
#include <SDL.h>
#include <dlfcn.h>
#include <jni.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "profile/AppManager.h"
#include "profile/ProfileStore.h"

namespace {

using SdlMain = int (*)(int, char**);

std::string utf8(JNIEnv* env, jstring text) {
  if (!text) return {};
  const char* chars = env->GetStringUTFChars(text, nullptr);
  std::string out = chars ? chars : "";
  if (chars) env->ReleaseStringUTFChars(text, chars);
  return out;
}

// The event a test asks for by number: 0 background, 1 foreground, 2 quit.
Uint32 event_type(jint which) {
  switch (which) {
    case 0: return SDL_APP_WILLENTERBACKGROUND;
    case 1: return SDL_APP_DIDENTERFOREGROUND;
    case 2: return SDL_QUIT;
    default: return 0;
  }
}

}  // namespace

extern "C" {

// Runs `library`'s SDL_main with argv = {"ambrell", args...} on this thread
// and gives its status; -1 when the library cannot be opened or has no
// SDL_main (said on standard error).
JNIEXPORT jint JNICALL Java_HostShim_runMain(JNIEnv* env, jclass, jstring library, jobjectArray args) {
  const std::string path = utf8(env, library);
  void* handle = dlopen(path.c_str(), RTLD_NOW);
  if (!handle) {
    std::fprintf(stderr, "host shim: cannot open %s: %s\n", path.c_str(), dlerror());
    return -1;
  }
  auto start = reinterpret_cast<SdlMain>(dlsym(handle, "SDL_main"));
  if (!start) {
    std::fprintf(stderr, "host shim: %s has no SDL_main\n", path.c_str());
    dlclose(handle);
    return -1;
  }
  std::vector<std::string> texts{"ambrell"};
  const jsize count = args ? env->GetArrayLength(args) : 0;
  for (jsize i = 0; i < count; ++i) {
    auto arg = static_cast<jstring>(env->GetObjectArrayElement(args, i));
    texts.push_back(utf8(env, arg));
    env->DeleteLocalRef(arg);
  }
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  const int status = start(static_cast<int>(texts.size()), argv.data());
  dlclose(handle);
  return status;
}

// Pushes event `which` (see event_type) into SDL's queue; false when SDL
// refused it (no event system yet) or `which` is unknown.
JNIEXPORT jboolean JNICALL Java_HostShim_pushAppEvent(JNIEnv*, jclass, jint which) {
  SDL_Event event{};
  event.type = event_type(which);
  if (event.type == 0 || !SDL_WasInit(SDL_INIT_EVENTS)) return JNI_FALSE;
  return SDL_PushEvent(&event) == 1 ? JNI_TRUE : JNI_FALSE;
}

// The main save file's hand state (1 while a hand is in progress, 0 between
// hands); -1 when the file is missing or is not a main record.
JNIEXPORT jint JNICALL Java_HostShim_savedHandState(JNIEnv* env, jclass, jstring main_file) {
  std::ifstream in(utf8(env, main_file), std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() != sizeof(S_PROFILE_MAIN)) return -1;
  ProfileStore::Scramble(bytes.data(), bytes.size());
  int32_t state = 0;
  std::memcpy(&state, bytes.data() + offsetof(S_PROFILE_MAIN, snapshot_state), sizeof(state));
  return state;
}

}  // extern "C"
