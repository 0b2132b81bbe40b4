/*
 * Supplies what the scene runners draw: the moving layout, the label texts and the picture files.
 * scene_at() works out a frame from the spec and the time alone, so runners given the same values
 * draw the same picture. write_pictures() has to run before a runner loads its textures from that
 * directory. The sheet layout it paints must agree with the cell arithmetic in the runners.
 */
#include "bench/platform/BenchScene.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "platform/engine/DesignSize.h"

namespace bench {

SceneSpec stress_scene() { return SceneSpec{}; }

// The values are positional and follow the order of SceneSpec's fields, so reordering those
// changes this scene.
SceneSpec title_like_scene() { return SceneSpec{6, 0, 3, 2, false}; }

// Overwrites every element of out; passing the same frame again lets its vectors reuse their
// storage.
void scene_at(const SceneSpec& spec, double t, SceneFrame& out) {
  out.cards.resize(spec.cards);
  for (int i = 0; i < spec.cards; ++i) {
    const double phase = t * 1.7 + i * 0.37;
    CardState& c = out.cards[i];
    // 7 and 48 share no factor, so the first 48 cards show 48 different cells: card 7 gets cell 1.
    c.cell = (i * 7) % 48;
    c.x = float(60 + (i % 7) * 70 + 30 * std::sin(phase));
    c.y = float(120 + (i / 7) * 100 + 25 * std::cos(phase * 0.8));
    c.scale = float(0.8 + 0.25 * std::sin(phase * 1.3));
    c.turning = i < spec.turning;
    // 240 degrees a second, a full turn in 1.5 s, with each card 21 degrees ahead of the one
    // before.
    c.turn_deg = float(std::fmod(t * 240 + i * 21, 360.0));
  }
  out.labels.resize(spec.labels);
  for (int i = 0; i < spec.labels; ++i) {
    // Four labels to a row, rows going down: label 5 sits at (205, 864). The index wraps when
    // there are more labels than texts.
    out.labels[i] = LabelState{i % int(label_texts().size()), float(80 + (i % 4) * 125), float(900 - (i / 4) * 36)};
  }
  out.effects.resize(spec.effects);
  for (int i = 0; i < spec.effects; ++i) {
    out.effects[i] = EffectState{int(t * 24 + i * 3) % kEffectFrames, float(60 + (i % 5) * 105), float(330 + (i / 5) * 300)};
  }
  // Swings between 0 and 254, so it fits the 8-bit alpha the runners cast it to.
  out.fade_alpha = spec.fade ? int(127 + 127 * std::sin(t * 2.0)) : 0;
}

const std::vector<std::string>& label_texts() {
  static const std::vector<std::string> texts = {"광 3점", "고!", "흔들기", "피박", "12,500원", "쪽", "뻑", "따닥",
                                                 "쓸", "총통", "나가리", "스톱", "멍따", "고도리", "홍단", "청단",
                                                 "초단", "2고", "3고", "폭탄"};
  return texts;
}

namespace {

// Takes over the surface and frees it whether or not the write succeeds; a null surface counts as
// failure.
bool save(SDL_Surface* s, const std::string& path) {
  const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// Table backgrounds are JPEG pictures, without alpha.
bool save_jpeg(SDL_Surface* s, const std::string& path) {
  const bool ok = s && IMG_SaveJPG(s, path.c_str(), 90) == 0;
  SDL_FreeSurface(s);
  return ok;
}

SDL_Surface* sheet(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32); }

// SDL_FillRect stores the colour without blending, so the given alpha ends up in the sheet, and it
// clips at the surface's edge.
void fill(SDL_Surface* s, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  SDL_Rect rect{x, y, w, h};
  SDL_FillRect(s, &rect, SDL_MapRGBA(s->format, r, g, b, a));
}

}  // namespace

bool write_pictures(const std::string& dir) {
  const int width = int(plat::kDesignWidth), height = int(plat::kDesignHeight);
  SDL_Surface* bg = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
  // Bands 8 pixels high, each one step greener: at y 400 the green is 110.
  for (int y = 0; y < height; y += 8) fill(bg, 0, y, width, 8, 20, Uint8(60 + y / 8), 40, 255);
  SDL_Surface* cards = sheet(int(kCardW) * kSheetColumns, int(kCardH) * kSheetRows);
  for (int i = 0; i < kSheetColumns * kSheetRows; ++i) {
    const int x = (i % kSheetColumns) * int(kCardW), y = (i / kSheetColumns) * int(kCardH);
    fill(cards, x, y, int(kCardW), int(kCardH), 250, 245, 230, 255);
    fill(cards, x + 4, y + 4, int(kCardW) - 8, int(kCardH) - 8, Uint8(40 * (i % 6)), 30, Uint8(200 - 4 * i), 255);
  }
  SDL_Surface* effects = sheet(int(kEffectCell) * 4, int(kEffectCell) * 4);
  for (int i = 0; i < kEffectFrames; ++i) {
    const int x = (i % 4) * int(kEffectCell), y = (i / 4) * int(kEffectCell), r = 8 + i * 2;
    // A square centred in its cell that grows and fades: frame 10 is 56 pixels wide with alpha
    // 135.
    fill(effects, x + 48 - r, y + 48 - r, 2 * r, 2 * r, 255, 220, 60, Uint8(255 - i * 12));
  }
  return save_jpeg(bg, dir + "/background.jpg") && save(cards, dir + "/cards.png") && save(effects, dir + "/effects.png");
}

}  // namespace bench
