/*
 * Sets up a pinned clock, a new hand and the table's three views for each view test, and releases
 * them afterwards in reverse.
 */
#include "tests/table/ViewFixture.h"

#include <cmath>

#include "platform/os/Clock.h"
#include "profile/AppManager.h"
#include "rules/CGameManager.h"

namespace viewtest {

void ViewTest::SetUp() {
  ScreenTest::SetUp();
  os::set_fixed_calendar_seconds(1767225600);
  start_new_hand();
}

void ViewTest::TearDown() {
  scene.reset();
  gui.reset();
  view.reset();
  bar.reset();
  // The pinned clock outlives the fixture object, so later tests would inherit it without this
  // reset.
  os::set_fixed_calendar_seconds(std::nullopt);
  ScreenTest::TearDown();
}

void ViewTest::set_speed_option(int option) { AppManager::GetInstance()->data.game_speed = option; }

void ViewTest::make_views() {
  scene = plat::Scene::create();
  gui = CNodeGUI::create();
  view = CNodeCard::create();
  bar = CNodeBar::create();
  scene->add_child(gui);
  scene->add_child(view);
  scene->add_child(bar);
  harness->run(scene);
  view->initCard();
}

// Exact float equality: rects reached by different arithmetic may differ.
bool same_rect(const plat::Rect& a, const plat::Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Tolerance applies per axis, inclusively: with 1, (0,0) and (1,1) are near though 1.41 apart.
bool near(plat::Point a, plat::Point b, float tolerance) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

}  // namespace viewtest
