// A window whose GL buffer keeps the presented frame gets only the changed
// rectangle redrawn; those frames must match the same frames drawn whole,
// pixel for pixel. SDL's offscreen video driver gives a GL renderer with no
// display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/backend/WindowBackend.h"
#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "tests/backend/TestFiles.h"

namespace {

using plat::Director;
using plat::backend::WindowBackend;
namespace act = plat::act;

std::vector<Uint32> window_pixels(WindowBackend& window) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(window.renderer(), &w, &h);
  std::vector<Uint32> pixels(size_t(w) * size_t(h));
  if (SDL_RenderReadPixels(window.renderer(), nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), w * 4) != 0) {
    pixels.clear();
  }
  return pixels;
}

// The next frame is drawn whole: the window says it was uncovered.
void uncover(WindowBackend& window) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_EXPOSED;
  event.window.windowID = SDL_GetWindowID(window.window());
  SDL_PushEvent(&event);
}

TEST(PartialRedraw, MatchesWholeFramesOnGl) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  plat::BackendOptions options;
  options.kind = plat::BackendKind::Window;
  options.window_scale = 0.75f;
  std::unique_ptr<WindowBackend> window = WindowBackend::create(options);
  unsetenv("SDL_VIDEODRIVER");
  if (!window || window->software()) GTEST_SKIP() << "no GL renderer on SDL's offscreen video driver";
  // The driver is loaded now. It frees not all it allocated before it is
  // unloaded at the window's end, which the leak check of the sanitizer
  // build would report (with no names: the library is gone by then).
  backend_test::keep_loaded_libraries();

  const auto dir = backend_test::scratch_dir("partial_redraw");
  const std::string picture = backend_test::write_quadrant_png(dir);
  plat::FileUtils::set_asset_root(dir.string());
  Director& director = Director::instance();
  director.init(window.get(), nullptr);
  auto scene = plat::Scene::create();
  auto background = plat::Sprite::create(picture, plat::Rect{0, 0, 40, 20});
  background->set_anchor(0, 0);
  background->set_scale(13.5f, 48.f);
  scene->add_child(background);
  auto label = plat::Label::create("시작하기", backend_test::kFont, 40);
  ASSERT_NE(label, nullptr);
  label->set_anchor(0.5f, 0.5f);
  label->set_position(270, 300);
  label->run_action(act::repeat_forever(act::sequence({act::scale_to(0.75f, 1.25f), act::scale_to(0.75f, 1.f)})));
  scene->add_child(label);
  auto mover = plat::Sprite::create(picture, plat::Rect{0, 0, 40, 20});
  mover->set_position(30, 700);
  mover->set_rotation(20);
  // Several units a frame: farther than the margins around what changed.
  mover->run_action(act::spawn({act::move_by(1.5f, {450, -300}), act::rotate_by(1.5f, 200)}));
  scene->add_child(mover);
  director.run_scene(scene);

  int compared = 0;
  for (int i = 1; i <= 90; ++i) {
    director.frame(1.0 / 60.0);
    if (i % 15 != 0) continue;
    ASSERT_EQ(window->kept_frame(), plat::RenderBackend::Kept::InBuffer);
    const std::vector<Uint32> partly = window_pixels(*window);
    uncover(*window);
    director.frame(0);  // the same state, drawn whole
    const std::vector<Uint32> whole = window_pixels(*window);
    ASSERT_FALSE(whole.empty());
    ASSERT_EQ(partly.size(), whole.size());
    size_t differing = 0;
    for (size_t p = 0; p < whole.size(); ++p) differing += (partly[p] & 0xffffff) != (whole[p] & 0xffffff);
    EXPECT_EQ(differing, 0u) << "frame " << i;
    ++compared;
  }
  EXPECT_EQ(compared, 6);
  const plat::FrameStats stats = director.frame_stats();
  EXPECT_GT(stats.drawn_partly, 30u);
  EXPECT_GE(stats.drawn, stats.drawn_partly + 6);
  director.shutdown();
  plat::FileUtils::set_asset_root("");
  window.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
