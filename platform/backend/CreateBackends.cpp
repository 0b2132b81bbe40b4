// Picks the backends at start-up; every failure falls to the next simpler
// kind: window -> offscreen -> null, a sound device -> silence.
#include <SDL.h>

#include <cstring>

#include "platform/backend/MixerAudio.h"
#include "platform/backend/NullBackend.h"
#include "platform/backend/OffscreenBackend.h"
#include "platform/backend/WindowBackend.h"

namespace plat {
namespace {

// SDL falls back to video drivers that draw nowhere when there is no display.
bool video_driver_shows() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

std::unique_ptr<AudioBackend> open_audio(const char* default_driver) {
  auto mixer = std::make_unique<backend::MixerAudio>(default_driver);
  if (mixer->is_open()) return mixer;
  return std::make_unique<backend::SilentAudio>();
}

}  // namespace

Backends create_backends(const BackendOptions& options) {
  Backends made;
  if (options.kind == BackendKind::Window) {
    if (auto window = backend::WindowBackend::create(options)) {
      made.render = std::move(window);
      made.audio = open_audio(nullptr);
      made.kind = BackendKind::Window;
      made.shown = video_driver_shows();
      return made;
    }
  }
  if (options.kind != BackendKind::Null) {
    // Offscreen sound goes to no speaker: the dummy driver mixes in time
    // without a sound card (SDL_AUDIODRIVER=disk records it instead).
    made.render = backend::OffscreenBackend::create();
    if (made.render) {
      made.audio = open_audio("dummy");
      made.kind = BackendKind::Offscreen;
      return made;
    }
  }
  made.render = std::make_unique<backend::NullRenderBackend>();
  made.audio = std::make_unique<backend::SilentAudio>();
  return made;
}

}  // namespace plat
