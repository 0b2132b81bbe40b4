#pragma once
// The scenes measured, as plain numbers that every way of drawing them
// shares: where each sprite is at a given time. Design units (540 x 960,
// origin bottom-left, y up).
#include <string>
#include <vector>

namespace bench {

inline constexpr float kCardW = 72, kCardH = 112;        // a card cell and its size on screen
inline constexpr int kSheetColumns = 8, kSheetRows = 6;  // the card sheet
inline constexpr float kEffectCell = 96;                 // frame animation cells
inline constexpr int kEffectFrames = 16;                 // 4 x 4 cells
inline constexpr float kTurnCamera = 400;                // perspective of the turn

struct CardState {
  int cell;          // 0 .. 47 on the sheet
  float x, y;        // centre
  float scale;
  bool turning;
  float turn_deg;    // about the vertical axis, when turning
};

struct LabelState {
  int index;  // which label text
  float x, y; // centre
};

struct EffectState {
  int frame;  // 0 .. 15
  float x, y; // centre
};

struct SceneSpec {
  int cards = 51, turning = 17, labels = 20, effects = 10;
  bool fade = true;
};

// The scene at time t (seconds).
struct SceneFrame {
  std::vector<CardState> cards;
  std::vector<LabelState> labels;
  std::vector<EffectState> effects;
  int fade_alpha = 0;  // black over everything, 0 = none
};

SceneSpec stress_scene();
// Until the title screen exists: its background, a logo, a pulsing start
// text, a few decorations.
SceneSpec title_like_scene();

void scene_at(const SceneSpec& spec, double t, SceneFrame& out);

// The label texts (Korean, as on the table).
const std::vector<std::string>& label_texts();

// Writes the pictures the scenes use into `dir`: background.jpg,
// cards.png, effects.png.
bool write_pictures(const std::string& dir);

inline const std::string kFont = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
inline constexpr int kLabelSize = 24;

}  // namespace bench
