// The window backend on SDL's dummy video driver: event mapping, exact fit,
// and survival at any window size.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>

#include "platform/backend/ExactFit.h"
#include "platform/backend/OffscreenBackend.h"
#include "platform/backend/WindowBackend.h"
#include "tests/backend/TestFiles.h"

namespace {

using Kind = plat::WindowEvent::Kind;
using plat::Point;
using plat::backend::ExactFit;
using plat::backend::WindowBackend;

// Pixels run down from the top left and design units run up from the bottom left, so y is flipped
// as well as scaled. In a 300x300 window pixel (150, 75) gives x = 150 * 540 / 300 = 270 and y =
// 960 - 75 * 960 / 300 = 720.
TEST(ExactFitTest, StretchesEachAxisOnItsOwn) {
  struct Case {
    int w, h;
    Point pixel, design;
  };
  const Case cases[] = {
      {540, 960, {0, 0}, {0, 960}},          {540, 960, {540, 960}, {540, 0}},
      {1080, 960, {540, 480}, {270, 480}},   {270, 960, {270, 240}, {540, 720}},
      {300, 300, {150, 75}, {270, 720}},     {1, 1, {1, 1}, {540, 0}},
  };
  for (const Case& c : cases) {
    const ExactFit fit{c.w, c.h};
    const Point design = fit.to_design(c.pixel.x, c.pixel.y);
    EXPECT_FLOAT_EQ(design.x, c.design.x) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(design.y, c.design.y) << c.w << "x" << c.h;
    const Point back = fit.to_pixels(design);
    EXPECT_NEAR(back.x, c.pixel.x, 1e-3);
    EXPECT_NEAR(back.y, c.pixel.y, 1e-3);
  }
}

// The kept area is the largest 540:960 rectangle in the window, cut to whole pixels. For 1000x1000
// the width is 1000 * 540 / 960 = 562.5, cut to 562, and x is (1000 - 562) / 2 = 219. Without keep
// the area is the whole window.
TEST(FitAreaTest, KeepsTheDesignsProportionsCentred) {
  struct Case {
    int w, h;
    bool keep;
    plat::backend::FitArea area;
  };
  const Case cases[] = {
      {540, 960, true, {0, 0, 540, 960}},     {1080, 960, true, {270, 0, 540, 960}},
      {540, 1200, true, {0, 120, 540, 960}},  {1000, 1000, true, {219, 0, 562, 1000}},
      {1080, 960, false, {0, 0, 1080, 960}},  {0, 0, true, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const plat::backend::FitArea a = plat::backend::fit_area(c.w, c.h, c.keep);
    EXPECT_EQ(std::tie(a.x, a.y, a.w, a.h), std::tie(c.area.x, c.area.y, c.area.w, c.area.h))
        << c.w << "x" << c.h << (c.keep ? " kept" : " stretched");
  }
}

// A positive scale multiplies the design height of 960 and ignores the screen, so 2.0 gives 1920
// even on a screen 700 high. A scale of 0 fits the screen: 960 where there is room or the screen
// height is 0, less on a 768 screen. In the last case 960 * 0.0001 = 0.096 is raised to 1.
TEST(WindowSize, ScaleOrFitTheScreen) {
  EXPECT_EQ(WindowBackend::window_height_for(0.5f, 1080), 480);
  EXPECT_EQ(WindowBackend::window_height_for(2.0f, 700), 1920);
  EXPECT_EQ(WindowBackend::window_height_for(0, 1440), 960);
  EXPECT_EQ(WindowBackend::window_height_for(0, 768), 706);
  EXPECT_EQ(WindowBackend::window_height_for(0, 0), 960);
  EXPECT_EQ(WindowBackend::window_height_for(0.0001f, 1080), 1);
}

// Each test gets a fresh 270x480 window, half the design size, so one pixel is two design units.
// The push helpers put raw SDL events into SDL's queue under this window's id, and events()
// returns what the backend made of them.
class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads the driver name when its video part starts, so this has to come before create().
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    plat::BackendOptions options;
    options.kind = plat::BackendKind::Window;
    options.window_scale = 0.5f;
    window_ = WindowBackend::create(options);
    ASSERT_TRUE(window_);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_->window(), &w, &h);
    ASSERT_EQ(w, 270);
    ASSERT_EQ(h, 480);
    // Whatever creating the window queued is thrown away, so that events() returns only what the
    // test pushed.
    drain();
  }

  void drain() {
    plat::WindowEvent ignored;
    while (window_->poll_event(ignored)) {
    }
  }
  void push_window_event(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window_->window());
    e.window.event = what;
    SDL_PushEvent(&e);
  }
  void push_button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window_->window());
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  void push_motion(int x, int y, Uint32 state) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window_->window());
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    SDL_PushEvent(&e);
  }
  void push_key_up(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(window_->window());
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  std::vector<plat::WindowEvent> events() {
    std::vector<plat::WindowEvent> out;
    plat::WindowEvent e;
    while (window_->poll_event(e)) out.push_back(e);
    return out;
  }
  void draw_something() {
    const Point quad[4] = {{100, 100}, {400, 200}, {400, 600}, {100, 700}};
    const Point triangle[3] = {{0, 0}, {540, 0}, {270, 960}};
    window_->begin_frame();
    window_->set_clip(50, 50, 400, 800);
    window_->draw_polygon(triangle, {0, 128, 0, 255});
    if (texture_) window_->draw_texture(*texture_, 0, 0, 40, 20, quad, {});
    window_->end_frame();
  }

  std::unique_ptr<WindowBackend> window_;
  // Declared after window_, so it is destroyed first, while the backend that loaded it still
  // exists.
  plat::TexturePtr texture_;
};

// Seven SDL events give three touch events. In this window x doubles and y is 960 minus twice the
// pixel: the press at (135, 120) becomes (270, 720) and the motion to (27, 48) becomes (54, 864).
TEST_F(Window, MouseIsTheSingleTouchInDesignUnits) {
  push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10);  // not a touch
  push_motion(5, 5, 0);                                       // hovering: not a touch
  push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 135, 120);
  push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1);  // a second press while held
  push_motion(27, 48, SDL_BUTTON_LMASK);
  push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 270, 480);
  push_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 270, 480);  // nothing held any more
  const auto got = events();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].kind, Kind::TouchBegan);
  EXPECT_FLOAT_EQ(got[0].design.x, 270);
  EXPECT_FLOAT_EQ(got[0].design.y, 720);
  EXPECT_EQ(got[1].kind, Kind::TouchMoved);
  EXPECT_FLOAT_EQ(got[1].design.x, 54);
  EXPECT_FLOAT_EQ(got[1].design.y, 864);
  EXPECT_EQ(got[2].kind, Kind::TouchEnded);
  EXPECT_FLOAT_EQ(got[2].design.x, 540);
  EXPECT_FLOAT_EQ(got[2].design.y, 0);

  // A release the window never saw ends the touch at the next motion.
  push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
  // The state shows no button held, so the touch ends here though no button-up came.
  push_motion(20, 20, 0);
  const auto lost = events();
  ASSERT_EQ(lost.size(), 2u);
  EXPECT_EQ(lost[1].kind, Kind::TouchEnded);
}

// A positive notch count gives a negative wheel value, and a flipped direction turns the sign once
// more, so 1 flipped equals -1 normal. The position is mapped as for a touch.
TEST_F(Window, WheelNotchesScrollByAStepUnderThePointer) {
  const struct {
    int notches;
    Uint32 direction;
    float dy;
  } cases[] = {{-1, SDL_MOUSEWHEEL_NORMAL, WindowBackend::kWheelStep},
               {2, SDL_MOUSEWHEEL_NORMAL, -2 * WindowBackend::kWheelStep},
               {1, SDL_MOUSEWHEEL_FLIPPED, WindowBackend::kWheelStep}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notches);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = SDL_GetWindowID(window_->window());
    e.wheel.y = c.notches;
    e.wheel.direction = c.direction;
    e.wheel.mouseX = 135;
    e.wheel.mouseY = 120;
    SDL_PushEvent(&e);
    const auto got = events();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, Kind::Wheel);
    EXPECT_FLOAT_EQ(got[0].wheel, c.dy);
    EXPECT_FLOAT_EQ(got[0].design.x, 270);
    EXPECT_FLOAT_EQ(got[0].design.y, 720);
  }
}

TEST_F(Window, StretchedWindowMapsTouchesByEachAxis) {
  // The axes now scale differently: x = 540 * 540 / 1080 = 270, while y = 960 - 120 * 960 / 480 =
  // 720.
  SDL_SetWindowSize(window_->window(), 1080, 480);
  drain();
  push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 540, 120);
  const auto got = events();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_FLOAT_EQ(got[0].design.x, 270);
  EXPECT_FLOAT_EQ(got[0].design.y, 720);
}

// A window that keeps the proportions: a wide window shows the picture in
// the middle with black bars; touches map through the middle, a touch in a
// bar is nothing.
TEST_F(Window, KeptProportionsLeaveBarsThatTakeNoTouch) {
  window_.reset();
  plat::BackendOptions options;
  options.kind = plat::BackendKind::Window;
  options.window_scale = 0.5f;
  options.keep_proportions = true;
  window_ = WindowBackend::create(options);
  ASSERT_TRUE(window_);
  SDL_SetWindowSize(window_->window(), 1080, 480);  // the picture: 270 x 480 from x 405
  drain();
  // This press must not leave a touch held either: the next press would then be dropped as a
  // second one, and no TouchBegan would come.
  push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 120);  // the left bar
  push_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 405 + 135, 120);
  const auto got = events();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].kind, Kind::TouchBegan);
  EXPECT_FLOAT_EQ(got[0].design.x, 270);
  EXPECT_FLOAT_EQ(got[0].design.y, 720);

  const Point whole[4] = {{0, 0}, {540, 0}, {540, 960}, {0, 960}};
  window_->begin_frame();
  window_->draw_polygon(whole, {0, 200, 0, 255});
  window_->end_frame();
  const auto dir = backend_test::scratch_dir("kept");
  const std::string png = (dir / "kept.png").string();
  ASSERT_TRUE(window_->save_png(png));
  SDL_Surface* loaded = IMG_Load(png.c_str());
  ASSERT_TRUE(loaded);
  // RGBA32 fixes the byte order to red, green, blue, alpha whatever format the PNG loads as, so
  // green_at can read byte 1 of a pixel. Rows step by pitch, which may be larger than 4 * w.
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->w, 1080);
  EXPECT_EQ(shot->h, 480);
  auto green_at = [shot](int x, int y) { return static_cast<const Uint8*>(shot->pixels)[y * shot->pitch + x * 4 + 1]; };
  // The picture takes columns 405 to 674 (405 + 270 - 1), so 404 and 675 are the bar columns right
  // beside it.
  for (const int x : {0, 404, 675, 1079}) EXPECT_EQ(green_at(x, 240), 0) << "bar at x " << x;
  for (const int x : {405, 540, 674}) EXPECT_EQ(green_at(x, 240), 200) << "picture at x " << x;
  SDL_FreeSurface(shot);
  std::filesystem::remove_all(dir);
}

// Background and foreground are reported only on a change of state, so HIDDEN after MINIMIZED and
// RESTORED after SHOWN add nothing. The letter key gives nothing, and a window close followed by
// SDL_QUIT gives a single Quit.
TEST_F(Window, BackKeysLifecycleAndQuit) {
  push_key_up(SDLK_ESCAPE);
  push_key_up(SDLK_a);
  push_key_up(SDLK_BACKSPACE);
  push_window_event(SDL_WINDOWEVENT_RESTORED);  // not in background: nothing
  push_window_event(SDL_WINDOWEVENT_MINIMIZED);
  push_window_event(SDL_WINDOWEVENT_HIDDEN);  // still the same background
  push_window_event(SDL_WINDOWEVENT_SHOWN);
  push_window_event(SDL_WINDOWEVENT_RESTORED);
  push_window_event(SDL_WINDOWEVENT_CLOSE);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  const auto got = events();
  std::vector<Kind> kinds;
  for (const auto& e : got) kinds.push_back(e.kind);
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::BackKey, Kind::BackKey, Kind::Background, Kind::Foreground, Kind::Quit}));
}

TEST_F(Window, AnySizeDrawsWithoutCrashing) {
  const auto dir = backend_test::scratch_dir("window");
  texture_ = window_->load_image(backend_test::write_quadrant_png(dir));
  ASSERT_TRUE(texture_);
  // The texture loaded before the first resize is drawn at each size. The list has to end at 1x1,
  // because the check of the saved shot below relies on it.
  for (auto [w, h] : {std::pair{1, 1}, std::pair{2000, 1}, std::pair{1, 2000}, std::pair{540, 960}, std::pair{1, 1}}) {
    SDL_SetWindowSize(window_->window(), w, h);
    drain();
    draw_something();
    draw_something();
  }
  const std::string png = (dir / "window.png").string();
  ASSERT_TRUE(window_->save_png(png));
  auto reader = plat::backend::OffscreenBackend::create();
  auto shot = reader->load_image(png);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 1);
  EXPECT_EQ(shot->height(), 1);
  std::filesystem::remove_all(dir);
}

// When SDL cannot start the named driver, create_backends gives the offscreen renderer instead,
// and made.kind reports what was made, not what was asked for.
TEST(WindowFallback, NoVideoMeansOffscreen) {
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  plat::BackendOptions options;
  options.kind = plat::BackendKind::Window;
  auto made = plat::create_backends(options);
  // Put back before the asserts, since a failed ASSERT leaves the test at once and later tests in
  // this process would inherit the bad name.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_TRUE(made.render && made.audio);
  EXPECT_NE(dynamic_cast<plat::backend::OffscreenBackend*>(made.render.get()), nullptr);
  EXPECT_EQ(made.kind, plat::BackendKind::Offscreen);
  EXPECT_FALSE(made.shown);
}

TEST(BackendChoice, EachKindGivesWorkingBackends) {
  const auto dir = backend_test::scratch_dir("choice");
  const std::string tone = backend_test::write_tone_wav(dir, 0.1);
  for (auto kind : {plat::BackendKind::Window, plat::BackendKind::Offscreen, plat::BackendKind::Null}) {
    plat::BackendOptions options;
    options.kind = kind;
    auto made = plat::create_backends(options);
    ASSERT_TRUE(made.render && made.audio);
    EXPECT_EQ(made.kind, kind);
    EXPECT_FALSE(made.shown) << "a window on the dummy video driver is seen by no one";
    made.render->begin_frame();
    made.render->end_frame();
    // The null backends still accept frames, but save_png returns false and play returns nothing
    // above 0. The other two kinds must do both.
    const bool drawing = kind != plat::BackendKind::Null;
    EXPECT_EQ(made.render->save_png((dir / "shot.png").string()), drawing);
    EXPECT_EQ(made.audio->play(tone, false) > 0, drawing);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
