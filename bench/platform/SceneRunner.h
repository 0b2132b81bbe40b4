#pragma once
// One way of drawing a bench scene: update to time t, draw, finish the frame.
#include <memory>
#include <string>

#include "bench/platform/BenchScene.h"
#include "platform/backend/SdlRenderBackend.h"

namespace plat {
struct FrameStats;
}

namespace bench {

class SceneRunner {
 public:
  virtual ~SceneRunner() = default;
  virtual void frame(double t) = 0;
  // How many texts were rendered so far; -1 when the runner does not count.
  virtual int text_renders() const { return -1; }
  // The director's frame counts; false when the runner has no director.
  virtual bool engine_stats(plat::FrameStats&) const { return false; }
};

// Direct SDL calls on the backend's renderer, with textures of their own.
std::unique_ptr<SceneRunner> make_bare_sdl(plat::backend::SdlRenderBackend& backend, const SceneSpec& spec,
                                           const std::string& asset_dir, bool present);
// The same sprites through the backend interface.
std::unique_ptr<SceneRunner> make_backend(plat::RenderBackend& backend, const SceneSpec& spec,
                                          const std::string& asset_dir);
// The same scene as engine nodes and actions, run by the director; nullptr
// when the engine is not built.
std::unique_ptr<SceneRunner> make_engine(plat::RenderBackend& backend, plat::AudioBackend& audio,
                                         const SceneSpec& spec, const std::string& asset_dir);

}  // namespace bench
