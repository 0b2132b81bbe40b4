#pragma once
// Which scene replaces which. The game table is built by a factory that the
// application installs (the table lies above this layer).
#include <functional>

#include "platform/engine/Scene.h"

namespace SceneFlow {

inline constexpr float kFadeToGame = 0.5f;
inline constexpr float kFadeLobby = 0.3f;
// Where the advert scene goes next.
inline constexpr int kAdReturnGame = 12;
inline constexpr int kAdReturnTitle = 13;

using SceneFactory = std::function<plat::ScenePtr()>;

// The game table's scene from the installed factory; nullptr when none is
// installed (the caller stays where it is).
plat::ScenePtr create_game_scene();
// Installs the game table's factory; an empty function removes it.
void set_game_scene_factory(SceneFactory factory);

// The lobby (the table's menu button leads here; it leads back to a new game
// scene).
plat::ScenePtr create_lobby_scene();

plat::ScenePtr create_title_scene();
plat::ScenePtr create_ad_scene();

}  // namespace SceneFlow
