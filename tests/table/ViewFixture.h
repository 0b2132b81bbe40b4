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

namespace viewtest {

// A hand state by pictures; a card's tag is its picture (the deck is laid out
// in order), so tests name cards by picture.
struct Layout {
  std::vector<std::vector<int>> floor;  // slot by slot, position 0 first
  std::vector<int> hands[3];
  std::vector<int> captured[3];
  int seat_to_move = 0;
};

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
  // Puts the layout into the rules core: a new hand, the deck in picture
  // order, then the floor, the hands and the captured piles.
  void lay_out(const Layout& layout);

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
