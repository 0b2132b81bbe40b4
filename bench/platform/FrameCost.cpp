// Frame cost at 540 x 960: the same scene drawn with bare SDL calls, through
// the backend interface, and as engine nodes run by the director, all on one
// renderer in the same run, interleaved in blocks so that drift hits all
// alike. Prints the median and the 99th percentile of single frames.
//
//   bench_platform_frame [--window] [--scene stress|title] [--frames N]
//
// --window draws into a window with SDL's accelerated renderer (run under
// `xvfb-run -a` with SDL_VIDEODRIVER unset or x11); otherwise the offscreen
// software renderer.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "bench/platform/SceneRunner.h"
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
    const Uint64 start = SDL_GetPerformanceCounter();
    timed.runner->frame(timed.t);
    const Uint64 end = SDL_GetPerformanceCounter();
    timed.t += 1.0 / 60.0;
    if (record) timed.ms.push_back(double(end - start) * tick);
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool window = false;
  std::string scene_name = "stress";
  int frames = 600;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--window")) {
      window = true;
    } else if (!std::strcmp(argv[i], "--scene") && i + 1 < argc) {
      scene_name = argv[++i];
    } else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
      frames = std::max(50, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: %s [--window] [--scene stress|title] [--frames N]\n", argv[0]);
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

  std::unique_ptr<plat::backend::SdlRenderBackend> backend;
  if (window) {
    plat::BackendOptions options;
    options.kind = plat::BackendKind::Window;
    options.window_scale = 1;
    backend = plat::backend::WindowBackend::create(options);
  } else {
    backend = plat::backend::OffscreenBackend::create();
  }
  if (!backend) {
    std::fprintf(stderr, "no %s backend: %s\n", window ? "window" : "offscreen", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(backend->renderer(), &info);
  plat::backend::SilentAudio audio;

  std::vector<Timed> runs;
  runs.push_back({"bare SDL", bench::make_bare_sdl(*backend, spec, dir.string(), window), {}, 0});
  runs.push_back({"backend", bench::make_backend(*backend, spec, dir.string()), {}, 0});
  if (auto engine = bench::make_engine(*backend, audio, spec, dir.string())) {
    runs.push_back({"engine", std::move(engine), {}, 0});
  }

  constexpr int kBlock = 50;
  for (Timed& r : runs) run_frames(r, 30, false);  // first frames: shader compiles, glyph caches
  for (int done = 0; done < frames; done += kBlock) {
    for (Timed& r : runs) run_frames(r, kBlock, true);
  }

  std::printf("scene %s (%d cards, %d turning, %d labels, %d animations%s), %s renderer \"%s\", %d frames each\n",
              scene_name.c_str(), spec.cards, spec.turning, spec.labels, spec.effects, spec.fade ? ", fade" : "",
              window ? "window" : "offscreen", info.name, frames);
  const double bare_median = percentile(runs[0].ms, 0.5), bare_p99 = percentile(runs[0].ms, 0.99);
  for (const Timed& r : runs) {
    const double median = percentile(r.ms, 0.5), p99 = percentile(r.ms, 0.99);
    std::printf("  %-9s median %6.3f ms  p99 %6.3f ms  median/bare %5.3f  p99/bare %5.3f\n", r.name, median, p99,
                median / bare_median, p99 / bare_p99);
  }
  runs.clear();
  std::filesystem::remove_all(dir);
  return 0;
}
