// Frame cost of the game table's views at 540 x 960 on the offscreen
// software backend: the ready scatter (51 cards turning, each a card and its
// shadow), a bomb (three cards hovering, landing flashes, the blast), the
// sweep banner over a full table, and the human's turn waiting for a touch
// (only the slow loops of the turn marker and the hand marks run). Each
// frame is one director frame (actions, then the draw); right after a block
// of frames the same frames are drawn again from a record of their draws
// with bare SDL calls on the same renderer and textures. Prints the median
// and 99th percentile of single frames of both, the heap allocations of the
// engine frames (every malloc of the process, SDL's included) and the texts
// rendered in them.
//
// With --null the same scenes run on the null backend (update and scene
// walk, no pixels, no SDL), which shows the allocations of the game's own
// code alone: SDL's software renderer allocates inside its copies.
//
// With --window the frames are drawn into a window with SDL's accelerated
// renderer (run under `xvfb-run -a` with SDL_VIDEODRIVER unset or x11) and
// presented; the bare-SDL replays present too.
//
//   bench_table_frame [--null | --window] [--frames N] [--scene scatter|bomb|sweep|turn|all] [--shots DIR]
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/table/AllocationCount.h"
#include "bench/table/RecordingBackend.h"
#include "bench/table/TableScenes.h"
#include "platform/backend/NullBackend.h"
#include "platform/backend/OffscreenBackend.h"
#include "platform/backend/WindowBackend.h"
#include "platform/engine/Director.h"

namespace {

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
  return v[i];
}

double now_ms() { return double(SDL_GetPerformanceCounter()) * 1000.0 / double(SDL_GetPerformanceFrequency()); }

struct Figures {
  std::vector<double> engine_ms, bare_ms;
  std::vector<uint64_t> allocations, bare_allocations;
  int text_renders = 0;
  int text_renders_after_set_up = 0;  // in frames other than the first of a cycle
};

// Runs `frames` measured frames of the scene in its cycles, each cycle's
// frames replayed with bare SDL right after it.
Figures measure(bench::TableScenes& scenes, bench::SceneKind kind, int frames, bench::RecordingBackend& recorder,
                SDL_Renderer* renderer, bool present, const std::string& shots) {
  Figures f;
  // Room for every figure up front: the counts must not see the bench's own
  // vectors grow.
  f.engine_ms.reserve(frames);
  f.allocations.reserve(frames);
  f.bare_ms.reserve(frames + 512);
  f.bare_allocations.reserve(frames + 512);
  std::vector<bench::FrameOps> cycle_ops;
  cycle_ops.reserve(512);
  plat::Director& director = plat::Director::instance();
  bool shot_taken = false;
  while (int(f.engine_ms.size()) < frames) {
    const int cycle = scenes.start_cycle(kind);
    cycle_ops.clear();
    for (int i = 0; i < cycle && int(f.engine_ms.size()) < frames; ++i) {
      const int texts_before = recorder.text_renders();
      const uint64_t before = bench::allocation_count();
      const double t0 = now_ms();
      director.frame(1.0 / 60.0);
      const double t1 = now_ms();
      const uint64_t after = bench::allocation_count();
      f.engine_ms.push_back(t1 - t0);
      f.allocations.push_back(after - before);
      f.text_renders += recorder.text_renders() - texts_before;
      if (i > 0) f.text_renders_after_set_up += recorder.text_renders() - texts_before;
      cycle_ops.push_back(recorder.last_frame());
      if (!shot_taken && !shots.empty() && i == cycle / 2) {
        recorder.save_png(shots + "/" + bench::scene_name(kind) + ".png");
        shot_taken = true;
      }
    }
    for (const bench::FrameOps& ops : cycle_ops) {
      const uint64_t before = bench::allocation_count();
      const double t0 = now_ms();
      bench::replay(renderer, ops, present);
      f.bare_ms.push_back(now_ms() - t0);
      f.bare_allocations.push_back(bench::allocation_count() - before);
    }
  }
  return f;
}

// The same cycles on the null backend: frame times and allocations only.
Figures measure_null(bench::TableScenes& scenes, bench::SceneKind kind, int frames) {
  Figures f;
  f.engine_ms.reserve(frames);
  f.allocations.reserve(frames);
  plat::Director& director = plat::Director::instance();
  while (int(f.engine_ms.size()) < frames) {
    const int cycle = scenes.start_cycle(kind);
    for (int i = 0; i < cycle && int(f.engine_ms.size()) < frames; ++i) {
      const uint64_t before = bench::allocation_count();
      const double t0 = now_ms();
      director.frame(1.0 / 60.0);
      f.engine_ms.push_back(now_ms() - t0);
      f.allocations.push_back(bench::allocation_count() - before);
    }
  }
  return f;
}

void print_allocations(bench::SceneKind kind, const Figures& f) {
  const auto allocating = std::count_if(f.allocations.begin(), f.allocations.end(), [](uint64_t n) { return n > 0; });
  const uint64_t most = *std::max_element(f.allocations.begin(), f.allocations.end());
  uint64_t total = 0;
  for (uint64_t n : f.allocations) total += n;
  std::printf("  %-8s heap allocations: %llu in %d frames (%ld frames allocate, at most %llu in one)",
              bench::scene_name(kind), static_cast<unsigned long long>(total), int(f.allocations.size()),
              static_cast<long>(allocating), static_cast<unsigned long long>(most));
}

int run_null(int frames, const std::string& which) {
  plat::backend::NullRenderBackend null;
  plat::backend::SilentAudio audio;
  bench::TableScenes scenes(null, audio, AMBRELL_BENCH_ASSET_DIR);
  std::printf("table views, null backend, %d measured frames per scene (after a warm-up)\n", frames);
  for (bench::SceneKind kind : bench::kAllScenes) {
    if (which != "all" && which != bench::scene_name(kind)) continue;
    measure_null(scenes, kind, 30);
    const Figures f = measure_null(scenes, kind, frames);
    std::printf("  %-8s update and walk median %6.3f ms  p99 %6.3f ms\n", bench::scene_name(kind),
                percentile(f.engine_ms, 0.5), percentile(f.engine_ms, 0.99));
    print_allocations(kind, f);
    std::printf("\n");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 600;
  std::string which = "all", shots;
  bool null = false, window = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--null")) {
      null = true;
    } else if (!std::strcmp(argv[i], "--window")) {
      window = true;
    } else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
      frames = std::max(60, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--scene") && i + 1 < argc) {
      which = argv[++i];
    } else if (!std::strcmp(argv[i], "--shots") && i + 1 < argc) {
      shots = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--null | --window] [--frames N] [--scene scatter|bomb|sweep|turn|all] [--shots DIR]\n",
                   argv[0]);
      return 2;
    }
  }
  if (null) return run_null(frames, which);
  if (!shots.empty()) std::filesystem::create_directories(shots);
  std::unique_ptr<plat::backend::SdlRenderBackend> offscreen;
  if (window) {
    plat::BackendOptions options;
    options.kind = plat::BackendKind::Window;
    options.window_scale = 1;
    offscreen = plat::backend::WindowBackend::create(options);
  } else {
    offscreen = plat::backend::OffscreenBackend::create();
  }
  if (!offscreen) {
    std::fprintf(stderr, "no %s backend: %s\n", window ? "window" : "offscreen", SDL_GetError());
    return 1;
  }
  bench::RecordingBackend recorder(*offscreen);
  plat::backend::SilentAudio audio;
  bench::TableScenes scenes(recorder, audio, AMBRELL_BENCH_ASSET_DIR);

  SDL_RendererInfo info{};
  SDL_GetRendererInfo(offscreen->renderer(), &info);
  std::printf("table views, %s renderer \"%s\", %d measured frames per scene (after a warm-up cycle)\n",
              window ? "window" : "offscreen", info.name, frames);
  for (bench::SceneKind kind : bench::kAllScenes) {
    if (which != "all" && which != bench::scene_name(kind)) continue;
    measure(scenes, kind, 30, recorder, offscreen->renderer(), window, "");  // first draws: glyphs, uploads, shaders
    const Figures f = measure(scenes, kind, frames, recorder, offscreen->renderer(), window, window ? "" : shots);
    const double em = percentile(f.engine_ms, 0.5), ep = percentile(f.engine_ms, 0.99);
    const double bm = percentile(f.bare_ms, 0.5), bp = percentile(f.bare_ms, 0.99);
    uint64_t bare_total = 0;
    for (uint64_t n : f.bare_allocations) bare_total += n;
    std::printf("  %-8s engine median %6.3f ms  p99 %6.3f ms | bare SDL median %6.3f ms  p99 %6.3f ms | "
                "median/bare %5.2f\n",
                bench::scene_name(kind), em, ep, bm, bp, em / bm);
    print_allocations(kind, f);
    std::printf("; bare SDL %llu\n", static_cast<unsigned long long>(bare_total));
    std::printf("  %-8s texts rendered: %d, of which %d outside the first frame of a cycle\n", bench::scene_name(kind),
                f.text_renders, f.text_renders_after_set_up);
  }
  return 0;
}
