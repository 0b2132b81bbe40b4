// Frame cost at 540 x 960: the same scene drawn with bare SDL calls, through
// the backend interface, and as engine nodes run by the director, all on one
// renderer in the same run, interleaved in blocks so that drift hits all
// alike. Prints the median and the 99th percentile of single frames.
//
//   bench_platform_frame [--window | --null] [--scene stress|title] [--frames N]
//                        [--shots DIR] [--paced SECONDS]
//
// --window draws into a window with SDL's accelerated renderer (run under
// `xvfb-run -a` with SDL_VIDEODRIVER unset or x11); --null runs the engine on
// the null backend (update and scene walk, no pixels); otherwise the
// offscreen software renderer. --shots saves each runner's last frame as
// DIR/<runner>.png (offscreen only), to see that all draw the same scene.
// --paced then runs each runner for SECONDS at 60 frames a second, sleeping
// between frames as the game's loop does, and prints the CPU it used as a
// share of one core: all threads (a GL driver rasterises on threads of its
// own) and the drawing thread alone.
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "bench/platform/HeapCount.h"
#include "bench/platform/SceneRunner.h"
#include "platform/engine/Director.h"
#include "platform/backend/MixerAudio.h"
#include "platform/backend/NullBackend.h"
#include "platform/backend/OffscreenBackend.h"
#include "platform/backend/WindowBackend.h"

#ifndef AMBRELL_BENCH_ENGINE
std::unique_ptr<bench::SceneRunner> bench::make_engine(plat::RenderBackend&, plat::AudioBackend&, const SceneSpec&,
                                                       const std::string&) {
  return nullptr;
}
#endif

namespace {

struct Timed {
  const char* name;
  std::unique_ptr<bench::SceneRunner> runner;
  std::vector<double> ms;
  double t = 0;
  uint64_t cxx_allocs = 0, sdl_allocs = 0, worst_frame_allocs = 0;
};

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
  return v[i];
}

void run_frames(Timed& timed, int count, bool record) {
  const double tick = 1000.0 / double(SDL_GetPerformanceFrequency());
  for (int i = 0; i < count; ++i) {
    const bench::HeapCounts heap0 = bench::heap_counts();
    const Uint64 start = SDL_GetPerformanceCounter();
    timed.runner->frame(timed.t);
    const Uint64 end = SDL_GetPerformanceCounter();
    const bench::HeapCounts heap1 = bench::heap_counts();
    timed.t += 1.0 / 60.0;
    if (!record) continue;
    timed.ms.push_back(double(end - start) * tick);
    timed.cxx_allocs += heap1.cxx - heap0.cxx;
    timed.sdl_allocs += heap1.sdl - heap0.sdl;
    timed.worst_frame_allocs = std::max(timed.worst_frame_allocs, heap1.cxx - heap0.cxx + heap1.sdl - heap0.sdl);
  }
}

double cpu_seconds(int who) {
  rusage use{};
  getrusage(who, &use);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
  return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// Frames at 60 a second for `seconds`, sleeping to each frame's start time.
void run_paced(Timed& timed, double seconds) {
  using clock = std::chrono::steady_clock;
  const auto interval = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
  const double all0 = cpu_seconds(RUSAGE_SELF), own0 = cpu_seconds(RUSAGE_THREAD);
  const auto start = clock::now();
  auto next = start;
  int count = 0;
  while (clock::now() - start < std::chrono::duration<double>(seconds)) {
    timed.runner->frame(timed.t);
    timed.t += 1.0 / 60.0;
    ++count;
    next += interval;
    std::this_thread::sleep_until(next);
  }
  const double wall = std::chrono::duration<double>(clock::now() - start).count();
  const double all = cpu_seconds(RUSAGE_SELF) - all0, own = cpu_seconds(RUSAGE_THREAD) - own0;
  std::printf("  %-9s paced %d frames in %.2f s: %5.1f%% of one core (drawing thread %5.1f%%, others %5.1f%%)\n",
              timed.name, count, wall, 100 * all / wall, 100 * own / wall, 100 * (all - own) / wall);
}

// What the engine runner's director counted over the measured frames.
void print_engine_counts(const char* name, const plat::FrameStats& before, const plat::FrameStats& after) {
  const uint64_t frames = after.frames - before.frames, drawn = after.drawn - before.drawn;
  std::printf("  %-9s %llu of %llu frames drawn (%llu in part), %.1f draws a drawn frame, %llu texts rendered, "
              "%llu pictures decoded\n",
              name, (unsigned long long)drawn, (unsigned long long)frames,
              (unsigned long long)(after.drawn_partly - before.drawn_partly),
              drawn ? double(after.draw_calls - before.draw_calls) / double(drawn) : 0.0,
              (unsigned long long)(after.text_renders - before.text_renders),
              (unsigned long long)(after.image_decodes - before.image_decodes));
}

}  // namespace

int main(int argc, char** argv) {
  bench::install_sdl_hook();
  bool window = false, null = false;
  std::string scene_name = "stress";
  std::string shots;
  double paced = 0;
  int frames = 600;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--window")) {
      window = true;
    } else if (!std::strcmp(argv[i], "--null")) {
      null = true;
    } else if (!std::strcmp(argv[i], "--scene") && i + 1 < argc) {
      scene_name = argv[++i];
    } else if (!std::strcmp(argv[i], "--paced") && i + 1 < argc) {
      paced = std::max(0.5, std::atof(argv[++i]));
    } else if (!std::strcmp(argv[i], "--shots") && i + 1 < argc) {
      shots = argv[++i];
    } else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
      frames = std::max(50, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr,
                   "usage: %s [--window | --null] [--scene stress|title] [--frames N] [--shots DIR]\n"
                   "       [--paced SECONDS]\n",
                   argv[0]);
      return 2;
    }
  }
  const bench::SceneSpec spec = scene_name == "title" ? bench::title_like_scene() : bench::stress_scene();

  const auto dir = std::filesystem::temp_directory_path() / "ambrell_bench_frame";
  std::filesystem::create_directories(dir);
  if (!bench::write_pictures(dir.string())) {
    std::fprintf(stderr, "cannot write the bench pictures to %s\n", dir.c_str());
    return 1;
  }

  if (window && null) {
    std::fprintf(stderr, "--window and --null exclude each other\n");
    return 2;
  }
  std::unique_ptr<plat::backend::SdlRenderBackend> backend;
  plat::backend::NullRenderBackend null_backend;
  if (window) {
    plat::BackendOptions options;
    options.kind = plat::BackendKind::Window;
    options.window_scale = 1;
    backend = plat::backend::WindowBackend::create(options);
  } else if (!null) {
    backend = plat::backend::OffscreenBackend::create();
  }
  if (!null && !backend) {
    std::fprintf(stderr, "no %s backend: %s\n", window ? "window" : "offscreen", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info{};
  if (backend) SDL_GetRendererInfo(backend->renderer(), &info);
  plat::backend::SilentAudio audio;

  std::vector<Timed> runs;
  if (backend) {
    runs.push_back({"bare SDL", bench::make_bare_sdl(*backend, spec, dir.string(), window), {}, 0});
    runs.push_back({"backend", bench::make_backend(*backend, spec, dir.string()), {}, 0});
  }
  plat::RenderBackend& engine_backend = backend ? static_cast<plat::RenderBackend&>(*backend) : null_backend;
  if (auto engine = bench::make_engine(engine_backend, audio, spec, dir.string())) {
    runs.push_back({"engine", std::move(engine), {}, 0});
  } else if (!backend) {
    std::fprintf(stderr, "the null backend needs the engine runner, which is not built\n");
    return 1;
  }

  constexpr int kBlock = 50;
  constexpr int kWarmUp = 30;
  for (Timed& r : runs) run_frames(r, kWarmUp, false);  // first frames: shader compiles, glyph caches
  std::vector<int> renders_before;
  for (const Timed& r : runs) renders_before.push_back(r.runner->text_renders());
  std::vector<plat::FrameStats> stats_before(runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) runs[i].runner->engine_stats(stats_before[i]);
  for (int done = 0; done < frames; done += kBlock) {
    for (Timed& r : runs) run_frames(r, kBlock, true);
  }

  std::printf("scene %s (%d cards, %d turning, %d labels, %d animations%s), %s renderer \"%s\", %d frames each\n",
              scene_name.c_str(), spec.cards, spec.turning, spec.labels, spec.effects, spec.fade ? ", fade" : "",
              window ? "window" : null ? "null" : "offscreen", null ? "none" : info.name, frames);
  const double bare_median = backend ? percentile(runs[0].ms, 0.5) : 0;
  const double bare_p99 = backend ? percentile(runs[0].ms, 0.99) : 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const Timed& r = runs[i];
    const double median = percentile(r.ms, 0.5), p99 = percentile(r.ms, 0.99);
    std::printf("  %-9s median %6.3f ms  p99 %6.3f ms", r.name, median, p99);
    if (backend) std::printf("  median/bare %5.3f  p99/bare %5.3f", median / bare_median, p99 / bare_p99);
    std::printf("\n");
    const int renders = r.runner->text_renders();
    if (renders >= 0) {
      std::printf("  %-9s %d text renders in the %d warm-up frames, %d in the %d measured frames\n", r.name,
                  renders_before[i], kWarmUp, renders - renders_before[i], int(r.ms.size()));
    }
    plat::FrameStats after;
    if (r.runner->engine_stats(after)) print_engine_counts(r.name, stats_before[i], after);
    const double n = double(std::max<std::size_t>(1, r.ms.size()));
    std::printf("  %-9s heap: %.2f C++ and %.2f SDL allocations a frame, at most %llu in one frame\n", r.name,
                double(r.cxx_allocs) / n, double(r.sdl_allocs) / n, (unsigned long long)r.worst_frame_allocs);
  }
  if (!shots.empty() && backend && !window) {
    std::filesystem::create_directories(shots);
    for (Timed& r : runs) {
      std::string name = r.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      const std::string path = shots + "/" + scene_name + "_" + name + ".png";
      r.runner->frame(r.t);
      if (!backend->save_png(path)) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    }
  }
  if (paced > 0) {
    for (Timed& r : runs) run_paced(r, paced);
  }
  runs.clear();
  std::filesystem::remove_all(dir);
  return 0;
}
