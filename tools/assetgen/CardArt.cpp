// Card faces, back, shadow and the marks laid over hand cards. A face is a
// white-rimmed card with a flat picture of the month's plant on a tinted
// panel; the kwang, ten and ribbon cards add their subject over the plant.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "tools/assetgen/Paint.h"
#include "tools/assetgen/Painters.h"

namespace assetgen {
namespace {

// Size of a full card cell. The panel below is inset by 5 on every side (5 + 88 + 5 = 98 and 5 +
// 134 + 5 = 144), so a new card size needs new panel numbers too.
constexpr double kW = 98, kH = 144;
constexpr double kPi = std::numbers::pi;
// The picture panel inside the rim.
constexpr double kPx = 5, kPy = 5, kPw = 88, kPh = 134;

// Besides lines and text, this colour is mixed into others to darken them (maple stalks, the outer
// petals of the peony, bird tails and wings, ribbon folds), so changing it shifts all of those
// shades.
const Rgb kInk = hex(0x1F1A17);
const Rgb kRibbonRed = hex(0xD62839);
const Rgb kRibbonBlue = hex(0x1F5FBF);
const Rgb kLeafDark = hex(0x1E5B3A);
const Rgb kLeaf = hex(0x3E8E4F);
const Rgb kLeafLight = hex(0x7CC36B);

// Strokes one cubic curve from (x0, y0) to (x3, y3), pulled towards the two points between. The
// width, round cap and colour stay set in the context afterwards, so callers that stroke their own
// lines later set them again. It starts no new path, so a path left pending by the caller would be
// stroked with it.
void strokeCurve(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
                 double width, Rgb c) {
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColour(cr, c);
  cairo_stroke(cr);
}

// The stem end sits at (x, y) and the tip lies len away along the angle; y grows downwards, so
// negative angles point up. The two curves mirror each other and reach three quarters of wid on
// each side: a leaf with wid 9 is 13.5 across.
void leaf(cairo_t* cr, double x, double y, double len, double wid, double angle, Rgb c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, len * 0.3, -wid, len * 0.7, -wid, len, 0);
  cairo_curve_to(cr, len * 0.7, wid, len * 0.3, wid, 0, 0);
  setColour(cr, c);
  cairo_fill(cr);
  cairo_restore(cr);
}

void blossom(cairo_t* cr, double x, double y, double r, Rgb petal, Rgb centre) {
  for (int i = 0; i < 5; ++i) {
    // The quarter turn taken off puts the first petal straight up, with the others 72 degrees
    // apart. Petal centres lie 0.55 r out with radius 0.52 r, so a blossom paints slightly beyond
    // its radius: 10.7 for r = 10.
    double a = i * 2 * kPi / 5 - kPi / 2;
    fillCircle(cr, x + std::cos(a) * r * 0.55, y + std::sin(a) * r * 0.55, r * 0.52, petal);
  }
  fillCircle(cr, x, y, r * 0.3, centre);
}

void mapleLeaf(cairo_t* cr, double x, double y, double r, double angle, Rgb c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  starPath(cr, 0, 0, 7, r, r * 0.45, 0);
  setColour(cr, c);
  cairo_fill(cr);
  // Drawn before the restore so that the stalk turns with the leaf. It runs from the centre to 1.2
  // r, which is 15.6 for r = 13.
  strokeCurve(cr, 0, 0, 0, r * 0.5, 0, r * 0.8, 0, r * 1.2, 1.2, mix(c, kInk, 0.4));
  cairo_restore(cr);
}

void chrysanthemum(cairo_t* cr, double x, double y, double r, Rgb c, Rgb centre) {
  // The full-size ring goes first and the smaller, lighter one on top. The petals of a ring are
  // 0.39 radians apart, so turning the second ring by 0.2 puts its petals about midway between
  // those of the first. A petal ends at 0.55 + 0.45 = 1 times the ring radius, so r is the true
  // outer radius.
  for (int ring = 0; ring < 2; ++ring) {
    double rr = ring == 0 ? r : r * 0.65;
    Rgb cc = ring == 0 ? c : mix(c, hex(0xFFFFFF), 0.3);
    for (int i = 0; i < 16; ++i) {
      double a = i * 2 * kPi / 16 + ring * 0.2;
      fillEllipse(cr, x + std::cos(a) * rr * 0.55, y + std::sin(a) * rr * 0.55, rr * 0.45, rr * 0.13, a, cc);
    }
  }
  fillCircle(cr, x, y, r * 0.22, centre);
}

void peony(cairo_t* cr, double x, double y, double r, Rgb c) {
  // The back petals use a darkened colour so that the five front petals, painted over them and
  // closer to the centre, stand out. The vertical offsets are a little smaller than the horizontal
  // ones, which flattens the flower slightly.
  Rgb dark = mix(c, kInk, 0.25);
  for (int i = 0; i < 7; ++i) {
    double a = i * 2 * kPi / 7;
    fillCircle(cr, x + std::cos(a) * r * 0.55, y + std::sin(a) * r * 0.5, r * 0.5, dark);
  }
  for (int i = 0; i < 5; ++i) {
    double a = i * 2 * kPi / 5 + 0.3;
    fillCircle(cr, x + std::cos(a) * r * 0.3, y + std::sin(a) * r * 0.28, r * 0.4, c);
  }
  fillCircle(cr, x, y, r * 0.22, hex(0xFFD54A));
}

// A hanging strand of small petals (bush clover).
void cloverStrand(cairo_t* cr, double x, double y, double len, double sway, Rgb petal, Rgb stem) {
  strokeCurve(cr, x, y, x + sway * 0.3, y + len * 0.4, x + sway, y + len * 0.7, x + sway * 0.8, y + len, 1.4, stem);
  for (int i = 1; i <= 7; ++i) {
    double t = i / 7.5;
    // Follows the stem's sideways bend only roughly, but meets it at both ends: 0 at the top and
    // 1.6 - 0.8 = 0.8 times sway at the foot, where the stem ends. If the stem's end point
    // changes, this formula has to change with it. The last pair sits at t = 7 / 7.5, just short
    // of the tip.
    double px = x + sway * (t * t * 1.6 - t * t * t * 0.8);
    double py = y + len * t;
    fillEllipse(cr, px - 3, py, 2.6, 1.6, 0.5, petal);
    fillEllipse(cr, px + 3, py + 1.5, 2.6, 1.6, -0.5, petal);
  }
}

void needleTuft(cairo_t* cr, double x, double y, double r) {
  fillEllipse(cr, x, y, r, r * 0.55, 0, kLeafDark);
  cairo_set_line_width(cr, 1.1);
  setColour(cr, kLeafLight);
  for (int i = 0; i <= 8; ++i) {
    // The angle runs from pi to 2 pi, where the sine is zero or negative, so the nine needles fan
    // from left over the top to right. They share one root below the centre and are collected in
    // one path, stroked once after the loop.
    double a = kPi + i * kPi / 8;
    cairo_move_to(cr, x, y + r * 0.35);
    cairo_line_to(cr, x + std::cos(a) * r * 0.9, y + std::sin(a) * r * 0.5 + r * 0.1);
  }
  cairo_stroke(cr);
}

// ---- plants of the twelve months (drawn on the panel, origin at its corner)

void plantPine(cairo_t* cr) {
  // Hill and trunk.
  cairo_move_to(cr, 0, kPh);
  cairo_curve_to(cr, 20, kPh - 34, 60, kPh - 20, kPw, kPh - 28);
  cairo_line_to(cr, kPw, kPh);
  cairo_close_path(cr);
  setColour(cr, hex(0x8C2A2A));
  cairo_fill(cr);
  strokeCurve(cr, 30, kPh - 20, 34, 90, 52, 70, 58, 36, 7, hex(0x6B3E26));
  strokeCurve(cr, 46, 80, 60, 76, 70, 70, 78, 62, 3.5, hex(0x6B3E26));
  // The tufts come after the trunk and branch to cover their upper ends: the trunk stops at (58,
  // 36), almost at the centre of this tuft.
  needleTuft(cr, 58, 34, 24);
  needleTuft(cr, 24, 62, 18);
  needleTuft(cr, 74, 66, 16);
  needleTuft(cr, 40, 16, 14);
}

void plantPlum(cairo_t* cr) {
  Rgb bark = hex(0x4A2E24);
  strokeCurve(cr, -4, 120, 30, 100, 40, 60, 84, 20, 6, bark);
  strokeCurve(cr, 30, 92, 50, 96, 64, 88, 80, 90, 3, bark);
  strokeCurve(cr, 40, 64, 30, 50, 24, 36, 14, 28, 2.6, bark);
  // Each entry is x, y and radius. Several sit on the ends of the strokes above, such as (14, 28)
  // and (80, 90), so a moved branch needs its blossoms moved as well.
  const double spots[][3] = {{82, 20, 9}, {62, 40, 10}, {14, 28, 8}, {80, 90, 9}, {36, 100, 8}, {50, 72, 7}, {26, 50, 7}};
  for (const auto& s : spots) blossom(cr, s[0], s[1], s[2], hex(0xE23B5A), hex(0xFFD66B));
}

void plantCherry(cairo_t* cr) {
  Rgb bark = hex(0x5A3A2E);
  strokeCurve(cr, 0, 40, 30, 44, 60, 30, 90, 36, 4, bark);
  // Blossoms may cross the panel's edge, because the clip set by clipPanel cuts them there: the
  // one at x = 88 with radius 8 reaches about 96, while the panel ends at 88.
  const double spots[][3] = {{14, 26, 10}, {34, 18, 11}, {56, 24, 10}, {78, 18, 11}, {24, 48, 9}, {48, 46, 10},
                             {70, 44, 9}, {88, 50, 8}, {8, 60, 8}, {60, 62, 8}};
  for (const auto& s : spots) blossom(cr, s[0], s[1], s[2], hex(0xF6A5C0), hex(0xD94F7A));
  // Hills at the foot.
  cairo_move_to(cr, 0, kPh);
  cairo_curve_to(cr, 20, kPh - 24, 50, kPh - 10, kPw, kPh - 22);
  cairo_line_to(cr, kPw, kPh);
  cairo_close_path(cr);
  setColour(cr, hex(0xC7516F));
  cairo_fill(cr);
}

void plantBlackClover(cairo_t* cr) {
  Rgb petal = hex(0x2B2233);
  Rgb stem = hex(0x3A2E40);
  // The strands start 4 units above the panel, so the clip hides their round upper ends. Those on
  // the left sway right and those on the right sway left, which keeps the tips inside the picture.
  cloverStrand(cr, 16, -4, 110, 14, petal, stem);
  cloverStrand(cr, 40, -4, 124, 10, petal, stem);
  cloverStrand(cr, 64, -4, 100, -12, petal, stem);
  cloverStrand(cr, 84, -4, 116, -8, petal, stem);
  for (int i = 0; i < 4; ++i) fillCircle(cr, 14 + i * 22, 6, 3, hex(0xC4314B));
}

void plantIris(cairo_t* cr) {
  for (int i = 0; i < 6; ++i) {
    double x = 8 + i * 15;
    // The parity of i sets both lean and shade, and i % 3 cycles the tip height through 40, 48 and
    // 56. Blade 0 runs from (8, 138), below the panel, to (0, 40); blade 1 starts at x = 23 and
    // leans the other way, to (33, 48).
    strokeCurve(cr, x, kPh + 4, x + 4, 100, x - 6 + i * 2, 70, x + (i % 2 ? 10 : -8), 40 + (i % 3) * 8, 4.5, i % 2 ? kLeaf : kLeafDark);
  }
  auto flower = [&](double x, double y) {
    Rgb purple = hex(0x5B3FA8);
    Rgb light = hex(0x8E74D6);
    fillEllipse(cr, x - 7, y + 4, 8, 4.5, 0.8, purple);
    fillEllipse(cr, x + 7, y + 4, 8, 4.5, -0.8, purple);
    fillEllipse(cr, x, y - 5, 4, 9, 0, light);
    fillCircle(cr, x, y + 3, 2.5, hex(0xF2C94C));
  };
  flower(26, 32);
  flower(66, 26);
  flower(48, 54);
}

void plantPeony(cairo_t* cr) {
  leaf(cr, 20, 110, 34, 9, -0.6, kLeafDark);
  leaf(cr, 70, 112, 30, 8, -2.4, kLeaf);
  leaf(cr, 44, 120, 28, 8, -1.5, kLeaf);
  leaf(cr, 8, 78, 26, 7, -0.2, kLeaf);
  // An angle of 3.3 is slightly over half a turn, so this leaf grows from the right edge back into
  // the picture, with its tip near (60, 70).
  leaf(cr, 86, 74, 26, 7, 3.3, kLeafDark);
  peony(cr, 30, 66, 22, hex(0xE0457B));
  peony(cr, 66, 44, 20, hex(0xEE6C95));
}

void plantRedClover(cairo_t* cr) {
  Rgb petal = hex(0xD63C4E);
  Rgb stem = hex(0x7A3B2E);
  cloverStrand(cr, 10, -4, 96, 18, petal, stem);
  cloverStrand(cr, 34, -4, 118, 12, petal, stem);
  cloverStrand(cr, 58, -4, 104, -10, petal, stem);
  cloverStrand(cr, 82, -4, 120, -14, petal, stem);
  leaf(cr, 4, 128, 20, 5, -0.4, kLeaf);
  leaf(cr, 84, 130, 20, 5, -2.7, kLeaf);
}

void pampasSky(cairo_t* cr) {
  // Kept apart from the hill so that paintPlant and paintSubject can put the moon or the birds
  // into the right layer. It fills the whole panel and so must be painted before anything else on
  // it.
  setVerticalGradient(cr, 0, kPh, hex(0xE2463A), hex(0xF6A04D));
  cairo_rectangle(cr, 0, 0, kPw, kPh);
  cairo_fill(cr);
}

void plantPampas(cairo_t* cr) {
  // Black hill with silver grass along its ridge.
  cairo_move_to(cr, -2, kPh);
  // The outline runs 2 units past the panel on both sides, so no sliver of sky shows along the
  // clipped edge.
  cairo_line_to(cr, -2, 84);
  cairo_curve_to(cr, 20, 62, 66, 62, kPw + 2, 80);
  cairo_line_to(cr, kPw + 2, kPh);
  cairo_close_path(cr);
  setColour(cr, hex(0x1E1B1A));
  cairo_fill(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 12; ++i) {
    double x = 2 + i * 8;
    // A sine stands in for the hill's curve: it gives 84 at x = -2 and at x = 90, and 62 in the
    // middle. The hill's real edge is near 67 there, and the blades start 10 below the sine, at
    // 72, so they are rooted on the black hill and leave no gap.
    double ridge = 84 - 22 * std::sin(kPi * (x + 2) / (kPw + 4));
    double lean = (i % 2 ? 5 : -4);
    strokeCurve(cr, x, ridge + 10, x + lean * 0.3, ridge, x + lean, ridge - 8, x + lean * 1.4, ridge - 14, 1.6,
                hex(0xE9E1C8));
    fillEllipse(cr, x + lean * 1.4, ridge - 16, 1.8, 4, lean * 0.05, hex(0xF6F0DC));
  }
  cairo_set_line_width(cr, 1);
  setColour(cr, hex(0x4A4540));
  for (int i = 0; i < 6; ++i) {
    double x = 8 + i * 15;
    cairo_move_to(cr, x, kPh);
    cairo_curve_to(cr, x + 2, 120, x - 2, 106, x + 3, 92);
  }
  cairo_stroke(cr);
}

void plantChrysanthemum(cairo_t* cr) {
  leaf(cr, 14, 120, 28, 8, -0.9, kLeafDark);
  leaf(cr, 74, 118, 26, 8, -2.3, kLeaf);
  strokeCurve(cr, 30, kPh, 34, 110, 30, 90, 28, 64, 2.5, kLeafDark);
  strokeCurve(cr, 62, kPh, 60, 110, 66, 80, 66, 40, 2.5, kLeafDark);
  chrysanthemum(cr, 28, 60, 18, hex(0xF2B705), hex(0xC0561B));
  chrysanthemum(cr, 66, 36, 16, hex(0xF7C948), hex(0xC0561B));
  chrysanthemum(cr, 48, 96, 12, hex(0xE9A100), hex(0xC0561B));
}

void plantMaple(cairo_t* cr) {
  Rgb bark = hex(0x5A3A2E);
  strokeCurve(cr, 90, -2, 70, 30, 50, 50, 20, 80, 3, bark);
  const double spots[][4] = {{70, 16, 13, 0.2}, {44, 40, 14, -0.3}, {18, 66, 13, 0.4}, {80, 48, 11, 0.8},
                             {30, 20, 11, -0.6}, {60, 76, 12, 0.1}, {14, 110, 11, -0.2}};
  const Rgb tones[] = {hex(0xD7263D), hex(0xE85D2A), hex(0xC81D25)};
  int k = 0;
  for (const auto& s : spots) mapleLeaf(cr, s[0], s[1], s[2], s[3], tones[k++ % 3]);
}

void plantPaulownia(cairo_t* cr, bool golden) {
  // The golden flag changes only the two leaf colours; the shapes and the flower stalk are the
  // same for the whole month.
  Rgb leafC = golden ? hex(0x8A6D1F) : hex(0x1F2A24);
  Rgb leafHi = golden ? hex(0xC9A227) : hex(0x2F4A3A);
  auto bigLeaf = [&](double x, double y, double r, double a) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    fillCircle(cr, 0, 0, r, leafC);
    fillCircle(cr, -r * 0.7, r * 0.25, r * 0.7, leafC);
    fillCircle(cr, r * 0.7, r * 0.25, r * 0.7, leafC);
    cairo_set_line_width(cr, 1.3);
    setColour(cr, leafHi);
    // Three lines in one path: the midrib, then two side veins that leave it at 0.3 r. Each begins
    // with its own move so that they are not joined, and all turn with the leaf.
    cairo_move_to(cr, 0, r * 0.9);
    cairo_line_to(cr, 0, -r * 0.8);
    cairo_move_to(cr, 0, r * 0.3);
    cairo_line_to(cr, -r * 0.9, -r * 0.1);
    cairo_move_to(cr, 0, r * 0.3);
    cairo_line_to(cr, r * 0.9, -r * 0.1);
    cairo_stroke(cr);
    cairo_restore(cr);
  };
  bigLeaf(24, 108, 20, 0.2);
  bigLeaf(68, 112, 18, -0.3);
  bigLeaf(46, 128, 16, 0);
  // Flower stalk.
  strokeCurve(cr, 46, 96, 46, 70, 50, 50, 52, 30, 2.5, hex(0x5A4632));
  for (int i = 0; i < 6; ++i) {
    double y = 32 + i * 10;
    // Large and small flowers sit on opposite sides of the stalk and change sides with every step:
    // for i = 0 they are at x = 59 and 47, for i = 1 at 44.7 and 57.
    fillCircle(cr, 52 - (i % 2 ? 7 : -7) - i * 0.3, y, 4, hex(0xB07CC6));
    fillCircle(cr, 52 - (i % 2 ? -5 : 5), y + 4, 3.2, hex(0xE7B0E8));
  }
}

void plantWillowRain(cairo_t* cr) {
  setVerticalGradient(cr, 0, kPh, hex(0x5C6B7D), hex(0x2D3642));
  cairo_rectangle(cr, 0, 0, kPw, kPh);
  cairo_fill(cr);
  // Willow strands from the top.
  for (int i = 0; i < 6; ++i) {
    double x = 8 + i * 16;
    strokeCurve(cr, x, -4, x + 4, 30, x - 4, 60, x + 2, 80 + (i % 3) * 10, 1.6, kLeafLight);
    // Half pi points straight down; odd leaves sit right of the strand and tilt right, even ones
    // left and tilt left. The step of 14 keeps the lowest at y = 70, above the shortest strand's
    // end at 80.
    for (int j = 1; j < 6; ++j) leaf(cr, x + (j % 2 ? 1 : -1) * 2, j * 14, 9, 2.4, kPi / 2 + (j % 2 ? -0.5 : 0.5), kLeafLight);
  }
  // Rain streaks.
  cairo_set_line_width(cr, 1.0);
  setColour(cr, hex(0xDDE6F0, 0.55));
  for (int i = 0; i < 14; ++i) {
    // The remainders scatter the streaks without a random source, so the picture comes out the
    // same on every run. For i = 3 they give x = 111 % 92 = 19 and y = 159 % 120 = 39.
    double x = (i * 37) % 92;
    double y = (i * 53) % 120;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - 4, y + 12);
  }
  cairo_stroke(cr);
}

// ---- subjects ------------------------------------------------------------

void crane(cairo_t* cr) {
  // The red sun behind, the crane standing in front of it.
  fillCircle(cr, 56, 42, 24, hex(0xE0262E));
  Rgb white = hex(0xFFFFFF);
  Rgb edge = hex(0x6B6B6B);
  // Tail feathers and body with a grey edge so it reads on the light panel.
  cairo_move_to(cr, 14, 96);
  cairo_line_to(cr, 2, 108);
  cairo_line_to(cr, 20, 104);
  cairo_close_path(cr);
  setColour(cr, kInk);
  cairo_fill(cr);
  // The grey rims come from painting each shape twice, the larger grey one first: 21 by 12 under
  // 20 by 11 leaves 1 unit. The neck (6.5 under 5) and head (6 under 5.2) work alike, so the two
  // sizes must be changed together.
  fillEllipse(cr, 32, 94, 21, 12, -0.35, edge);
  fillEllipse(cr, 32, 94, 20, 11, -0.35, white);
  fillEllipse(cr, 24, 98, 11, 5, -0.45, kInk);  // wing tip
  // Neck curving up in front of the sun, black at the throat.
  strokeCurve(cr, 46, 88, 58, 80, 52, 62, 60, 52, 6.5, edge);
  strokeCurve(cr, 46, 88, 58, 80, 52, 62, 60, 52, 5, white);
  strokeCurve(cr, 54, 74, 53, 66, 55, 58, 60, 52, 5, kInk);
  fillCircle(cr, 62, 49, 6, edge);
  fillCircle(cr, 62, 49, 5.2, white);
  fillCircle(cr, 62, 45.5, 2.8, hex(0xE0262E));
  fillCircle(cr, 64, 49, 1.2, kInk);
  // The outline is left open on purpose of brevity: cairo_fill closes it with a straight side.
  cairo_move_to(cr, 66, 48);
  cairo_line_to(cr, 80, 53);
  cairo_line_to(cr, 66, 51);
  setColour(cr, hex(0xD9A22B));
  cairo_fill(cr);
  // Legs.
  strokeCurve(cr, 32, 104, 32, 112, 31, 120, 30, 128, 1.8, kInk);
  strokeCurve(cr, 38, 103, 40, 112, 40, 120, 41, 128, 1.8, kInk);
}

void curtain(cairo_t* cr) {
  double top = 78;
  cairo_rectangle(cr, 4, top, kPw - 8, 52);
  setColour(cr, hex(0xF4EDE0));
  cairo_fill(cr);
  for (int i = 0; i < 6; ++i) {
    // Stripes 7 wide every 14 leave equal gaps of the light cloth. The last one ends at 4 + 70 + 7
    // = 81, inside the cloth, which ends at 84.
    cairo_rectangle(cr, 4 + i * 14, top, 7, 52);
    setColour(cr, i % 2 ? hex(0xD7263D) : hex(0x7A1E3A));
    cairo_fill(cr);
  }
  // Scalloped valance with a rope.
  for (int i = 0; i < 6; ++i) fillCircle(cr, 11 + i * 14, top, 8, hex(0xD7263D));
  // The bar covers y 70 to 76 and so hides the tops of the circles, which span 70 to 86; what is
  // left below it reads as scallops.
  cairo_rectangle(cr, 2, top - 8, kPw - 4, 6);
  setColour(cr, hex(0xF2B705));
  cairo_fill(cr);
  strokeCurve(cr, 6, top + 6, 30, top + 20, 60, top + 20, 84, top + 6, 2, hex(0xF2B705));
}

void bird(cairo_t* cr, double x, double y, double s, Rgb body, Rgb belly, Rgb beak, bool faceLeft) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // The bird is designed facing right. The flip comes after the translation, so it mirrors the
  // bird about its own (x, y) and leaves its position alone.
  if (faceLeft) cairo_scale(cr, -1, 1);
  cairo_scale(cr, s, s);
  // Tail.
  cairo_move_to(cr, -10, 2);
  cairo_line_to(cr, -24, 8);
  cairo_line_to(cr, -22, -2);
  cairo_close_path(cr);
  setColour(cr, mix(body, kInk, 0.3));
  cairo_fill(cr);
  fillEllipse(cr, 0, 0, 13, 8, -0.15, body);
  fillEllipse(cr, 2, 3, 9, 4.5, -0.1, belly);
  fillCircle(cr, 11, -6, 6.5, body);
  fillEllipse(cr, -2, -2, 8, 4, -0.4, mix(body, kInk, 0.25));  // wing
  fillCircle(cr, 13, -7, 1.6, kInk);
  cairo_move_to(cr, 16.5, -7);
  cairo_line_to(cr, 23, -5);
  cairo_line_to(cr, 16.5, -4);
  setColour(cr, beak);
  cairo_fill(cr);
  cairo_restore(cr);
}

void flyingBird(cairo_t* cr, double x, double y, double s, Rgb c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  // One closed outline: along the upper edge from the left wing tip over the body to the right
  // tip, then back underneath. The edges meet at the tips and are 3 units apart at the body,
  // before scaling.
  cairo_move_to(cr, -14, -4);
  cairo_curve_to(cr, -8, -8, -3, -4, 0, 0);
  cairo_curve_to(cr, 3, -4, 8, -8, 14, -4);
  cairo_curve_to(cr, 8, -3, 3, 1, 0, 3);
  cairo_curve_to(cr, -3, 1, -8, -3, -14, -4);
  setColour(cr, c);
  cairo_fill(cr);
  cairo_restore(cr);
}

void plankBridge(cairo_t* cr) {
  Rgb wood = hex(0x8B5A2B);
  Rgb dark = hex(0x5C3A1A);
  // Four corner points make three planks, each joining one point to the next. The outer points lie
  // beyond the panel, so the bridge seems to go on past both edges. The posts below use the same
  // points and follow when one is moved.
  const double pts[][2] = {{-4, 96}, {30, 84}, {56, 104}, {94, 90}};
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    double x0 = pts[i][0], y0 = pts[i][1], x1 = pts[i + 1][0], y1 = pts[i + 1][1];
    cairo_move_to(cr, x0, y0 - 5);
    cairo_line_to(cr, x1, y1 - 5);
    cairo_line_to(cr, x1, y1 + 5);
    cairo_line_to(cr, x0, y0 + 5);
    cairo_close_path(cr);
    setColour(cr, wood);
    // The path is kept so that the same outline can be stroked for the edge.
    cairo_fill_preserve(cr);
    setColour(cr, dark);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  for (int i = 0; i < 4; ++i) {
    cairo_rectangle(cr, pts[i][0] - 2, pts[i][1] + 4, 4, 18);
    setColour(cr, dark);
    cairo_fill(cr);
  }
}

void butterfly(cairo_t* cr, double x, double y, double s, double a, Rgb c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, a);
  cairo_scale(cr, s, s);
  // Left and right wings mirror each other: the sideways offset and the angle change sign
  // together. The dark body is painted last to cover the place where the wings meet.
  fillEllipse(cr, -7, -5, 8, 6, -0.5, c);
  fillEllipse(cr, 7, -5, 8, 6, 0.5, c);
  fillEllipse(cr, -5, 5, 5, 4, 0.4, mix(c, kInk, 0.2));
  fillEllipse(cr, 5, 5, 5, 4, -0.4, mix(c, kInk, 0.2));
  fillCircle(cr, -7, -5, 2.2, hex(0xFFFFFF, 0.8));
  fillCircle(cr, 7, -5, 2.2, hex(0xFFFFFF, 0.8));
  fillEllipse(cr, 0, 0, 1.6, 8, 0, kInk);
  cairo_restore(cr);
}

void boar(cairo_t* cr) {
  Rgb fur = hex(0x5B3A29);
  Rgb dark = hex(0x3A241A);
  cairo_save(cr);
  cairo_translate(cr, 44, 104);
  fillEllipse(cr, 0, 0, 30, 17, -0.05, fur);
  fillEllipse(cr, 26, 2, 14, 11, 0.2, fur);
  // The snout ends at 44 + 38 + 5 = 87 on the panel, which is 88 wide, so moving or enlarging the
  // boar to the right would cut it off.
  fillEllipse(cr, 38, 6, 5, 4.5, 0, hex(0xC98B6B));  // snout
  cairo_move_to(cr, 20, -10);
  cairo_line_to(cr, 26, -20);
  cairo_line_to(cr, 29, -8);
  setColour(cr, dark);
  cairo_fill(cr);
  fillCircle(cr, 30, -2, 1.8, hex(0xFFFFFF));
  strokeCurve(cr, 33, 10, 36, 12, 38, 12, 40, 9, 1.6, hex(0xFFFFFF));
  for (int i = 0; i < 4; ++i) {
    cairo_rectangle(cr, -22 + i * 13, 12, 5, 14);
    setColour(cr, dark);
    cairo_fill(cr);
  }
  cairo_set_line_width(cr, 1.0);
  setColour(cr, dark);
  for (int i = 0; i < 6; ++i) {
    cairo_move_to(cr, -20 + i * 7, -14);
    cairo_line_to(cr, -17 + i * 7, -8);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

void sakeCup(cairo_t* cr) {
  // Tray stand and the red cup, the character for long life on it.
  cairo_move_to(cr, 28, 100);
  cairo_line_to(cr, 68, 100);
  cairo_line_to(cr, 62, 88);
  cairo_line_to(cr, 34, 88);
  cairo_close_path(cr);
  setColour(cr, hex(0x8B1E2B));
  cairo_fill(cr);
  cairo_move_to(cr, 10, 56);
  cairo_curve_to(cr, 14, 88, 82, 88, 86, 56);
  cairo_close_path(cr);
  setColour(cr, hex(0xD62839));
  cairo_fill(cr);
  // The rim is exactly as wide as the cup's upper edge, from 48 - 38 = 10 to 48 + 38 = 86; a
  // change to one needs the same change to the other.
  fillEllipse(cr, 48, 56, 38, 8, 0, hex(0xB01E2E));
  fillEllipse(cr, 48, 56, 32, 5.5, 0, hex(0xF7C948));
  TextStyle s = textStyle(18, hex(0xF7C948));
  drawText(cr, "壽", 48, 71, s);
}

void deer(cairo_t* cr) {
  Rgb fur = hex(0xA8642F);
  Rgb dark = hex(0x5C3A1A);
  cairo_save(cr);
  cairo_translate(cr, 46, 100);
  fillEllipse(cr, 0, 0, 22, 11, 0, fur);
  for (int i = 0; i < 3; ++i) fillCircle(cr, -10 + i * 9, -2 + (i % 2) * 4, 2, hex(0xF5E6C8));
  cairo_rectangle(cr, -18, 6, 4, 22);
  cairo_rectangle(cr, -8, 6, 4, 22);
  cairo_rectangle(cr, 8, 6, 4, 22);
  cairo_rectangle(cr, 16, 6, 4, 22);
  setColour(cr, dark);
  cairo_fill(cr);
  // Neck and head turned back.
  strokeCurve(cr, 16, -4, 20, -14, 18, -24, 12, -30, 7, fur);
  fillEllipse(cr, 8, -32, 8, 5, 0.3, fur);
  fillCircle(cr, 9, -34, 1.4, kInk);
  cairo_set_line_width(cr, 1.8);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColour(cr, dark);
  // Two antlers and one side branch, as three open lines in a single path; each move starts a new
  // line.
  cairo_move_to(cr, 14, -36);
  cairo_line_to(cr, 20, -50);
  cairo_line_to(cr, 26, -54);
  cairo_move_to(cr, 18, -45);
  cairo_line_to(cr, 13, -52);
  cairo_move_to(cr, 12, -37);
  cairo_line_to(cr, 8, -50);
  cairo_line_to(cr, 2, -54);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void phoenix(cairo_t* cr) {
  // Long flowing tail feathers, body and crested head.
  const Rgb feathers[] = {hex(0xD62839), hex(0xF2B705), hex(0x2A9D8F), hex(0x6A4C93)};
  // All four feathers leave from (50, 70) and spread as i grows, ending at (-4, 10), (6, 14), (16,
  // 18) and (26, 22), each 0.6 thinner than the one before. The body is painted afterwards, over
  // their common start.
  for (int i = 0; i < 4; ++i)
    strokeCurve(cr, 50, 70, 30 - i * 4, 40 + i * 6, 10 + i * 6, 20 + i * 10, -4 + i * 10, 10 + i * 4, 5 - i * 0.6,
                feathers[i]);
  fillEllipse(cr, 58, 76, 16, 10, -0.6, hex(0xE85D2A));
  fillEllipse(cr, 54, 72, 10, 5, -0.9, hex(0xF2B705));
  fillCircle(cr, 70, 60, 7, hex(0xD62839));
  fillCircle(cr, 72, 58, 1.6, kInk);
  cairo_move_to(cr, 76, 58);
  cairo_line_to(cr, 84, 62);
  cairo_line_to(cr, 75, 63);
  setColour(cr, hex(0xF2B705));
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) strokeCurve(cr, 68, 54, 66 + i * 3, 46, 62 + i * 4, 44, 60 + i * 5, 40, 1.6, hex(0x2A9D8F));
}

void umbrellaMan(cairo_t* cr) {
  // The umbrella.
  cairo_save(cr);
  cairo_translate(cr, 40, 52);
  cairo_rotate(cr, -0.35);
  // With y growing downwards, the arc from pi to 2 pi is the upper half of the circle, and closing
  // the path adds the straight lower edge. The five ribs below divide it into 30 degree parts.
  cairo_arc(cr, 0, 0, 30, kPi, 2 * kPi);
  cairo_close_path(cr);
  setColour(cr, hex(0xD62839));
  cairo_fill(cr);
  cairo_set_line_width(cr, 1);
  setColour(cr, hex(0x7A1E2A));
  for (int i = 1; i < 6; ++i) {
    double a = kPi + i * kPi / 6;
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, std::cos(a) * 30, std::sin(a) * 30);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  // The stick starts at the umbrella's centre (40, 52), but is drawn after the restore, so it uses
  // panel coordinates and does not take the umbrella's tilt.
  strokeCurve(cr, 40, 52, 44, 70, 46, 84, 48, 96, 1.8, hex(0x5C3A1A));
  // The man: robe, head with a black hat.
  cairo_move_to(cr, 30, 130);
  cairo_line_to(cr, 38, 76);
  cairo_line_to(cr, 58, 76);
  cairo_line_to(cr, 70, 130);
  cairo_close_path(cr);
  setColour(cr, hex(0xF2B705));
  cairo_fill(cr);
  cairo_move_to(cr, 40, 100);
  cairo_line_to(cr, 60, 100);
  cairo_line_to(cr, 66, 130);
  cairo_line_to(cr, 34, 130);
  cairo_close_path(cr);
  setColour(cr, hex(0x1F3A68));
  cairo_fill(cr);
  fillCircle(cr, 48, 70, 8, hex(0xF1C7A3));
  fillEllipse(cr, 48, 63, 9, 3.5, 0, kInk);
  // A frog at his feet.
  fillEllipse(cr, 78, 128, 7, 5, 0, hex(0x3E8E4F));
  fillCircle(cr, 75, 124, 2, hex(0x3E8E4F));
  fillCircle(cr, 81, 124, 2, hex(0x3E8E4F));
}

void swallow(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 46, 86);
  cairo_rotate(cr, -0.3);
  Rgb blue = hex(0x14213D);
  // Wings.
  cairo_move_to(cr, -2, -2);
  cairo_curve_to(cr, -14, -20, -28, -26, -40, -24);
  cairo_curve_to(cr, -26, -14, -14, -2, -4, 4);
  setColour(cr, blue);
  cairo_fill(cr);
  cairo_move_to(cr, 2, -2);
  cairo_curve_to(cr, 14, -22, 26, -28, 38, -30);
  cairo_curve_to(cr, 26, -16, 14, -2, 4, 4);
  // The colour set for the first wing is still the source, so it is not set again here.
  cairo_fill(cr);
  fillEllipse(cr, 0, 2, 6, 12, 0, blue);
  fillEllipse(cr, 0, -4, 4, 4, 0, hex(0xD62839));
  fillCircle(cr, 0, -10, 4.5, blue);
  // Forked tail.
  cairo_move_to(cr, -3, 12);
  cairo_line_to(cr, -9, 30);
  cairo_line_to(cr, 0, 16);
  cairo_line_to(cr, 9, 30);
  cairo_line_to(cr, 3, 12);
  cairo_close_path(cr);
  setColour(cr, blue);
  cairo_fill(cr);
  cairo_restore(cr);
}

void lightning(cairo_t* cr) {
  // The rain pi: dark drum-like bands with red lightning.
  const double ys[] = {36, 70, 104};
  for (double y : ys) {
    cairo_move_to(cr, -2, y);
    cairo_line_to(cr, 20, y - 10);
    cairo_line_to(cr, 36, y + 6);
    cairo_line_to(cr, 56, y - 8);
    cairo_line_to(cr, 72, y + 6);
    cairo_line_to(cr, kPw + 2, y - 6);
    cairo_set_line_width(cr, 6);
    // Mitred joins keep the corners of the zigzag pointed. Each band runs 2 units past the panel
    // on both sides, where the clip hides its ends.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    setColour(cr, hex(0xD62839));
    cairo_stroke(cr);
  }
}

// A ribbon hanging diagonally across the card. Writing: "" for none.
void ribbon(cairo_t* cr, Rgb colour, const std::string& writing) {
  cairo_save(cr);
  cairo_translate(cr, 44, 70);
  cairo_rotate(cr, -0.18);
  double w = 18, h = 86;
  cairo_move_to(cr, -w / 2, -h / 2);
  cairo_line_to(cr, w / 2, -h / 2);
  cairo_line_to(cr, w / 2, h / 2);
  // The notch that gives the ribbon its forked end: its point is 8 above the lower corners, at 35
  // against 43.
  cairo_line_to(cr, 0, h / 2 - 8);
  cairo_line_to(cr, -w / 2, h / 2);
  cairo_close_path(cr);
  setColour(cr, hex(0xFFFFFF));
  cairo_set_line_width(cr, 3);
  // Stroking before filling leaves only the outer half of the 3 unit line visible, a white rim of
  // 1.5 around the ribbon.
  cairo_stroke_preserve(cr);
  setColour(cr, colour);
  cairo_fill(cr);
  // Fold at the top.
  cairo_rectangle(cr, -w / 2, -h / 2, w, 6);
  setColour(cr, mix(colour, kInk, 0.3));
  cairo_fill(cr);
  if (!writing.empty()) {
    // A ribbon with more blue than red gets white writing, any other gets dark writing.
    TextStyle s = textStyle(15, colour.b > colour.r ? hex(0xFFFFFF) : kInk);
    // Vertical writing: one syllable under the other.
    size_t i = 0;
    int k = 0;
    while (i < writing.size()) {
      // Steps through UTF-8 by lead byte: from 0xE0 on, three bytes are taken, which fits Hangul
      // syllables; otherwise one. The writing may therefore hold only three-byte characters and
      // ASCII. The first syllable lands at y = -43 + 20 = -23, the second at -4.
      size_t len = (static_cast<unsigned char>(writing[i]) >= 0xE0) ? 3 : 1;
      drawText(cr, writing.substr(i, len), 0, -h / 2 + 20 + k * 19, s);
      i += len;
      ++k;
    }
  }
  cairo_restore(cr);
}

// ---- card furniture -------------------------------------------------------

void cardBody(cairo_t* cr, Rgb panel) {
  // The half unit inset places the 1 unit border stroke exactly between 0 and 1, so it stays sharp
  // and is not cut at the cell's edge.
  fillRoundRect(cr, 0.5, 0.5, kW - 1, kH - 1, 9, hex(0xFFFFFF));
  strokeRoundRect(cr, 0.5, 0.5, kW - 1, kH - 1, 9, hex(0x000000, 0.35), 1);
  fillRoundRect(cr, kPx, kPy, kPw, kPh, 6, panel);
}

// Clips to the panel and moves the origin to its corner, in that order, since the rounded path is
// given in card coordinates. Both changes stay in force, so the caller wraps the call in a save
// and restore, as paintRegularFace does.
void clipPanel(cairo_t* cr) {
  roundRectPath(cr, kPx, kPy, kPw, kPh, 6);
  cairo_clip(cr);
  cairo_translate(cr, kPx, kPy);
}

void kwangMark(cairo_t* cr) {
  fillCircle(cr, 19, 19, 13, hex(0xFFFFFF));
  fillCircle(cr, 19, 19, 11, hex(0xC8102E));
  TextStyle s = textStyle(15, hex(0xFFFFFF));
  drawText(cr, "光", 19, 18.5, s);
}

// The value of a double pi (or of the cup) in a pill at the foot of the
// face; sized so the word still reads on floor cards at scale 0.6.
void valuePill(cairo_t* cr, const std::string& text, Rgb colour) {
  const double size = 16, h = 24;
  // The pill grows with its text up to 88 - 4 = 84; at that limit the text may take 74. The pill
  // spans y 112 to 136, and its white rim ends at 138, just inside the panel's end at 139.
  double w = std::min(textWidth(cr, text, Face::Bold, size) + 14, kPw - 4);
  double x = kW / 2 - w / 2, y = kH - h - 8;
  fillRoundRect(cr, x - 2, y - 2, w + 4, h + 4, h / 2 + 2, hex(0xFFFFFF));
  fillRoundRect(cr, x, y, w, h, h / 2, colour);
  TextStyle s = textStyle(size, hex(0xFFFFFF));
  s.maxWidth = w - 10;
  drawText(cr, text, kW / 2, y + h / 2, s);
}

void monthBadge(cairo_t* cr, int month) {
  // Opaque, with a faint rim, so stems and leaves behind it do not show
  // through the number.
  fillCircle(cr, kW - 16, 16, 9.5, hex(0xFFFFFF));
  strokeCircle(cr, kW - 16, 16, 9.5, hex(0x1F1A17, 0.18), 1);
  // Months count from 0 here and are shown from 1, so month 9 is the first with two digits and
  // takes the smaller type to fit the disc.
  TextStyle s = textStyle(month + 1 >= 10 ? 10 : 12, kInk);
  drawText(cr, std::to_string(month + 1), kW - 16, 15.5, s);
}

Rgb panelColour(int month) {
  // Indexed without a check, so month must be 0 to 11; that holds for pictures 0 to 47, whose
  // month is picture / 4.
  const uint32_t colours[12] = {0xFBEBD9, 0xFCEAEE, 0xFDEFF4, 0xEFEBE0, 0xEEF0FA, 0xFFF1E9,
                                0xF6F0DF, 0xF6A04D, 0xFFF6DC, 0xFFF0DF, 0xEFEDE2, 0x4A5666};
  return hex(colours[month]);
}

void paintPlant(cairo_t* cr, int month, int picture) {
  switch (month) {
    case 0: plantPine(cr); break;
    case 1: plantPlum(cr); break;
    case 2: plantCherry(cr); break;
    case 3: plantBlackClover(cr); break;
    case 4: plantIris(cr); break;
    case 5: plantPeony(cr); break;
    case 6: plantRedClover(cr); break;
    // Picture 29 gets only the sky here, because paintSubject adds the hill itself before the
    // birds. Picture 28 gets the hill here and once more after the moon, so that the grass, with
    // tips near y = 48, stands in front of a disc that reaches down to 63.
    case 7: pampasSky(cr); if (picture != 29) plantPampas(cr); break;
    case 8: plantChrysanthemum(cr); break;
    case 9: plantMaple(cr); break;
    case 10: plantPaulownia(cr, picture == 41); break;
    case 11: plantWillowRain(cr); break;
    default: break;
  }
}

void paintSubject(cairo_t* cr, int picture) {
  switch (picture) {
    case 0: crane(cr); break;
    case 4: bird(cr, 48, 96, 1.5, hex(0x7FA83A), hex(0xE8E07A), hex(0x3A3A2A), false); break;
    case 8: curtain(cr); break;
    case 12:
      // The crescent is a yellow disc partly covered by a smaller one in this month's panel
      // colour, shifted right and up. Changing that panel colour keeps working, because it is
      // looked up rather than repeated.
      fillCircle(cr, 66, 30, 12, hex(0xF7E08A));
      fillCircle(cr, 71, 26, 10, panelColour(3));
      bird(cr, 42, 66, 1.4, hex(0x6B5B4B), hex(0xD9C8A8), hex(0xE0A030), true);
      break;
    case 16: plankBridge(cr); break;
    case 20: butterfly(cr, 30, 96, 1.3, -0.3, hex(0xF2B705)); butterfly(cr, 64, 110, 1.1, 0.4, hex(0x2A9D8F)); break;
    case 24: boar(cr); break;
    case 28: fillCircle(cr, 44, 38, 25, hex(0xFFF4D6)); plantPampas(cr); break;
    case 29:
      plantPampas(cr);
      flyingBird(cr, 26, 30, 1.2, kInk);
      flyingBird(cr, 50, 22, 1.0, kInk);
      flyingBird(cr, 70, 40, 1.1, kInk);
      break;
    case kCupPicture: sakeCup(cr); break;
    case 36: deer(cr); break;
    case 40: phoenix(cr); break;
    case kRainKwangPicture: umbrellaMan(cr); break;
    case 45: swallow(cr); break;
    case 47: lightning(cr); break;
    default: break;
  }
  // The catalogue, not the picture number, decides on a ribbon, so ribbon cards need no case of
  // their own above. Only two of the sets carry writing.
  if (kCardCatalogue[picture][0] == CARD_LINE) {
    const int set = kCardCatalogue[picture][1] - 1;  // line variants 1..3 are the ribbon sets
    if (set == JOKBO_HONGDAN) ribbon(cr, kRibbonRed, "홍단");
    else if (set == JOKBO_CHEONGDAN) ribbon(cr, kRibbonBlue, "청단");
    else ribbon(cr, kRibbonRed, "");
  }
}

void paintRegularFace(cairo_t* cr, int picture) {
  int month = picture / 4;
  cardBody(cr, panelColour(month));
  cairo_save(cr);
  clipPanel(cr);
  paintPlant(cr, month, picture);
  paintSubject(cr, picture);
  // Ends both the clip and the shift of origin. The marks that follow use card coordinates and
  // must lie over the plant and subject, so they come after this.
  cairo_restore(cr);
  const int cardClass = kCardCatalogue[picture][0];
  if (cardClass == CARD_KWANG) kwangMark(cr);
  monthBadge(cr, month);
  if (cardClass == CARD_PI && kCardCatalogue[picture][1] == 2) valuePill(cr, "쌍피", hex(0x7B2CBF));
  if (picture == kCupPicture) valuePill(cr, "열·쌍피", hex(0x2A7B4F));
}

void paintBonusFace(cairo_t* cr, int picture) {
  bool triple = kCardCatalogue[picture][1] == 3;  // the bonus card worth three pi
  Rgb top = triple ? hex(0x7B2CBF) : (picture == kFirstBonusPicture ? hex(0xF29E0C) : hex(0xE76F51));
  Rgb bottom = triple ? hex(0x3C096C) : (picture == kFirstBonusPicture ? hex(0xC8580A) : hex(0xB23A48));
  fillRoundRect(cr, 0.5, 0.5, kW - 1, kH - 1, 9, hex(0xFFFFFF));
  strokeRoundRect(cr, 0.5, 0.5, kW - 1, kH - 1, 9, hex(0x000000, 0.35), 1);
  roundRectPath(cr, kPx, kPy, kPw, kPh, 6);
  setVerticalGradient(cr, kPy, kPy + kPh, top, bottom);
  cairo_fill(cr);
  cairo_save(cr);
  // The star's radius of 60 is larger than half the panel's width of 44, so it has to be clipped
  // to the panel, or its rays would run over the white rim.
  roundRectPath(cr, kPx, kPy, kPw, kPh, 6);
  cairo_clip(cr);
  starPath(cr, kW / 2, 64, 12, 60, 30, 0);
  setColour(cr, hex(0xFFFFFF, 0.12));
  cairo_fill(cr);
  cairo_restore(cr);
  fillCircle(cr, kW / 2, 62, 28, hex(0xFFFFFF));
  TextStyle big = textStyle(44, bottom, Face::Round);
  drawText(cr, triple ? "3" : "2", kW / 2, 62, big);
  TextStyle s = textStyle(14, hex(0xFFFFFF));
  drawText(cr, "보너스", kW / 2, 20, s);
  TextStyle v = textStyle(19, hex(0xFFFFFF), Face::Round);
  v.outline = 2;
  v.outlineColour = mix(bottom, kInk, 0.4);
  v.maxWidth = 84;
  drawText(cr, triple ? "쓰리피" : "쌍피", kW / 2, 114, v);
}

void paintCardBack(cairo_t* cr) {
  fillRoundRect(cr, 0.5, 0.5, kW - 1, kH - 1, 9, hex(0xA4161A));
  strokeRoundRect(cr, 0.5, 0.5, kW - 1, kH - 1, 9, hex(0x000000, 0.4), 1);
  strokeRoundRect(cr, 6, 6, kW - 12, kH - 12, 6, hex(0xF4C95D, 0.85), 1.5);
  cairo_save(cr);
  roundRectPath(cr, 8, 8, kW - 16, kH - 16, 5);
  cairo_clip(cr);
  cairo_set_line_width(cr, 1);
  setColour(cr, hex(0xD0343A, 0.7));
  crossHatchPath(cr, -10, 20, 12, 150);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The solid disc hides the hatching behind the blossom, whose petals reach about 15 from the
  // centre and so stay inside the ring of radius 20.
  fillCircle(cr, kW / 2, kH / 2, 20, hex(0xA4161A));
  strokeCircle(cr, kW / 2, kH / 2, 20, hex(0xF4C95D), 2);
  blossom(cr, kW / 2, kH / 2, 14, hex(0xF4C95D), hex(0xA4161A));
}

void paintShadow(cairo_t* cr) {
  // Six nested layers, each 1 unit further in and with a smaller corner radius, build a soft edge.
  // Their opacities add up inwards: 0.12 at the border and 1 - 0.88^6, about 0.54, in the middle.
  for (int i = 0; i < 6; ++i) fillRoundRect(cr, i, i, kW - 2 * i, kH - 2 * i, 10 - i, hex(0x000000, 0.12));
}

void paintBombDummy(cairo_t* cr) {
  fillRoundRect(cr, 0.5, 0.5, kW - 1, kH - 1, 9, hex(0xFFFFFF));
  strokeRoundRect(cr, 0.5, 0.5, kW - 1, kH - 1, 9, hex(0x000000, 0.35), 1);
  roundRectPath(cr, kPx, kPy, kPw, kPh, 6);
  setVerticalGradient(cr, kPy, kPy + kPh, hex(0x8D99AE), hex(0x4A5568));
  cairo_fill(cr);
  const double dash[] = {5, 4};
  cairo_set_dash(cr, dash, 2, 0);
  strokeRoundRect(cr, 11, 11, kW - 22, kH - 22, 5, hex(0xFFFFFF, 0.7), 1.5);
  // The dash pattern would otherwise stay in force and break up the fuse stroked below.
  cairo_set_dash(cr, nullptr, 0, 0);
  fillCircle(cr, kW / 2, 66, 18, hex(0x1F1A17));
  strokeCurve(cr, kW / 2 + 10, 52, kW / 2 + 16, 44, kW / 2 + 20, 42, kW / 2 + 24, 36, 2.5, hex(0x8B5A2B));
  fillCircle(cr, kW / 2 + 24, 36, 4, hex(0xF2B705));
  fillCircle(cr, kW / 2 - 6, 60, 4, hex(0xFFFFFF, 0.4));
  TextStyle s = textStyle(17, hex(0xFFFFFF));
  drawText(cr, "패스", kW / 2, 110, s);
}

void paintOverlayFrame(cairo_t* cr, Rgb colour, const std::string& label) {
  // Rows 0..1 stay empty: the arrow cell above shares them.
  strokeRoundRect(cr, 3, 5, kW - 6, kH - 8, 8, hex(0xFFFFFF), 5);
  // The narrower coloured line over the white one leaves 1 unit of white on each side, so the
  // frame shows on any card. The white line begins at y = 2.5, which keeps the top rows empty.
  strokeRoundRect(cr, 3, 5, kW - 6, kH - 8, 8, colour, 3);
  double w = textWidth(cr, label, Face::Bold, 15) + 16;
  fillRoundRect(cr, kW / 2 - w / 2 - 2, kH / 2 - 14, w + 4, 28, 14, hex(0xFFFFFF));
  fillRoundRect(cr, kW / 2 - w / 2, kH / 2 - 12, w, 24, 12, colour);
  TextStyle s = textStyle(15, hex(0xFFFFFF));
  drawText(cr, label, kW / 2, kH / 2, s);
}

void paintCorner(cairo_t* cr, bool top) {
  // An L-shaped bracket in the cell's corner (top-left or bottom-right).
  cairo_save(cr);
  if (!top) {
    // Moving to (50, 72) and turning by pi maps a point (x, y) to (50 - x, 72 - y), so one set of
    // numbers serves both corners of a 50 by 72 cell: the corner at (5, 5) lands at (45, 67).
    cairo_translate(cr, 50, 72);
    cairo_rotate(cr, kPi);
  }
  cairo_move_to(cr, 5, 44);
  cairo_line_to(cr, 5, 13);
  cairo_arc(cr, 13, 13, 8, kPi, 1.5 * kPi);
  cairo_line_to(cr, 36, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 8);
  setColour(cr, hex(0xFFFFFF));
  // The path is kept for the second, thinner stroke, which leaves a white rim of 1.5 on each side.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 5);
  setColour(cr, hex(0xFFC300));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void paintArrow(cairo_t* cr, int kind) {
  Rgb c = kind == 0 ? hex(0xFFC300) : hex(0x3DDC97);
  cairo_move_to(cr, 49, 66);
  cairo_line_to(cr, 22, 36);
  cairo_line_to(cr, 38, 36);
  cairo_line_to(cr, 38, 8);
  cairo_line_to(cr, 60, 8);
  cairo_line_to(cr, 60, 36);
  cairo_line_to(cr, 76, 36);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 4);
  setColour(cr, hex(0x1F1A17, 0.8));
  // The fill that follows covers the inner half of this 4 unit line, so a dark outline of 2
  // remains around the arrow. Filling first would let the line eat into the coloured shape.
  cairo_stroke_preserve(cr);
  setColour(cr, c);
  cairo_fill(cr);
}

}  // namespace

void paintCardFace(cairo_t* cr, int picture) {
  // Bonus pictures must not reach paintRegularFace: picture 48 would give month 12, beyond the
  // last panel colour.
  if (picture >= kFirstBonusPicture)
    paintBonusFace(cr, picture);
  else
    paintRegularFace(cr, picture);
}

namespace {

// A card cell as the card node shows it at rest: the shadow at the node's
// shadow opacity (150 of 255), the card over it. `variant` names the cell as
// in the cell table (0 and 48: faces from that picture on, 51 the bomb dummy
// face, 52 the back).
void paintCardOnShadow(cairo_t* cr, int variant, int frame) {
  // The shadow is painted into a group first and then laid down as one image at 150 / 255, about
  // 0.59, so its darkest part drops from 0.54 to about 0.32. Without the group, that opacity could
  // not be applied to the overlapping layers as a whole.
  cairo_push_group(cr);
  paintShadow(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 150.0 / 255.0);
  if (variant == 51)
    paintBombDummy(cr);
  else if (variant == 52)
    paintCardBack(cr);
  else
    paintCardFace(cr, variant + frame);
}

}  // namespace

// Paints the cell when its art is one of the card kinds and returns true. For any other kind it
// draws nothing and returns false, so the caller can tell that the cell was not handled.
bool paintCardArt(cairo_t* cr, const Cell& cell, int frame) {
  switch (cell.art) {
    case Art::CardFace: paintRegularFace(cr, frame); return true;
    // Frames of the bonus cell count from 0, while the catalogue index starts at 48: frame 1 is
    // picture 49.
    case Art::BonusFace: paintBonusFace(cr, 48 + frame); return true;
    case Art::BombDummyFace: paintBombDummy(cr); return true;
    case Art::BombMark: paintOverlayFrame(cr, hex(0xE63946), cell.label); return true;
    case Art::ShakeMark: paintOverlayFrame(cr, hex(0xF77F00), cell.label); return true;
    case Art::CardBack: paintCardBack(cr); return true;
    case Art::CardShadow: paintShadow(cr); return true;
    case Art::CardOnShadow: paintCardOnShadow(cr, cell.variant, frame); return true;
    case Art::CornerMarkTop: paintCorner(cr, true); return true;
    case Art::CornerMarkBottom: paintCorner(cr, false); return true;
    case Art::ArrowMark: paintArrow(cr, cell.variant); return true;
    default: return false;
  }
}

}  // namespace assetgen
