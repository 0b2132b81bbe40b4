// Frame cost of the table's busiest moments, with the card view and the seat
// panels driven directly: the opening scatter (every card turning over its
// shadow), a bomb, the sweep banner over captures, captures with pi taken
// from both opponents; then the table waiting for a touch (the turn ring,
// its bar and the hand marks looping for ever).
//
// Every frame is timed as the director runs it (update, record, compare,
// draw, present) and again as the same draws handed straight to the SDL
// backend ("draws alone": no update, no scene walk, no comparison), so the
// engine's share of a frame shows.
//
//   bench_table_frames [--window] [--repeat N] [--assets DIR] [--shots DIR] [--paced SECONDS]
//
// --window draws into a window with SDL's accelerated renderer (run under
// `xvfb-run -a`); otherwise the offscreen software renderer. --shots writes
// the middle frame of each moment as DIR/<moment>.png (in a window: what its
// buffer holds, partly redrawn frames included). --paced
// then leaves the table waiting for SECONDS on the real clock, frames at 60 a
// second with sleeps between them as the game's loop runs, and prints the CPU
// the process used as a share of one core (all threads: a GL driver
// rasterises on threads of its own).
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/platform/HeapCount.h"
#include "platform/backend/MixerAudio.h"
#include "platform/backend/NullBackend.h"
#include "platform/backend/OffscreenBackend.h"
#include "platform/backend/WindowBackend.h"
#include "platform/bridge/HostBridge.h"
#include "platform/bridge/RecordingHost.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/os/Clock.h"
#include "platform/os/MemoryFileStore.h"
#include "profile/AppManager.h"
#include "rules/CGameManager.h"
#include "table/CNodeBar.h"
#include "table/CNodeCard.h"
#include "table/CNodeGUI.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

double now_ms() { return double(SDL_GetPerformanceCounter()) * 1000.0 / double(SDL_GetPerformanceFrequency()); }

// A hand laid out card by card in the rules core; a card's tag is its
// picture (the deck in picture order).
struct Layout {
  std::vector<std::vector<int>> floor;
  std::vector<int> hands[3];
  std::vector<int> captured[3];
};

void lay_out(const Layout& layout) {
  CGameManager* game = CGameManager::GetInstance();
  CGameCard* table = CGameCard::GetInstance();
  game->init_start();
  for (int tag = 0; tag < kCardPictures; ++tag) table->card_deck[tag] = tag;
  for (std::size_t slot = 0; slot < layout.floor.size(); ++slot) {
    for (int picture : layout.floor[slot]) table->set_tag_to_badak(picture, int(slot));
  }
  for (int seat = 0; seat < 3; ++seat) {
    for (int picture : layout.hands[seat]) game->playerOwnSetTag(seat, picture, -1);
    for (int picture : layout.captured[seat]) game->playerGainSetTag(seat, picture, picture, game->getGainClass(picture));
  }
  game->m_turnSeat = 0;
}

// Pictures of pi cards (the plain ones), from the low months up.
std::vector<int> pi_pictures(int count, int skip) {
  std::vector<int> out;
  CGameManager* game = CGameManager::GetInstance();
  for (int p = 0; p < 48 && int(out.size()) < count; ++p) {
    if (game->getGainClass(p) != CARD_PI) continue;
    if (skip-- > 0) continue;
    out.push_back(p);
  }
  return out;
}

struct Views {
  plat::ScenePtr scene;
  std::shared_ptr<CNodeGUI> gui;
  std::shared_ptr<CNodeCard> cards;
  std::shared_ptr<CNodeBar> bar;
};

Views make_views(bool load) {
  Views v;
  v.scene = plat::Scene::create();
  v.gui = CNodeGUI::create();
  v.cards = CNodeCard::create();
  v.bar = CNodeBar::create();
  v.scene->add_child(v.gui);
  v.scene->add_child(v.cards);
  v.scene->add_child(v.bar);
  plat::Director::instance().run_scene(v.scene);
  plat::Director::instance().frame(kFrame);  // the scene takes the stage
  v.cards->initCard();
  if (load) v.cards->loadCard();
  v.gui->refresh_profile();
  return v;
}

// The card moves into seat 0's pile in the rules core and on the table.
float capture(CNodeCard& view, float delay, int picture, bool stolen) {
  CGameManager* game = CGameManager::GetInstance();
  const int cls = game->getGainClass(picture);
  const int index = game->playerGainSetTag(0, picture, picture, cls);
  return view.actionMoveCardToPlayerGet(delay, 0, picture, cls, index, stolen);
}

struct Moment {
  const char* name;
  // Lays the table out and starts the moment; returns its length in seconds.
  std::function<float(Views&)> start;
};

std::vector<Moment> moments() {
  return {
      {"scatter",
       [](Views& v) {
         lay_out(Layout{});
         v = make_views(false);
         return v.cards->setReadyCard_Ani();
       }},
      {"bomb",
       [](Views& v) {
         Layout layout;
         layout.floor = {{7}, {12}, {20}, {28}, {33}, {41}};
         layout.hands[0] = {4, 5, 6, 13, 21, 29, 34};
         layout.hands[1] = {8, 9, 16, 17, 24, 25, 36};
         layout.hands[2] = {10, 18, 26, 37, 42, 44, 45};
         lay_out(layout);
         v = make_views(true);
         float length = 0;
         for (int i = 0; i < 3; ++i) {
           length = std::max(length, v.cards->actionMoveCardPlayerToBadak(0.1f * float(i), 0, 4 + i, 0, i + 1, i, false));
         }
         length = std::max(length, v.cards->effAni_Bomb(0, 0.45f));
         for (int i = 0; i < 4; ++i) length = std::max(length, capture(*v.cards, 0.9f + 0.05f * float(i), 4 + i, false));
         return length;
       }},
      {"sweep",
       [](Views& v) {
         Layout layout;
         layout.floor = {{7}};
         layout.hands[0] = {4, 13, 21, 29, 34};
         layout.captured[1] = pi_pictures(4, 0);
         lay_out(layout);
         v = make_views(true);
         float length = v.cards->actionMoveCardPlayerToBadak(0, 0, 4, 0, 1, 0, false);
         length = std::max(length, v.cards->effAni_Hit(270, 480, 0.4f));
         length = std::max(length, v.cards->effAni_Clean(0.5f));
         length = std::max(length, capture(*v.cards, 0.6f, 4, false));
         length = std::max(length, capture(*v.cards, 0.65f, 7, false));
         return length;
       }},
      {"steals",
       [](Views& v) {
         Layout layout;
         layout.floor = {{7}, {12}};
         layout.hands[0] = {4, 13, 21, 29};
         const std::vector<int> pi = pi_pictures(10, 2);
         layout.captured[1] = {pi[0], pi[1], pi[2], pi[3], pi[4]};
         layout.captured[2] = {pi[5], pi[6], pi[7], pi[8], pi[9]};
         lay_out(layout);
         v = make_views(true);
         float length = v.cards->actionMoveCardPlayerToBadak(0, 0, 4, 0, 1, 0, false);
         length = std::max(length, capture(*v.cards, 0.4f, 4, false));
         length = std::max(length, capture(*v.cards, 0.45f, 7, false));
         for (int i = 0; i < 4; ++i) {
           const int picture = i < 2 ? pi[std::size_t(i)] : pi[std::size_t(3 + i)];
           length = std::max(length, capture(*v.cards, 0.5f + 0.1f * float(i), picture, true));
         }
         return length;
       }},
  };
}

struct Tally {
  std::vector<double> engine_ms;  // frames the director drew
  std::vector<double> draws_ms;   // the same frames, their draws alone
  double all_ms = 0;              // every frame, drawn or not
  uint64_t cxx_allocs = 0, sdl_allocs = 0, frames = 0;
  plat::FrameStats stats;
};

void add_stats(plat::FrameStats& into, const plat::FrameStats& a, const plat::FrameStats& b) {
  into.frames += b.frames - a.frames;
  into.drawn += b.drawn - a.drawn;
  into.drawn_partly += b.drawn_partly - a.drawn_partly;
  into.draw_calls += b.draw_calls - a.draw_calls;
  into.text_renders += b.text_renders - a.text_renders;
  into.image_decodes += b.image_decodes - a.image_decodes;
}

// One frame as the director runs it, then its draws alone.
void timed_frame(plat::RenderBackend& backend, Tally& tally) {
  plat::Director& director = plat::Director::instance();
  const uint64_t drawn = director.frame_stats().drawn;
  const bench::HeapCounts h0 = bench::heap_counts();
  const double t0 = now_ms();
  director.frame(kFrame);
  const double t1 = now_ms();
  const bench::HeapCounts h1 = bench::heap_counts();
  tally.all_ms += t1 - t0;
  tally.cxx_allocs += h1.cxx - h0.cxx;
  tally.sdl_allocs += h1.sdl - h0.sdl;
  ++tally.frames;
  if (director.frame_stats().drawn == drawn) return;
  tally.engine_ms.push_back(t1 - t0);
  const double t2 = now_ms();
  backend.begin_frame();
  director.last_drawn().replay(backend, nullptr);
  backend.end_frame();
  tally.draws_ms.push_back(now_ms() - t2);
}

void print_tally(const char* name, const Tally& t) {
  const double n = double(std::max<uint64_t>(1, t.frames));
  std::printf("  %-8s drawn frames: engine median %6.3f ms  p99 %6.3f ms  max %6.3f ms | draws alone median %6.3f ms  "
              "p99 %6.3f ms | all %llu frames: mean %6.3f ms\n",
              name, percentile(t.engine_ms, 0.5), percentile(t.engine_ms, 0.99), percentile(t.engine_ms, 1.0),
              percentile(t.draws_ms, 0.5), percentile(t.draws_ms, 0.99), (unsigned long long)t.frames,
              t.all_ms / n);
  std::printf("  %-8s %llu drawn (%llu in part), %.1f draws a drawn frame, %llu texts rendered, %llu pictures "
              "decoded; heap allocations a frame: %.2f C++, %.2f SDL\n",
              "", (unsigned long long)t.stats.drawn, (unsigned long long)t.stats.drawn_partly,
              t.stats.drawn ? double(t.stats.draw_calls) / double(t.stats.drawn) : 0.0,
              (unsigned long long)t.stats.text_renders, (unsigned long long)t.stats.image_decodes,
              double(t.cxx_allocs) / n, double(t.sdl_allocs) / n);
}

double cpu_seconds(int who) {
  rusage use{};
  getrusage(who, &use);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
  return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// Runs the director as the game's main loop does for `seconds` and prints
// the CPU it took.
void run_paced(double seconds) {
  using clock = std::chrono::steady_clock;
  plat::Director& director = plat::Director::instance();
  const plat::FrameStats before = director.frame_stats();
  const double all0 = cpu_seconds(RUSAGE_SELF), own0 = cpu_seconds(RUSAGE_THREAD);
  const auto start = clock::now();
  auto last = start;
  while (clock::now() - start < std::chrono::duration<double>(seconds)) {
    const auto now = clock::now();
    director.frame(std::min(std::chrono::duration<double>(now - last).count(), 0.25));
    last = now;
    std::this_thread::sleep_until(now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(kFrame)));
  }
  const double wall = std::chrono::duration<double>(clock::now() - start).count();
  const double all = cpu_seconds(RUSAGE_SELF) - all0, own = cpu_seconds(RUSAGE_THREAD) - own0;
  const plat::FrameStats after = director.frame_stats();
  std::printf("  waiting paced %.1f s: %llu frames, %llu drawn (%llu in part): %.1f%% of one core (main thread %.1f%%, "
              "others %.1f%%)\n",
              wall, (unsigned long long)(after.frames - before.frames), (unsigned long long)(after.drawn - before.drawn),
              (unsigned long long)(after.drawn_partly - before.drawn_partly), 100 * all / wall, 100 * own / wall,
              100 * (all - own) / wall);
}

}  // namespace

int main(int argc, char** argv) {
  bench::install_sdl_hook();
  bool window = false;
  int repeat = 5;
  double paced = 0;
  std::string assets = AMBRELL_BENCH_ASSET_DIR, shots;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--window")) {
      window = true;
    } else if (!std::strcmp(argv[i], "--repeat") && i + 1 < argc) {
      repeat = std::max(1, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--assets") && i + 1 < argc) {
      assets = argv[++i];
    } else if (!std::strcmp(argv[i], "--shots") && i + 1 < argc) {
      shots = argv[++i];
    } else if (!std::strcmp(argv[i], "--paced") && i + 1 < argc) {
      paced = std::max(0.5, std::atof(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: %s [--window] [--repeat N] [--assets DIR] [--shots DIR] [--paced SECONDS]\n", argv[0]);
      return 2;
    }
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

  // The profile in memory, the host calls recorded, the calendar fixed.
  os::MemoryFileStore files;
  os::set_files(&files);
  bridge::RecordingHost host;
  bridge::ScopedTransport transport(host);
  os::set_fixed_calendar_seconds(1767225600);
  AppManager* profile = AppManager::GetInstance();
  profile->Reset();
  profile->Load();
  profile->LoadByte();
  plat::FileUtils::set_asset_root(assets);
  plat::backend::SilentAudio audio;
  plat::Director& director = plat::Director::instance();
  director.init(backend.get(), &audio);

  std::printf("table frames, %s renderer \"%s\", each moment %d times (the first one not counted)\n",
              window ? "window" : "offscreen", info.name, repeat + 1);
  Views views;
  for (const Moment& m : moments()) {
    Tally tally;
    for (int run = 0; run <= repeat; ++run) {
      const float length = m.start(views);
      const int count = int(length / kFrame) + 6;
      Tally warm_up;  // the first run fills the caches and is not counted
      Tally& into = run == 0 ? warm_up : tally;
      const plat::FrameStats before = director.frame_stats();
      for (int f = 0; f < count; ++f) {
        timed_frame(*backend, into);
        if (!shots.empty() && run == 1 && f == count / 2) {
          director.screenshot(shots + "/" + m.name + ".png");
        }
      }
      add_stats(into.stats, before, director.frame_stats());
    }
    print_tally(m.name, tally);
  }

  // The table waiting for the human: the turn ring and its bar, and the
  // marks on the hand cards that match the floor, all looping.
  {
    Layout layout;
    layout.floor = {{7}, {12}, {20}, {28}, {33}, {41}, {46}, {1}};
    layout.hands[0] = {4, 13, 21, 29, 34, 40, 2, 9, 17, 25};
    layout.hands[1] = {8, 16, 24, 36, 44, 10, 14};
    layout.hands[2] = {18, 26, 37, 42, 45, 22, 30};
    lay_out(layout);
    views = make_views(true);
    views.gui->updateTurn();
    for (int tag : layout.hands[0]) views.cards->set_sprite_card_match(tag, 1);
    for (int f = 0; f < 120; ++f) director.frame(kFrame);
    Tally tally;
    const plat::FrameStats before = director.frame_stats();
    for (int f = 0; f < 600; ++f) timed_frame(*backend, tally);
    add_stats(tally.stats, before, director.frame_stats());
    print_tally("waiting", tally);
    if (paced > 0) run_paced(paced);
    // After the paced run no frame was drawn whole for the draws-alone
    // timing: in a window this shows what the partial redraws left.
    if (!shots.empty()) director.screenshot(shots + "/waiting.png");
  }
  views = Views{};
  director.shutdown();
  os::set_fixed_calendar_seconds(std::nullopt);
  os::set_files(nullptr);
  return 0;
}
