#pragma once
// The browser build's frame loop: the page's animation frames drive the game
// (a blocking loop would freeze the tab).
#include <functional>

namespace os::web {

// Calls `frame` once per animation frame with the seconds since the previous
// one (at most 0.25 s, so a tab that was hidden does not jump the game on),
// and never returns to the caller's caller: main() ends here while the page
// keeps running.
[[noreturn]] void run_animation_frames(std::function<void(double seconds)> frame);

// Stops the animation frames for good and tells the page that the game has
// ended (the page says so over the canvas).
void end_animation_frames();

}  // namespace os::web
