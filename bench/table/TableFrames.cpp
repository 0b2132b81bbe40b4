// Frame cost of the table's busiest moments, with the card view and the seat
// panels driven directly: the opening scatter (every card turning over its
// shadow), a bomb, the sweep banner over captures, captures with pi taken
// from both opponents, the same with the pi and sweep captions and the count
// badges; then the table waiting for a touch (the turn ring, its bar and the
// hand marks looping for ever), and waiting with the hint thinking (the hand
// flow's look-ahead for seat 0 in its 4 ms slices, one a frame, asked again
// each time its mark shows).
//
// Every frame is timed as the director runs it (update, record, compare,
// draw, present; frames held back because nothing but a slow loop changed
// count in the mean of all frames). Each frame the director drew is timed
// twice more: as the same draws handed straight to the SDL backend ("draws
// alone": no update, no scene walk, no comparison), and as a bare-SDL
// replay of those draws on the same renderer and textures (no engine at
// all), so the engine's and the backend's shares of a frame show. Both
// draw the whole frame: where the director redrew only what changed (frames
// "in part", in a window) its time is below theirs. Heap
// allocations are counted for the director's frames and for the bare
// replays: C++ operator new, SDL's allocator, and every malloc of the
// process (drivers, fonts and decoders included).
//
//   bench_table_frames [--window | --null] [--repeat N] [--moment NAME] [--assets DIR] [--shots DIR]
//                      [--paced SECONDS]
//
// --window draws into a window with SDL's accelerated renderer (run under
// `xvfb-run -a`); otherwise the offscreen software renderer. --null runs the
// same moments on the null backend (update and scene walk, no pixels, no
// SDL): the game's own frame time and allocations alone. --shots writes the
// middle frame of each moment as DIR/<moment>.png (in a window: what its
// buffer holds, partly redrawn frames included). --paced then leaves the
// table waiting for SECONDS on the real clock, frames at 60 a second with
// sleeps between them as the game's loop runs, and prints the CPU the
// process used as a share of one core (all threads: a GL driver rasterises
// on threads of its own).
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/platform/HeapCount.h"
#include "bench/table/MemoryProfile.h"
#include "bench/table/RecordingBackend.h"
#include "flow/HandFlow.h"
#include "flow/TableHand.h"
#include "platform/backend/MixerAudio.h"
#include "platform/backend/NullBackend.h"
#include "platform/backend/OffscreenBackend.h"
#include "platform/backend/WindowBackend.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "profile/AppManager.h"
#include "rules/CGameManager.h"
#include "table/CNodeBar.h"
#include "table/CNodeCard.h"
#include "table/CNodeGUI.h"
#include "tests/table/HandLayout.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

double now_ms() { return double(SDL_GetPerformanceCounter()) * 1000.0 / double(SDL_GetPerformanceFrequency()); }

using viewtest::Layout;
using viewtest::lay_out;

// Pictures of pi cards (the plain ones), from the low months up.
std::vector<int> pi_pictures(int count, int skip) {
  std::vector<int> out;
  CGameManager* game = table_hand();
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
  CGameManager* game = table_hand();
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
      {"captions",
       [](Views& v) {
         // The steals of a sweep: the banner, its caption, a pi caption at
         // each opponent's pile and the badges counting down.
         Layout layout;
         layout.floor = {{7}, {12}};
         layout.hands[0] = {4, 13, 21, 29};
         layout.hands[1] = {8, 16, 24, 36};
         layout.hands[2] = {18, 26, 37, 42};
         const std::vector<int> pi = pi_pictures(10, 2);
         layout.captured[1] = {pi[0], pi[1], pi[2], pi[3], pi[4]};
         layout.captured[2] = {pi[5], pi[6], pi[7], pi[8], pi[9]};
         lay_out(layout);
         v = make_views(true);
         v.gui->initGUI();
         float length = v.cards->actionMoveCardPlayerToBadak(0, 0, 4, 0, 1, 0, false);
         v.cards->show_pile_count(20, 0.1f);
         v.gui->show_hand_count(1, 3, 0.1f);
         length = std::max(length, capture(*v.cards, 0.4f, 4, false));
         length = std::max(length, capture(*v.cards, 0.45f, 7, false));
         for (int i = 0; i < 4; ++i) {
           const int picture = i < 2 ? pi[std::size_t(i)] : pi[std::size_t(3 + i)];
           length = std::max(length, capture(*v.cards, 0.5f + 0.1f * float(i), picture, true));
         }
         v.cards->caption_pi_taken(1, 0, 2, 0.5f);
         v.cards->caption_pi_taken(2, 0, 2, 0.5f);
         length = std::max(length, v.cards->effAni_Clean(0.9f));
         v.cards->caption_swept(0, 0.9f);
         return std::max(length, 0.9f / v.cards->speedFactor() + CNodeCard::kCaptionSeconds);
       }},
  };
}

struct Heap {
  uint64_t cxx = 0, sdl = 0, malloc = 0;
  uint64_t frames_allocating = 0, most_in_one = 0;  // by malloc calls

  void add(const bench::HeapCounts& from, const bench::HeapCounts& to) {
    cxx += to.cxx - from.cxx;
    sdl += to.sdl - from.sdl;
    const uint64_t n = to.malloc - from.malloc;
    malloc += n;
    if (n > 0) ++frames_allocating;
    most_in_one = std::max(most_in_one, n);
  }
};

struct Tally {
  std::vector<double> engine_ms;  // frames the director drew
  std::vector<double> draws_ms;   // the same frames, their draws alone
  std::vector<double> bare_ms;    // the same draws with bare SDL calls
  double all_ms = 0;              // every frame, drawn or not
  uint64_t frames = 0;
  uint64_t texts_after_first = 0;  // texts rendered in frames other than a run's first
  Heap heap, bare_heap;
  plat::FrameStats stats;

  Tally() {
    // Room for every figure up front: the counts must not see the bench's
    // own vectors grow.
    engine_ms.reserve(8192);
    draws_ms.reserve(8192);
    bare_ms.reserve(8192);
  }
};

void add_stats(plat::FrameStats& into, const plat::FrameStats& a, const plat::FrameStats& b) {
  into.frames += b.frames - a.frames;
  into.drawn += b.drawn - a.drawn;
  into.drawn_partly += b.drawn_partly - a.drawn_partly;
  into.draw_calls += b.draw_calls - a.draw_calls;
  into.text_renders += b.text_renders - a.text_renders;
  into.image_decodes += b.image_decodes - a.image_decodes;
}

// The backends a frame is measured on: the one the director draws on, and
// for SDL backends the renderer and the recorder of the bare replay.
struct Target {
  plat::RenderBackend& backend;
  SDL_Renderer* renderer = nullptr;       // none on the null backend
  bench::RecordingBackend* recorder = nullptr;
  bool present = false;                   // a window: the bare replay presents too
};

// One frame as the director runs it; if it drew, its draws alone and their
// bare-SDL replay.
// `work` runs first, inside the frame's time, as the game runs the steps due.
void timed_frame(const Target& target, Tally& tally, const std::function<void()>& work = {}) {
  plat::Director& director = plat::Director::instance();
  const uint64_t drawn = director.frame_stats().drawn;
  const bench::HeapCounts h0 = bench::heap_counts();
  const double t0 = now_ms();
  if (work) work();
  director.frame(kFrame);
  const double t1 = now_ms();
  tally.heap.add(h0, bench::heap_counts());
  tally.all_ms += t1 - t0;
  ++tally.frames;
  if (director.frame_stats().drawn == drawn) return;
  tally.engine_ms.push_back(t1 - t0);
  const double t2 = now_ms();
  target.backend.begin_frame();
  director.last_drawn().replay(target.backend, nullptr);
  target.backend.end_frame();
  tally.draws_ms.push_back(now_ms() - t2);
  if (!target.recorder) return;
  target.recorder->begin_frame();
  director.last_drawn().replay(*target.recorder, nullptr);
  const bench::HeapCounts b0 = bench::heap_counts();
  const double t3 = now_ms();
  bench::replay(target.renderer, target.recorder->ops(), target.present);
  tally.bare_ms.push_back(now_ms() - t3);
  tally.bare_heap.add(b0, bench::heap_counts());
}

void print_heap(const char* what, const Heap& h, uint64_t frames) {
  const double n = double(std::max<uint64_t>(1, frames));
  std::printf("%s %.2f C++, %.2f SDL, %.2f malloc (%llu of %llu frames allocate, at most %llu in one)", what,
              double(h.cxx) / n, double(h.sdl) / n, double(h.malloc) / n, (unsigned long long)h.frames_allocating,
              (unsigned long long)frames, (unsigned long long)h.most_in_one);
}

void print_tally(const char* name, const Tally& t) {
  const double n = double(std::max<uint64_t>(1, t.frames));
  std::printf("  %-8s drawn frames: director median %6.3f ms  p99 %6.3f ms  max %6.3f ms | draws alone median %6.3f ms  "
              "p99 %6.3f ms",
              name, percentile(t.engine_ms, 0.5), percentile(t.engine_ms, 0.99), percentile(t.engine_ms, 1.0),
              percentile(t.draws_ms, 0.5), percentile(t.draws_ms, 0.99));
  if (!t.bare_ms.empty()) {
    std::printf(" | bare SDL median %6.3f ms  p99 %6.3f ms | director/bare %5.2f", percentile(t.bare_ms, 0.5),
                percentile(t.bare_ms, 0.99), percentile(t.engine_ms, 0.5) / percentile(t.bare_ms, 0.5));
  }
  std::printf(" | all %llu frames: mean %6.3f ms\n", (unsigned long long)t.frames, t.all_ms / n);
  std::printf("  %-8s %llu drawn (%llu in part), %.1f draws a drawn frame, %llu texts rendered (%llu after a run's "
              "first frame), %llu pictures decoded\n",
              "", (unsigned long long)t.stats.drawn, (unsigned long long)t.stats.drawn_partly,
              t.stats.drawn ? double(t.stats.draw_calls) / double(t.stats.drawn) : 0.0,
              (unsigned long long)t.stats.text_renders, (unsigned long long)t.texts_after_first,
              (unsigned long long)t.stats.image_decodes);
  std::printf("  %-8s ", "");
  print_heap("heap allocations a frame:", t.heap, t.frames);
  if (!t.bare_ms.empty()) print_heap("; bare SDL replay:", t.bare_heap, t.bare_ms.size());
  std::printf("\n");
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

// Runs the moment `repeat` + 1 times (the first run fills the caches and is
// not counted).
Tally measure(const Moment& m, Views& views, const Target& target, int repeat, const std::string& shots) {
  plat::Director& director = plat::Director::instance();
  Tally tally;
  for (int run = 0; run <= repeat; ++run) {
    const float length = m.start(views);
    const int count = int(length / kFrame) + 6;
    Tally warm_up;
    Tally& into = run == 0 ? warm_up : tally;
    const plat::FrameStats before = director.frame_stats();
    for (int f = 0; f < count; ++f) {
      const uint64_t texts = director.frame_stats().text_renders;
      timed_frame(target, into);
      if (f > 0) into.texts_after_first += director.frame_stats().text_renders - texts;
      if (!shots.empty() && run == 1 && f == count / 2) director.screenshot(shots + "/" + m.name + ".png");
    }
    add_stats(into.stats, before, director.frame_stats());
  }
  return tally;
}

// The table waiting for the human: the turn ring and its bar, the marks on
// the hand cards that match the floor, a bomb mark and a card matching
// nothing, all looping.
void lay_out_waiting(Views& views) {
  Layout layout;
  layout.floor = {{7}, {12}, {20}, {28}, {33}, {41}, {46}, {1}};
  layout.hands[0] = {4, 13, 21, 29, 34, 40, 2, 9, 17, 25};
  layout.hands[1] = {8, 16, 24, 36, 44, 10, 14};
  layout.hands[2] = {18, 26, 37, 42, 45, 22, 30};
  lay_out(layout);
  views = make_views(true);
  views.gui->updateTurn();
  for (int tag : layout.hands[0]) views.cards->set_sprite_card_match(tag, 1);
  views.cards->set_sprite_card_mark_bomb(13, 4);
  views.cards->set_sprite_card_match_nothing(9);
}

void measure_waiting(Views& views, const Target& target, double paced, const std::string& shots) {
  plat::Director& director = plat::Director::instance();
  lay_out_waiting(views);
  for (int f = 0; f < 120; ++f) director.frame(kFrame);
  Tally tally;
  const plat::FrameStats before = director.frame_stats();
  for (int f = 0; f < 600; ++f) {
    const uint64_t texts = director.frame_stats().text_renders;
    timed_frame(target, tally);
    tally.texts_after_first += director.frame_stats().text_renders - texts;
  }
  add_stats(tally.stats, before, director.frame_stats());
  print_tally("waiting", tally);
  if (paced > 0) run_paced(paced);
  // After the paced run no frame was drawn whole for the draws-alone
  // timing: in a window this shows what the partial redraws left.
  if (!shots.empty()) director.screenshot(shots + "/waiting.png");
}

// The hand flow over the bench's views, its steps run at the next frame as
// the table's delayed calls run them; only the hint is asked of it.
class HintFlow final : private FlowScheduler, private FlowDecisions {
 public:
  explicit HintFlow(Views& views)
      : flow_(*table_hand(), *AppManager::GetInstance(), *views.cards, *views.gui, *views.bar, host_, *this, *this) {}
  HandFlow& flow() { return flow_; }
  // The steps that were due this frame.
  void run_due() {
    const int n = due_;
    due_ = 0;
    for (int i = 0; i < n; ++i) flow_.run(FlowStep::ComputerThink);
  }
  int marks = 0;

 private:
  void after(float, bool, FlowStep step) override {
    if (step == FlowStep::ComputerThink) ++due_;
  }
  void set_table_input(TableInput) override {}
  void open_game_popup() override {}
  void open_result_popup() override {}
  void open_notice(int32_t) override {}
  void await_human_play() override {}
  void leave_for_advert() override {}
  void show_hint(DecisionKind, int32_t) override { ++marks; }

  TableHost host_;
  HandFlow flow_;
  int due_ = 0;
};

// The waiting table with the hint thinking all the time: asked again on the
// frame after each mark.
void measure_hint(Views& views, const Target& target) {
  plat::Director& director = plat::Director::instance();
  lay_out_waiting(views);
  CGameManager* game = table_hand();
  game->m_turnSeat = 0;
  game->m_engine.phase = HandPhase::AwaitDecision;
  game->m_engine.decision = S_PENDING_DECISION{DecisionKind::Card, 0, 0, 0};
  for (int f = 0; f < 120; ++f) director.frame(kFrame);
  HintFlow hint(views);
  Tally tally;
  int asked = 0;
  const plat::FrameStats before = director.frame_stats();
  const auto work = [&] {
    if (!hint.flow().hint_thinking()) asked += hint.flow().ask_hint() ? 1 : 0;
    hint.run_due();
  };
  for (int f = 0; f < 600; ++f) {
    const uint64_t texts = director.frame_stats().text_renders;
    timed_frame(target, tally, work);
    tally.texts_after_first += director.frame_stats().text_renders - texts;
  }
  add_stats(tally.stats, before, director.frame_stats());
  print_tally("hint", tally);
  std::printf("  %-8s %d hints asked, %d marks shown: %.1f frames from a tap to its mark\n", "", asked, hint.marks,
              hint.marks ? 600.0 / hint.marks : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  bench::install_sdl_hook();
  bool window = false, null = false;
  int repeat = 5;
  double paced = 0;
  std::string assets = AMBRELL_BENCH_ASSET_DIR, shots, only;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--window")) {
      window = true;
    } else if (!std::strcmp(argv[i], "--null")) {
      null = true;
    } else if (!std::strcmp(argv[i], "--repeat") && i + 1 < argc) {
      repeat = std::max(1, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--moment") && i + 1 < argc) {
      only = argv[++i];
    } else if (!std::strcmp(argv[i], "--assets") && i + 1 < argc) {
      assets = argv[++i];
    } else if (!std::strcmp(argv[i], "--shots") && i + 1 < argc) {
      shots = argv[++i];
    } else if (!std::strcmp(argv[i], "--paced") && i + 1 < argc) {
      paced = std::max(0.5, std::atof(argv[++i]));
    } else {
      std::fprintf(stderr,
                   "usage: %s [--window | --null] [--repeat N] [--moment scatter|bomb|sweep|steals|captions|waiting|hint] "
                   "[--assets DIR] [--shots DIR] [--paced SECONDS]\n",
                   argv[0]);
      return 2;
    }
  }
  if (window && null) {
    std::fprintf(stderr, "--window and --null exclude each other\n");
    return 2;
  }
  std::unique_ptr<plat::backend::SdlRenderBackend> sdl;
  plat::backend::NullRenderBackend null_backend;
  if (window) {
    plat::BackendOptions options;
    options.kind = plat::BackendKind::Window;
    options.window_scale = 1;
    sdl = plat::backend::WindowBackend::create(options);
  } else if (!null) {
    sdl = plat::backend::OffscreenBackend::create();
  }
  if (!null && !sdl) {
    std::fprintf(stderr, "no %s backend: %s\n", window ? "window" : "offscreen", SDL_GetError());
    return 1;
  }
  std::unique_ptr<bench::RecordingBackend> recorder;
  if (sdl) recorder = std::make_unique<bench::RecordingBackend>(*sdl);
  const Target target{sdl ? static_cast<plat::RenderBackend&>(*sdl) : null_backend, sdl ? sdl->renderer() : nullptr,
                      recorder.get(), window};
  if (!shots.empty()) std::filesystem::create_directories(shots);
  if (null) shots.clear();  // nothing to see

  bench::MemoryProfile memory;
  plat::FileUtils::set_asset_root(assets);
  plat::backend::SilentAudio audio;
  plat::Director& director = plat::Director::instance();
  director.init(&target.backend, &audio);

  if (sdl) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl->renderer(), &info);
    std::printf("table frames, %s renderer \"%s\", each moment %d times (the first one not counted)\n",
                window ? "window" : "offscreen", info.name, repeat + 1);
  } else {
    std::printf("table frames, null backend (update and scene walk only), each moment %d times (the first one not "
                "counted)\n",
                repeat + 1);
  }
  Views views;
  for (const Moment& m : moments()) {
    if (!only.empty() && only != m.name) continue;
    print_tally(m.name, measure(m, views, target, repeat, shots));
  }
  if (only.empty() || only == "waiting") measure_waiting(views, target, paced, shots);
  if (only.empty() || only == "hint") measure_hint(views, target);
  views = Views{};
  director.shutdown();
  return 0;
}
