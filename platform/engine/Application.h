#pragma once
// The application object the director reports the window system's life
// events to.
namespace plat {

class Application {
 public:
  virtual ~Application() = default;
  // The application went to the background (window minimised or hidden).
  virtual void did_enter_background() {}
  // The application came back to the foreground.
  virtual void will_enter_foreground() {}
};

}  // namespace plat
