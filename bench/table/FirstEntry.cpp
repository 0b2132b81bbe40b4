// Frame cost of the first entries to the screens, next to later ones, on the
// offscreen software renderer: the title idling at 60 frames a second of the
// real clock (while the lobby's and the table's pictures are decoded ahead),
// the first table entry, the first deal, the first lobby entry, then a
// second table entry, deal and lobby entry. Every frame is timed as the director runs it (update, uploads,
// draw); each phase prints its frame count, median and max.
//
//   bench_first_entry [--no-prefetch] [--title-seconds S] [--assets DIR]
//
// --no-prefetch empties the texture cache once the title is built (its
// pictures decoded ahead are thrown away), so the first entries decode their
// pictures as they are drawn: the figures without the title's decoding.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench/table/MemoryProfile.h"
#include "frontend/CSceneOption.h"
#include "frontend/CSceneStart.h"
#include "frontend/SceneFlow.h"
#include "platform/backend/NullBackend.h"
#include "platform/backend/OffscreenBackend.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "table/CSceneGame.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Long enough for a fade and the scene's first frames.
constexpr double kEntrySeconds = 1.5;
// The deal: the cards flying out and turning, up to seat 0's first turn.
constexpr double kDealSeconds = 4.5;

double now_ms() { return double(SDL_GetPerformanceCounter()) * 1000.0 / double(SDL_GetPerformanceFrequency()); }

// Runs frames for `seconds` of game time and prints their cost. `paced`:
// at most 60 frames a second of the real clock, as the game's loop runs them
// (a screen that idles then gives its worker threads the time they have in
// the game); otherwise as fast as they go.
void run_phase(const char* name, double seconds, bool paced = false) {
  plat::Director& director = plat::Director::instance();
  std::vector<double> ms;
  const plat::FrameStats start = director.frame_stats();
  // What the costliest frame did: pictures decoded (or uploaded) and texts rendered.
  uint64_t worst_pictures = 0, worst_texts = 0;
  double worst = -1;
  for (double t = 0; t < seconds; t += kFrame) {
    const plat::FrameStats before_stats = director.frame_stats();
    const double before = now_ms();
    director.frame(kFrame);
    ms.push_back(now_ms() - before);
    if (paced) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(kFrame * 1000 - ms.back()));
    if (ms.back() > worst) {
      worst = ms.back();
      const plat::FrameStats after = director.frame_stats();
      worst_pictures = after.image_decodes - before_stats.image_decodes;
      worst_texts = after.text_renders - before_stats.text_renders;
    }
  }
  const plat::FrameStats end = director.frame_stats();
  std::sort(ms.begin(), ms.end());
  std::printf("%-18s frames %4zu  median %7.3f ms  max %7.3f ms (%llu pictures, %llu texts)  over 16.7 ms: %zu"
              "  pictures %llu  texts %llu\n",
              name, ms.size(), ms[ms.size() / 2], ms.back(), static_cast<unsigned long long>(worst_pictures),
              static_cast<unsigned long long>(worst_texts),
              static_cast<size_t>(std::count_if(ms.begin(), ms.end(), [](double v) { return v > 16.7; })),
              static_cast<unsigned long long>(end.image_decodes - start.image_decodes),
              static_cast<unsigned long long>(end.text_renders - start.text_renders));
}

}  // namespace

int main(int argc, char** argv) {
  bool prefetch = true;
  double title_seconds = 2;
  std::string assets = AMBRELL_BENCH_ASSET_DIR;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--no-prefetch")) {
      prefetch = false;
    } else if (!std::strcmp(argv[i], "--title-seconds") && i + 1 < argc) {
      title_seconds = std::max(0.1, std::atof(argv[++i]));
    } else if (!std::strcmp(argv[i], "--assets") && i + 1 < argc) {
      assets = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--no-prefetch] [--title-seconds S] [--assets DIR]\n", argv[0]);
      return 2;
    }
  }
  std::unique_ptr<plat::backend::OffscreenBackend> render = plat::backend::OffscreenBackend::create();
  if (!render) {
    std::fprintf(stderr, "no offscreen backend: %s\n", SDL_GetError());
    return 1;
  }
  bench::MemoryProfile memory;
  memory.profile().title_visited = true;
  plat::FileUtils::set_asset_root(assets);
  plat::backend::SilentAudio audio;
  plat::Director& director = plat::Director::instance();
  director.init(render.get(), &audio);
  SceneFlow::set_game_scene_factory([] { return CSceneGame::createScene(); });

  std::printf("first entries, offscreen software renderer, %s, title idle %.1f s\n",
              prefetch ? "pictures decoded during the title" : "no decoding ahead", title_seconds);
  director.post([prefetch] {
    plat::Director& frame_director = plat::Director::instance();
    frame_director.run_scene(CSceneStart::createScene());
    if (!prefetch) frame_director.texture_cache().clear();
  });
  run_phase("title (paced)", title_seconds, true);
  for (int entry = 1; entry <= 2; ++entry) {
    const std::string which = entry == 1 ? "first" : "later";
    // Each scene is made inside a frame, as a touch makes it in the game.
    director.post([] {
      plat::Director::instance().replace_scene_fade(SceneFlow::create_game_scene(), SceneFlow::kFadeToGame);
    });
    run_phase((which + " table entry").c_str(), kEntrySeconds);
    run_phase((which + " deal").c_str(), kDealSeconds);
    director.post([] {
      plat::Director::instance().replace_scene_fade(SceneFlow::create_lobby_scene(), SceneFlow::kFadeLobby);
    });
    run_phase((which + " lobby entry").c_str(), kEntrySeconds);
  }
  director.shutdown();
  return 0;
}
