#pragma once
// Which scene replaces which. The game table is built by a factory that the
// application installs (the table lies above this layer).
#include <functional>

#include "history/HandRecord.h"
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

// The review of a recorded hand, move by move, from the factory that the
// application installs (it shows the hand on the table's views, which lie
// above this layer); nullptr when none is installed. Closing it leads back
// to the list of the last hands.
using ReviewSceneFactory = std::function<plat::ScenePtr(const history::HandRecord& record)>;
plat::ScenePtr create_review_scene(const history::HandRecord& record);
// Installs the review's factory; an empty function removes it.
void set_review_scene_factory(ReviewSceneFactory factory);

// The list of the last hands from the history (the lobby's "지난 판 보기");
// a hand picked opens its review, Back leads to the lobby.
plat::ScenePtr create_review_list_scene();

// The lobby (the table's menu button leads here; it leads back to a new game
// scene).
plat::ScenePtr create_lobby_scene();

plat::ScenePtr create_title_scene();
plat::ScenePtr create_ad_scene();

}  // namespace SceneFlow
