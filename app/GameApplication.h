#pragma once
// The application object: configures the drawing surface, the frame rate and
// the design resolution, loads the profile, greets the host and runs the
// title; pauses and resumes the game when it goes to the background and
// comes back.
#include "platform/engine/Application.h"
#include "platform/gfx/Backend.h"

// Colour, depth and stencil bits asked of the drawing surface.
struct GLContextAttrs {
  int red = 8, green = 8, blue = 8, alpha = 8;
  int depth = 24, stencil = 8;
};

class GameApplication : public plat::Application {
 public:
  static constexpr const char* kViewName = "Ambrell";
  static constexpr double kFrameInterval = 1.0 / 60.0;

  GameApplication();
  // Finishes the saves handed off, shuts the audio engine down.
  ~GameApplication() override;
  GameApplication(const GameApplication&) = delete;
  GameApplication& operator=(const GameApplication&) = delete;

  // The game table behind the scene flow's factory (the start hook does
  // this; a program without it gets the stand-in table).
  static void install_game_table();
  // The one instance (nullptr while there is none).
  static GameApplication* GetInstance();

  // The surface attributes, asked for before the surface is made.
  void initGLContextAttrs();
  const GLContextAttrs& context_attrs() const { return m_attrs; }

  // Window height / 960 of a window made at launch (0: fit the screen).
  void set_window_scale(float scale) { m_windowScale = scale; }
  // Saves go to a writer thread (set before launch; the default writes them
  // in place on the frame thread).
  void set_background_saves(bool background) { m_backgroundSaves = background; }
  // Launch straight into the game table instead of the title.
  void set_start_at_table(bool at_table) { m_startAtTable = at_table; }
  // Turn the first hand's guide on at launch (a person plays). Off by
  // default: the autoplay and the tests run without tips and never write
  // the guide file.
  void set_guide_enabled(bool enabled) { m_guideEnabled = enabled; }

  // The start-up sequence: uses the platform's view, or makes a window view
  // named "Ambrell" when there is none; frame interval 1/60 s; the saves'
  // writer when asked for; the profile's two records (and the guide when
  // enabled); the host's application information; the title. True.
  bool applicationDidFinishLaunching();

  // Frame loop stopped, main layer paused, clock paused, sounds paused,
  // saves finished.
  void did_enter_background() override;
  // Frame loop restarted, sounds resumed, clock resumed, main layer resumed.
  void will_enter_foreground() override;

  // True when launch had to make the view itself.
  bool made_own_view() const { return m_ownBackends.render != nullptr; }

 private:
  GLContextAttrs m_attrs;
  float m_windowScale = 0.f;
  bool m_startAtTable = false;
  bool m_backgroundSaves = false;
  static constexpr const char* kSaveReportKey = "profile.save-reports";
  bool m_guideEnabled = false;
  plat::Backends m_ownBackends;
};
