/*
 * Makes the scenes that screens switch to. The game and review scenes come from replaceable
 * factories held here, so asking for one before its factory is installed gives nullptr; the others
 * are built directly by their classes.
 */
#include "frontend/SceneFlow.h"

#include "frontend/CSceneAD.h"
#include "frontend/CSceneOption.h"
#include "frontend/CSceneReviewList.h"
#include "frontend/CSceneStart.h"

namespace SceneFlow {

namespace {

SceneFactory& game_factory() {
  // Created on first use, so a factory can be installed even during static initialisation.
  static SceneFactory factory;
  return factory;
}

ReviewSceneFactory& review_factory() {
  static ReviewSceneFactory factory;
  return factory;
}

}  // namespace

plat::ScenePtr create_game_scene() {
  // Calling an empty std::function would throw, hence the test.
  if (game_factory()) return game_factory()();
  return nullptr;
}

void set_game_scene_factory(SceneFactory factory) { game_factory() = std::move(factory); }

plat::ScenePtr create_review_scene(const history::HandRecord& record) {
  if (review_factory()) return review_factory()(record);
  return nullptr;
}

void set_review_scene_factory(ReviewSceneFactory factory) { review_factory() = std::move(factory); }

plat::ScenePtr create_review_list_scene() { return CSceneReviewList::createScene(); }
plat::ScenePtr create_lobby_scene() { return CSceneOption::createScene(); }
plat::ScenePtr create_title_scene() { return CSceneStart::createScene(); }
plat::ScenePtr create_ad_scene() { return CSceneAD::createScene(); }

}  // namespace SceneFlow
