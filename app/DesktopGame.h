#pragma once
// The game in a desktop process: the application, the backends, the director
// on them and the desktop host, made in the start-up order and torn down in
// one place, the destructor (the application first, then the host, then the
// director, then the backends).
//
// Ownership: a run's seat-0 player, recording file and data folder must
// outlive the game (declare them before it); the session backend handed to
// start() is kept until the tear-down.
#include <memory>

#include "app/DesktopOptions.h"
#include "app/GameApplication.h"
#include "platform/bridge/DesktopHost.h"
#include "platform/gfx/Backend.h"

class DesktopGame {
 public:
  // Who answers the game's host calls.
  enum class Host {
    // The desktop host, installed by start() and removed at the tear-down.
    Desktop,
    // The transport already installed (a Java host's, by the library's load
    // hook): start() leaves it, makes the calling thread the frame thread and
    // runs the host's callbacks that arrived on other threads at each frame.
    Installed,
  };

  // Makes the application (through the start hook, which writes the start-up
  // line) and the backends the options ask for: none for --null, the
  // offscreen surface for --offscreen, a screenshot and a replay, else a
  // window (saying so when none can be opened). Nothing runs yet.
  explicit DesktopGame(const DesktopOptions& options);
  ~DesktopGame();
  DesktopGame(const DesktopGame&) = delete;
  DesktopGame& operator=(const DesktopGame&) = delete;

  // Where drawing goes (nullptr when no backend could be made).
  plat::RenderBackend* render() const { return backends_.render.get(); }

  // Starts the director on `session` (a backend wrapping render()) or, when
  // it is null, on render() itself, and connects `host`.
  void start(std::unique_ptr<plat::RenderBackend> session = nullptr, Host host = Host::Desktop);

  // Launches the application: the profile, the host's greeting, the first
  // scene. False, said on standard error, when the profile cannot be played
  // on (another game holds it, a save file cannot be read).
  bool launch();

 private:
  std::unique_ptr<GameApplication> app_;
  plat::Backends backends_;
  std::unique_ptr<plat::RenderBackend> session_;
  bridge::DesktopHost host_;
  bool host_installed_ = false;
  bool queued_calls_scheduled_ = false;
};
