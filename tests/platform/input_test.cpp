/*
 * Checks how touches, wheel turns and back keys find their way through the node tree, mostly by
 * comparing a log written by the listeners with the expected order. Input visits nodes in the
 * reverse of drawing order. A listener takes part in the rest of a touch only if its began handler
 * returned true, and it shuts out those below only if it also swallows. Key events instead carry a
 * handled mark that ends the walk.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/ScrollView.h"
#include "tests/platform/Fixture.h"

namespace plat::fake {
namespace {

using TouchDispatch = EngineTest;

// A node with a touch listener that writes what it sees to a shared log.
struct Probe {
  NodePtr node = Node::create();
  TouchListenerPtr listener = std::make_shared<TouchListener>();
};

// The claim is what the began handler returns, while swallow is a flag on the listener. The
// handlers keep a reference to the log, so it must outlive every call they can get; the name is
// copied.
Probe make_probe(std::string& log, const std::string& name, bool claim, bool swallow) {
  Probe p;
  p.listener->swallow = swallow;
  p.listener->on_began = [&log, name, claim](const Touch&) {
    log += name + "b ";
    return claim;
  };
  p.listener->on_moved = [&log, name](const Touch&) { log += name + "m "; };
  p.listener->on_ended = [&log, name](const Touch&) { log += name + "e "; };
  p.listener->on_cancelled = [&log, name](const Touch&) { log += name + "c "; };
  p.node->add_touch_listener(p.listener);
  return p;
}

TEST_F(TouchDispatch, TopmostDrawnNodeHearsFirst) {
  std::string log;
  // Drawing order: under (z -1 child of mid), mid, top (z 2), over (child of top).
  Probe mid = make_probe(log, "mid", true, false);
  Probe under = make_probe(log, "under", true, false);
  Probe top = make_probe(log, "top", true, false);
  Probe over = make_probe(log, "over", true, false);
  scene->add_child(top.node, 2);
  scene->add_child(mid.node, 0);
  mid.node->add_child(under.node, -1);
  top.node->add_child(over.node);
  harness->press(10, 10);
  harness->move(20, 20);
  harness->release(20, 20);
  // A child with a negative z is drawn before its parent, so under hears last, after mid; over, at
  // the default z, hears before its parent top. Each phase reaches every claimer before the next
  // begins.
  EXPECT_EQ(log, "overb topb midb underb overm topm midm underm overe tope mide undere ");
}

TEST_F(TouchDispatch, SwallowingStopsOnlyClaimedTouches) {
  struct Case {
    bool top_claims, top_swallows;
    std::string expected;
  } cases[] = {
      {true, true, "topb tope "},
      {false, true, "topb lowb lowe "},
      {true, false, "topb lowb tope lowe "},
      {false, false, "topb lowb lowe "},
  };
  for (const Case& c : cases) {
    std::string log;
    Probe low = make_probe(log, "low", true, false);
    Probe top = make_probe(log, "top", c.top_claims, c.top_swallows);
    scene->add_child(low.node);
    scene->add_child(top.node);
    harness->touch(5, 5);
    EXPECT_EQ(log, c.expected);
    // The log dies with this round and the listeners refer to it, so the nodes must leave the
    // scene before the next touch.
    scene->remove_all_children();
  }
}

TEST_F(TouchDispatch, ListenersGoWithTheirNodeAndPausedNodesHearNothing) {
  std::string log;
  // This probe claims, swallows and ends up on top, so a listener that came back with its node
  // would hide the touch from all the others.
  Probe gone = make_probe(log, "gone", true, true);
  Probe paused = make_probe(log, "paused", true, true);
  Probe child = make_probe(log, "child", true, false);
  scene->add_child(paused.node);
  paused.node->add_child(child.node);
  scene->add_child(gone.node);
  gone.node->remove_from_parent();
  EXPECT_EQ(gone.listener->owner(), nullptr);
  EXPECT_TRUE(gone.node->touch_listeners().empty());
  scene->add_child(gone.node);  // back on stage, but its listener is gone
  paused.node->pause();
  harness->touch(1, 1);
  EXPECT_EQ(log, "childb childe ");
  log.clear();
  paused.node->resume();
  harness->touch(1, 1);
  EXPECT_EQ(log, "childb pausedb childe pausede ");
}

TEST_F(TouchDispatch, ClaimerRemovedMidTouchGetsNoMoreAndRemovalInsideItsOwnHandlerIsSafe) {
  std::string log;
  Probe keep = make_probe(log, "keep", true, false);
  scene->add_child(keep.node);
  // A popup that removes itself when the touch ends (its last owner is the
  // parent, so it is destroyed during dispatch unless the dispatcher holds it).
  {
    Probe popup = make_probe(log, "pop", true, false);
    // A raw pointer, because a NodePtr inside the node's own listener would form a cycle and keep
    // the popup alive.
    Node* raw = popup.node.get();
    popup.listener->on_ended = [&log, raw](const Touch&) {
      raw->remove_from_parent();
      // Reads the node after its removal, which works only while the dispatcher holds the node
      // through the call.
      log += "pop-closed(" + std::to_string(raw->child_count()) + ") ";
    };
    scene->add_child(popup.node);
  }
  Probe later = make_probe(log, "later", true, false);
  scene->add_child(later.node);
  harness->press(3, 3);
  // Removed between press and move: it has claimed the touch but gets neither the move nor the
  // end, though the test still holds the node.
  later.node->remove_from_parent();
  harness->move(4, 4);
  harness->release(4, 4);
  EXPECT_EQ(log, "laterb popb keepb popm keepm pop-closed(0) keepe ");
  EXPECT_EQ(scene->child_count(), 1u);
}

TEST_F(TouchDispatch, TouchCarriesStartPreviousAndCurrentPlaces) {
  auto n = Node::create();
  auto l = std::make_shared<TouchListener>();
  Touch seen;
  l->on_began = [](const Touch&) { return true; };
  l->on_moved = [&](const Touch& t) { seen = t; };
  n->add_touch_listener(l);
  scene->add_child(n);
  harness->press(100, 200);
  harness->move(110, 230);
  harness->move(120, 260);
  EXPECT_FLOAT_EQ(seen.start.y, 200);
  EXPECT_FLOAT_EQ(seen.previous.y, 230);
  EXPECT_FLOAT_EQ(seen.location.x, 120);
  harness->release(120, 260);
  // Events polled from the backend go the same way, at the next frame.
  bool began = false;
  l->on_began = [&](const Touch& t) { return began = t.location.x == 7; };
  render->events.push_back({WindowEvent::Kind::TouchBegan, {7, 8}});
  EXPECT_FALSE(began);
  frames(1);
  EXPECT_TRUE(began);
}

using KeyDispatch = EngineTest;

using WheelDispatch = EngineTest;

TEST_F(WheelDispatch, WheelScrollsTheViewUnderThePointerUnlessSomethingAboveSwallows) {
  const struct {
    const char* what;
    float x, y;
    bool swallower_above, touch_held;
    float moved;
  } cases[] = {
      {"over the view", 100, 100, false, false, 48},
      {"beside the view", 300, 100, false, false, 0},
      {"under a swallowing layer", 100, 100, true, false, 0},
      {"while a touch is held", 100, 100, false, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto view = ScrollView::create({200, 400});
    // The offset can run from 400 - 1000 = -600 to 0. Starting at -300 leaves room for the 48, so
    // a full step gives -252 and the ends play no part.
    view->set_inner_size({200, 1000});
    view->set_content_offset({0, -300});
    scene->add_child(view);
    if (c.swallower_above) {
      auto cover = Node::create();
      auto l = std::make_shared<TouchListener>();
      l->swallow = true;
      l->on_began = [](const Touch&) { return true; };
      cover->add_touch_listener(l);
      scene->add_child(cover);
    }
    // The held touch lies outside the 200 x 400 view, so it is the touch itself that blocks the
    // wheel, not a drag of this view.
    if (c.touch_held) harness->press(250, 450);
    harness->wheel(c.x, c.y, 48);
    EXPECT_FLOAT_EQ(view->content_offset().y, -300 + c.moved);
    if (c.touch_held) harness->release(250, 450);
    // Never past its ends.
    harness->wheel(c.x, c.y, 5000);
    EXPECT_LE(view->content_offset().y, 0);
    scene->remove_all_children();
  }
}

TEST_F(KeyDispatch, HandledMarkStopsPropagation) {
  std::string log;
  auto add = [&](const std::string& name, bool handles, int z) {
    auto n = Node::create();
    auto k = std::make_shared<KeyListener>();
    k->on_key_released = [&log, name, handles](KeyEvent& e) {
      log += name + " ";
      if (handles) e.handled = true;
    };
    n->add_key_listener(k);
    scene->add_child(n, z);
    return n;
  };
  auto layer = add("layer", true, 0);
  auto popup = add("popup", true, 5);
  auto overlay = add("overlay", false, 9);
  // The overlay leaves the event unmarked, so it goes on to the popup, whose mark keeps it from
  // the layer.
  harness->back();
  EXPECT_EQ(log, "overlay popup ");
  log.clear();
  popup->remove_from_parent();
  harness->back();
  EXPECT_EQ(log, "overlay layer ");
  log.clear();
  layer->pause();
  harness->back();
  EXPECT_EQ(log, "overlay ");
}

}  // namespace
}  // namespace plat::fake
