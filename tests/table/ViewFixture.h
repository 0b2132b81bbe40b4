#pragma once
// The table's three views on a bare scene, over the screen tests' harness
// (in-memory profile, recording host, audio double, real assets), with hand
// states laid out card by card in the rules core.
#include <initializer_list>
#include <memory>
#include <vector>

#include "table/CNodeBar.h"
#include "table/CNodeCard.h"
#include "table/CNodeGUI.h"
#include "tests/frontend/ScreenFixture.h"
#include "tests/table/HandLayout.h"

namespace viewtest {

class ViewTest : public screentest::ScreenTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sets the game-speed option (0, 1, 2: factors 2, 3, 4) before the views
  // are made.
  void set_speed_option(int option);
  // Makes the scene with the seat panels, the card view and the top bar, in
  // that order, and runs it; the card view starts a hand (initCard).
  void make_views();

  plat::Sprite* card(int tag) const { return view->getSpriteCardMainByTag(tag); }
  plat::Sprite* picture(int tag) const { return view->getSpriteCardImageByTag(tag); }
  // Number of children of the card view (effects live there).
  std::size_t view_children() const { return view->child_count(); }

  plat::ScenePtr scene;
  std::shared_ptr<CNodeGUI> gui;
  std::shared_ptr<CNodeCard> view;
  std::shared_ptr<CNodeBar> bar;
};

bool same_rect(const plat::Rect& a, const plat::Rect& b);
bool near(plat::Point a, plat::Point b, float tolerance = 0.01f);

}  // namespace viewtest
