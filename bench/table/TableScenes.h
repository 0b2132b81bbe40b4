#pragma once
// The table's views on a scene run by the director, and the scripts of the
// measured moments. A cycle lays its hand out and starts its motions (not
// measured), then runs the returned number of frames.
#include <memory>
#include <string>

#include "platform/engine/Scene.h"
#include "platform/gfx/Backend.h"
#include "platform/os/MemoryFileStore.h"

class CNodeGUI;
class CNodeCard;
class CNodeBar;

namespace bench {

enum class SceneKind { Scatter, Bomb, Sweep, Turn };
inline constexpr SceneKind kAllScenes[] = {SceneKind::Scatter, SceneKind::Bomb, SceneKind::Sweep, SceneKind::Turn};
const char* scene_name(SceneKind kind);

class TableScenes {
 public:
  TableScenes(plat::RenderBackend& render, plat::AudioBackend& audio, const std::string& asset_dir);
  ~TableScenes();

  // Sets the scene up for one cycle of `kind`; returns its frames.
  int start_cycle(SceneKind kind);

 private:
  void make_views();

  os::MemoryFileStore files_;
  plat::ScenePtr scene_;
  std::shared_ptr<CNodeGUI> gui_;
  std::shared_ptr<CNodeCard> view_;
  std::shared_ptr<CNodeBar> bar_;
  SceneKind running_ = SceneKind::Turn;
  bool set_up_ = false;  // running_ has been set up once
  bool scatter_running_ = false;
};

}  // namespace bench
