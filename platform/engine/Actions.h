#pragma once
// Factories of every action the screens use. Each call makes a new action
// object; run it on one node with Node::run_action (an action object belongs
// to the one node that runs it). Durations are seconds of the director's
// clock; angles are degrees, clockwise.
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/engine/Action.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Geometry.h"

namespace plat::act {

// Waits `seconds`.
ActionPtr delay(float seconds);
// Calls `fn` once, when reached.
ActionPtr call(std::function<void()> fn);
// Calls `fn` once with the node that runs the action.
ActionPtr call_n(std::function<void(Node*)> fn);

// Runs the actions one after another; the time one overshoots goes to the next.
ActionPtr sequence(std::initializer_list<ActionPtr> actions);
ActionPtr sequence(std::vector<ActionPtr> actions);
// Runs the actions together; ends with the longest.
ActionPtr spawn(std::initializer_list<ActionPtr> actions);
ActionPtr spawn(std::vector<ActionPtr> actions);
// Plays `action` `times` times (restarting it, so relative moves add up).
ActionPtr repeat(ActionPtr action, int times);
// Plays `action` again and again until stopped.
ActionPtr repeat_forever(ActionPtr action);

// Moves the node's position to `target` / by `delta` over `seconds`.
ActionPtr move_to(float seconds, Point target);
ActionPtr move_by(float seconds, Point delta);
// Scales to `scale` on both axes / to (sx, sy) over `seconds`.
ActionPtr scale_to(float seconds, float scale);
ActionPtr scale_to(float seconds, float sx, float sy);
// Rotates to `degrees` the shorter way round (at most half a turn, ending on
// exactly `degrees`) / by `degrees` (clockwise) over `seconds`.
ActionPtr rotate_to(float seconds, float degrees);
ActionPtr rotate_by(float seconds, float degrees);

// Opacity to 255 / to 0 / to `opacity` over `seconds`.
ActionPtr fade_in(float seconds);
ActionPtr fade_out(float seconds);
ActionPtr fade_to(float seconds, uint8_t opacity);

// Instant: make visible / invisible.
ActionPtr show();
ActionPtr hide();
// Instant: removes the node from its parent (stopping its actions and listeners).
ActionPtr remove_self();

// Eases `action` (of finite length) with rate r: t^r, t^(1/r), and
// 0.5*(2t)^r below t = 0.5 else 1 - 0.5*(2-2t)^r.
ActionPtr ease_in(ActionPtr action, float rate);
ActionPtr ease_out(ActionPtr action, float rate);
ActionPtr ease_in_out(ActionPtr action, float rate);

// Plays `action` `factor` times faster: every duration and wait inside it
// lasts its nominal time divided by factor. factor <= 0 freezes it.
ActionPtr speed(ActionPtr action, float factor);

// Turns the node about its vertical axis (through its anchor) from
// `from_degrees` to `to_degrees` over `seconds`; the node and its children are
// drawn in perspective while the angle is not a whole turn.
ActionPtr turn_y(float seconds, float from_degrees, float to_degrees);

// Plays a frame animation on a Sprite target (other nodes: it only waits).
// The last frame stays shown at the end.
ActionPtr animate(AnimationPtr animation);

// Builds the animation of `count` frames cut from a sheet, row by row:
// frame i is the cell (origin_x + (i % columns) * cell_w,
// origin_y + (i / columns) * cell_h, cell_w, cell_h).
AnimationPtr animation_from_sheet(TexturePtr texture, int count, float cell_w, float cell_h, int columns,
                                  int loops, float seconds_per_frame, float origin_x = 0, float origin_y = 0);

// Ease functions on t in [0, 1] (exposed for tests and custom actions).
float ease_in_value(float t, float rate);
float ease_out_value(float t, float rate);
float ease_in_out_value(float t, float rate);

}  // namespace plat::act
