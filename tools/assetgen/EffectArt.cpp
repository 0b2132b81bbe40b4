// Table effects: flashes, bursts with their frames, banners and the big
// announcement texts. Frame sets are drawn from one painter with a phase
// t = frame / (count - 1) so they read as motion when played in order.
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "tools/assetgen/Paint.h"
#include "tools/assetgen/Painters.h"

namespace assetgen {
namespace {

// Paints the table effects of the asset sheets with cairo, one frame per call. paintFrame offers a
// cell to the painter groups in turn; paintEffectArt, the last of them, picks a painter by the
// cell's art kind and reports whether it knew it. The painters layer glow, rays, sparkle and
// bigText from back to front, so call order decides what covers what. Nothing is kept between
// calls: a frame's look depends on the cell, the frame number and the cairo context alone.
constexpr double kPi = std::numbers::pi;
const Rgb kInk = hex(0x1F1A17);

// Big game lettering: gradient fill, white inner rim, dark outer rim, shadow.
void bigText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb top, Rgb bottom,
             Rgb rim, double maxWidth = 0) {
  // A maxWidth of 0 means no limit, and text is only ever shrunk. If it measures 300 at size 72
  // and the limit is 200, the size becomes 48. This has to come first, because the shadow offset,
  // rims and baseline are all derived from size.
  if (maxWidth > 0) {
    double w = textWidth(cr, text, Face::Round, size);
    if (w > maxWidth) size *= maxWidth / w;
  }
  setFont(cr, Face::Round, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // Cairo places text by its baseline, so y is moved below the wanted centre: at size 50 the
  // baseline lies 18 under cy.
  double x = cx - e.x_advance / 2, y = cy + size * 0.36;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Shadow.
  cairo_move_to(cr, x + size * 0.04, y + size * 0.07);
  cairo_text_path(cr, text.c_str());
  cairo_set_line_width(cr, size * 0.2);
  setColour(cr, hex(0x000000, 0.35));
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  // cairo_text_path leaves the current point behind the last glyph, so the pen must be set again
  // before the same text is traced a second time.
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  // A stroke straddles the outline, so half its width shows outside. At size 50 the dark rim
  // reaches 5 out and the white one 2.25; the gradient fill then covers the inner halves. Drawing
  // widest first keeps each rim visible, and the preserve calls keep the path alive until that
  // last fill.
  cairo_set_line_width(cr, size * 0.2);
  setColour(cr, rim);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, size * 0.09);
  setColour(cr, hex(0xFFFFFF));
  cairo_stroke_preserve(cr);
  setVerticalGradient(cr, y - size * 0.8, y, top, bottom);
  cairo_fill(cr);
}

// Each ray is a triangle with its base at radius r0 and its tip at r1. The width is an angle in
// radians, so a ray of 0.14 starting at radius 10 is about 1.4 wide at its base. All triangles go
// into one path and one fill, so overlaps in a translucent colour don't turn darker.
void rays(cairo_t* cr, double x, double y, int n, double r0, double r1, double width, double rot, Rgb c) {
  for (int i = 0; i < n; ++i) {
    double a = rot + i * 2 * kPi / n;
    double da = width / 2;
    cairo_move_to(cr, x + std::cos(a - da) * r0, y + std::sin(a - da) * r0);
    cairo_line_to(cr, x + std::cos(a) * r1, y + std::sin(a) * r1);
    cairo_line_to(cr, x + std::cos(a + da) * r0, y + std::sin(a + da) * r0);
    cairo_close_path(cr);
  }
  setColour(cr, c);
  cairo_fill(cr);
}

// Fades from c to the same colour at zero alpha, so the circle has no visible edge. cairo_arc
// draws a line from any leftover current point, so the path must be empty on entry; the closing
// fill empties it again.
void glow(cairo_t* cr, double x, double y, double r, Rgb c) {
  setRadialGradient(cr, x, y, r, c, withAlpha(c, 0));
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  cairo_fill(cr);
}

// Both control points of each curve sit at the same spot close to the centre, which pulls the
// sides inward and leaves four sharp tips at distance r on the axes.
void sparkle(cairo_t* cr, double x, double y, double r, Rgb c) {
  cairo_move_to(cr, x, y - r);
  cairo_curve_to(cr, x + r * 0.12, y - r * 0.12, x + r * 0.12, y - r * 0.12, x + r, y);
  cairo_curve_to(cr, x + r * 0.12, y + r * 0.12, x + r * 0.12, y + r * 0.12, x, y + r);
  cairo_curve_to(cr, x - r * 0.12, y + r * 0.12, x - r * 0.12, y + r * 0.12, x - r, y);
  cairo_curve_to(cr, x - r * 0.12, y - r * 0.12, x - r * 0.12, y - r * 0.12, x, y - r);
  setColour(cr, c);
  cairo_fill(cr);
}

// Runs from 0 on the first frame to 1 on the last: frame 3 of 6 gives 0.6. A single-frame cell
// gets 0 instead of a division by zero.
double phase(const Cell& c, int frame) { return c.count > 1 ? frame / double(c.count - 1) : 0.0; }

// ---- pictures ------------------------------------------------------------

void paintAlert(cairo_t* cr, const Cell& c, int frame) {
  const Rgb cols[4] = {hex(0xD62839), hex(0x1F5FBF), hex(0xE76F51), hex(0x7B2CBF)};
  fillCircle(cr, 40, 40, 38, hex(0xFFFFFF));
  // The frame indexes the colour table directly, so it must be 0 to 3.
  fillCircle(cr, 40, 40, 34, cols[frame]);
  std::string name = frameLabel(c.label, frame);
  TextStyle s = textStyle(40, hex(0xFFFFFF), Face::Round);
  // substr counts bytes, not characters. Three bytes are one Hangul syllable in UTF-8, whereas a
  // Latin name would show three letters.
  drawText(cr, name.substr(0, 3), 40, 40, s);
}

void paintAlertBroken(cairo_t* cr) {
  fillCircle(cr, 40, 40, 38, hex(0x1F1A17, 0.55));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The white cross of width 14 goes under the red one of width 9, leaving a 2.5 border on either
  // side. Both bars share one stroke, so no border cuts through the crossing.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_set_line_width(cr, pass == 0 ? 14 : 9);
    setColour(cr, pass == 0 ? hex(0xFFFFFF) : hex(0xE63946));
    cairo_move_to(cr, 18, 18);
    cairo_line_to(cr, 62, 62);
    cairo_move_to(cr, 62, 18);
    cairo_line_to(cr, 18, 62);
    cairo_stroke(cr);
  }
}

// The flash is drawn at scale 2 and 3 over a floor card (about 60 x 86 on
// the table), so it keeps to the middle of its cell: at scale 2 the glow
// reaches just past the card and the rays a little further.
void paintHitFlash(cairo_t* cr) {
  glow(cr, 200, 200, 54, hex(0xFFF3B0, 0.85));
  rays(cr, 200, 200, 16, 10, 64, 0.14, 0.1, hex(0xFFFFFF, 0.4));
  rays(cr, 200, 200, 8, 8, 80, 0.08, 0.3, hex(0xFFE066, 0.5));
  // The core comes last to soften the inner ends of the rays, which start 8 and 10 from the
  // centre, well within its radius of 22.
  glow(cr, 200, 200, 22, hex(0xFFFFFF, 0.95));
}

void paintHitSpark(cairo_t* cr) {
  glow(cr, 26, 26, 24, hex(0xFFE066, 0.6));
  sparkle(cr, 26, 26, 24, hex(0xFFFFFF));
  sparkle(cr, 26, 26, 12, hex(0xFFD166));
}

void paintEmptyHit(cairo_t* cr) {
  const double puffs[][3] = {{14, 26, 10}, {24, 20, 12}, {32, 28, 9}, {22, 30, 9}};
  // All the grey rims are drawn before any puff. With rim and puff drawn in pairs, later rims
  // would cut across earlier puffs; this way only the outer contour of the cloud shows.
  for (const auto& p : puffs) fillCircle(cr, p[0], p[1], p[2] + 1.5, hex(0x8D99AE, 0.7));
  for (const auto& p : puffs) fillCircle(cr, p[0], p[1], p[2], hex(0xF1F3F5));
  fillCircle(cr, 9, 10, 3, hex(0xF1F3F5, 0.9));
  fillCircle(cr, 37, 9, 2.2, hex(0xF1F3F5, 0.8));
}

void paintSteal(cairo_t* cr, const Cell& c, int frame) {
  double t = phase(c, frame);
  double cx = c.w / 2.0, cy = c.h / 2.0;
  // The card silhouette bursts into light and scatters.
  double a = 1.0 - t * 0.8;
  double s = 1.0 + t * 0.25;
  double w = 80 * s, h = 118 * s;
  if (frame < 2) fillRoundRect(cr, cx - w / 2, cy - h / 2, w, h, 10, hex(0xFFFFFF, 0.85 * a));
  // The outline thins by one per frame, 4, 3, 2, 1, so its width is positive only for frames 0 to
  // 3. From frame 2 on it stands without the white card fill.
  strokeRoundRect(cr, cx - w / 2, cy - h / 2, w, h, 10, hex(0xFFD166, a), 4 - frame);
  glow(cr, cx, cy, 50 + 20 * t, hex(0xFFF3B0, 0.7 * a));
  for (int i = 0; i < 10; ++i) {
    double ang = i * 2 * kPi / 10 + 0.3;
    double r = 20 + 50 * t;
    // The ring of sparkles is an upright oval to suit the card shape: at t = 1 it reaches 56
    // sideways and 70 up and down, while each sparkle has shrunk from 10 to 6.
    sparkle(cr, cx + std::cos(ang) * r * 0.8, cy + std::sin(ang) * r, 6 + 4 * (1 - t), hex(0xFFE066, a));
  }
}

void paintCardBurst(cairo_t* cr, const Cell& c, int frame, Rgb main, Rgb rim, Rgb spark) {
  // 0 pops small, 1 overshoots, 2..5 settle while the sparks spin away.
  const double scales[6] = {0.45, 1.15, 0.95, 1.0, 1.02, 1.0};
  // The table has six entries, so frame must be 0 to 5. The same factor scales glow, star and
  // lettering, which keeps them in proportion through the pop.
  double s = scales[frame];
  double t = phase(c, frame);
  double cx = c.w / 2.0, cy = c.h / 2.0;
  glow(cr, cx, cy, 56 * s, withAlpha(spark, 0.55));
  cairo_save(cr);
  // Moving the origin to the centre before scaling makes the star grow about its middle. The
  // restore must come before the sparks and text, which use cell coordinates and set their own
  // sizes.
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, s, s);
  starPath(cr, 0, 0, 10, 50, 36, frame * 0.12);
  setColour(cr, hex(0xFFFFFF));
  cairo_fill(cr);
  starPath(cr, 0, 0, 10, 45, 32, frame * 0.12);
  setColour(cr, main);
  cairo_fill(cr);
  cairo_restore(cr);
  for (int i = 0; i < 6; ++i) {
    double ang = i * kPi / 3 + t * 1.2;
    double r = 40 + 14 * t;
    sparkle(cr, cx + std::cos(ang) * r, cy + std::sin(ang) * r * 0.85, 7 * (1.0 - 0.5 * t), spark);
  }
  bigText(cr, c.label, cx, cy, 48 * s, hex(0xFFFFFF), hex(0xFFE8F0), rim);
}

void paintBomb(cairo_t* cr, const Cell& c, int frame) {
  double cx = c.w / 2.0, cy = c.h / 2.0;
  double t = phase(c, frame);
  // The first two frames are a bare flash, growing from glow 30 and rays 40 to 70 for both, with
  // no smoke, fireball or label yet.
  if (frame <= 1) {
    glow(cr, cx, cy, 30 + 40 * frame, hex(0xFFFFFF, 0.95));
    rays(cr, cx, cy, 12, 10, 40 + 30 * frame, 0.18, 0, hex(0xFFE066, 0.9));
    return;
  }
  // Full strength up to frame 4, then a quarter less per frame: 0.75 at frame 5, 0.25 at frame 7
  // and 0 at frame 8.
  double fade = frame >= 5 ? 1.0 - (frame - 4) / 4.0 : 1.0;
  // Smoke ring.
  for (int i = 0; i < 9; ++i) {
    double ang = i * 2 * kPi / 9 + t;
    double r = 38 + 22 * t;
    fillCircle(cr, cx + std::cos(ang) * r, cy + std::sin(ang) * r * 0.75, 18 + 6 * t, hex(0x6C757D, 0.55 * fade));
  }
  // Fireball.
  double fr = 52 * (frame >= 5 ? 1.0 - (frame - 4) * 0.18 : 1.0);
  cairo_save(cr);
  starPath(cr, cx, cy, 14, fr, fr * 0.72, frame * 0.2);
  setColour(cr, hex(0xE85D04, 0.95 * fade));
  cairo_fill(cr);
  starPath(cr, cx, cy, 12, fr * 0.8, fr * 0.55, frame * 0.35);
  setColour(cr, hex(0xFFBA08, fade));
  cairo_fill(cr);
  glow(cr, cx, cy, fr * 0.6, hex(0xFFFFFF, 0.8 * fade));
  cairo_restore(cr);
  if (frame <= 6) {
    // The lettering is drawn opaque into a group and faded as one picture. Fading its layers one
    // by one would let the rims and shadow show through the fill.
    cairo_push_group(cr);
    bigText(cr, c.label, cx, cy, 40, hex(0xFFFFFF), hex(0xFFD166), hex(0x9D0208));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, fade);
  }
}

void paintSweep(cairo_t* cr, const Cell& c, int frame) {
  // Wind streaks trail to the left; the two frames swap their phase.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 7; ++i) {
    double y = 24 + i * 28 + (frame ? 12 : 0);
    // The remainder gives uneven but repeatable lengths from 50 to 109: streak 2 is 64 long in
    // frame 0 and 83 in frame 1.
    double len = 50 + ((i * 37 + frame * 19) % 60);
    cairo_move_to(cr, 8, y);
    cairo_line_to(cr, 8 + len, y);
    cairo_set_line_width(cr, 4);
    setColour(cr, hex(0xFFFFFF, 0.55));
    cairo_stroke(cr);
  }
  double tilt = frame ? 0.06 : -0.06;
  cairo_save(cr);
  // Both syllables are placed relative to this shifted, tilted origin, so they rock together as
  // one block.
  cairo_translate(cr, c.w / 2.0 + 6, c.h / 2.0);
  cairo_rotate(cr, tilt);
  bigText(cr, "싹", 0, -48, 84, hex(0xFFFFFF), hex(0xBDE0FE), hex(0x1D3557));
  bigText(cr, "쓸", 0, 48, 84, hex(0xFFFFFF), hex(0xBDE0FE), hex(0x1D3557));
  cairo_restore(cr);
}

// The pictures of the godori set, in picture order: the ten cards of the
// catalogue with the bird variant.
constexpr std::array<int, 3> godoriBirds() {
  // Matches are stored in ascending picture order. Slots without a match stay 0, and the check on
  // n stops writes past the third.
  std::array<int, 3> birds{};
  std::size_t n = 0;
  for (int p = 0; p < kFirstBonusPicture; ++p)
    if (kCardCatalogue[p][0] == CARD_TEN && kCardCatalogue[p][1] == kGodoriBirdVariant && n < birds.size()) birds[n++] = p;
  return birds;
}
// Checked at compile time. With fewer than three matches a slot stays 0 and breaks the rising
// order, as in {5, 13, 0}, so the build stops before paintGodori could draw picture 0 by mistake.
static_assert(godoriBirds()[0] > 0 && godoriBirds()[1] > godoriBirds()[0] && godoriBirds()[2] > godoriBirds()[1],
              "the catalogue holds three godori birds");

void paintGodori(cairo_t* cr, const Cell& c) {
  fillRoundRect(cr, 6, 62, c.w - 12, c.h - 68, 28, hex(0x2B2D42, 0.9));
  strokeRoundRect(cr, 6, 62, c.w - 12, c.h - 68, 28, hex(0xFFD166), 4);
  // The three bird cards (warbler, cuckoo, geese) fanned above the word, so
  // the banner names the set by its cards as well as by its word.
  const std::array<int, 3> birds = godoriBirds();
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_translate(cr, c.w / 2.0 + (i - 1) * 62, 58 + (i == 1 ? -6 : 4));
    cairo_rotate(cr, (i - 1) * 0.16);
    cairo_scale(cr, 0.6, 0.6);
    // Half of the 98 by 144 card, applied after rotate and scale so that each card turns and
    // shrinks about its own middle.
    cairo_translate(cr, -49, -72);
    softShadow(cr, 0, 0, 98, 144, 9, 6, 0.35);
    paintCardFace(cr, birds[i]);
    cairo_restore(cr);
  }
  bigText(cr, c.label, c.w / 2.0, 160, 52, hex(0xFFF3B0), hex(0xF2B705), hex(0x7B2CBF), c.w - 30);
}

void paintRibbonBanner(cairo_t* cr, const Cell& c, int frame) {
  const Rgb cols[3] = {hex(0xD62839), hex(0x1F5FBF), hex(0xE5383B)};
  // The variant picks the ribbon colour and must be 0 to 2; the frame only drives the sway and the
  // highlights.
  Rgb col = cols[c.variant];
  double cx = c.w / 2.0;
  if (frame == 1) {
    glow(cr, cx, c.h / 2.0, 100, hex(0xFFF3B0, 0.6));
    rays(cr, cx, c.h / 2.0, 12, 30, 104, 0.12, 0.2, hex(0xFFFFFF, 0.35));
  }
  // The ribbon, swaying between the two frames.
  cairo_save(cr);
  cairo_translate(cr, cx, c.h / 2.0);
  cairo_rotate(cr, frame ? 0.08 : -0.08);
  double w = 62, h = 176;
  cairo_move_to(cr, -w / 2, -h / 2);
  cairo_line_to(cr, w / 2, -h / 2);
  cairo_line_to(cr, w / 2, h / 2);
  // Pulling the middle of the lower edge up by 22 cuts the swallowtail.
  cairo_line_to(cr, 0, h / 2 - 22);
  cairo_line_to(cr, -w / 2, h / 2);
  cairo_close_path(cr);
  cairo_set_line_width(cr, 6);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColour(cr, hex(0xFFFFFF));
  cairo_stroke_preserve(cr);
  setColour(cr, col);
  cairo_fill(cr);
  cairo_rectangle(cr, -w / 2, -h / 2, w, 12);
  setColour(cr, mix(col, kInk, 0.35));
  cairo_fill(cr);
  cairo_restore(cr);
  std::string label = c.label;
  // The lettering follows the restore, so it stays upright while the ribbon tilts. The label is
  // split by bytes into two three-byte UTF-8 characters; substr throws if the label is shorter
  // than three bytes.
  bigText(cr, label.substr(0, 3), cx, c.h / 2.0 - 36, 50, hex(0xFFFFFF), hex(0xFFE8B0), mix(col, kInk, 0.5));
  bigText(cr, label.substr(3, 3), cx, c.h / 2.0 + 30, 50, hex(0xFFFFFF), hex(0xFFE8B0), mix(col, kInk, 0.5));
  // The sparkles zigzag down the sides, x switching between 18 and 144 while y steps through 30,
  // 78, 126 and 174.
  if (frame == 1)
    for (int i = 0; i < 4; ++i) sparkle(cr, 18 + (i % 2) * 126, 30 + i * 48, 9, hex(0xFFFFFF));
}

void paintMissing(cairo_t* cr, const Cell& c, int frame) {
  const Rgb cols[4] = {hex(0xD62839), hex(0x1F5FBF), hex(0xE76F51), hex(0x7B2CBF)};
  fillRoundRect(cr, 1, 1, c.w - 2, c.h - 2, 14, hex(0xFFFFFF));
  // Same four colours in the same order as in paintAlert, so equal frame numbers match in both
  // pictures. Frame must be 0 to 3 here too.
  fillRoundRect(cr, 4, 4, c.w - 8, c.h - 8, 11, cols[frame]);
  TextStyle name = textStyle(22, hex(0xFFFFFF), Face::Round);
  name.maxWidth = c.w - 16;
  drawText(cr, frameLabel(c.label, frame), c.w / 2.0, 19, name);
  TextStyle sub = textStyle(12, hex(0xFFE8B0));
  drawText(cr, "한 장 남았다!", c.w / 2.0, 40, sub);
}

void paintGoText(cairo_t* cr, const Cell& c, int frame) {
  // Hotter colours and more rays as the go count climbs.
  double heat = frame / 8.0;
  Rgb rim = mix(hex(0xE85D04), hex(0x9D0208), heat);
  rays(cr, c.w / 2.0, c.h / 2.0, 10 + frame * 2, 20, 56 + heat * 10, 0.14, 0.1, hex(0xFFD166, 0.35 + 0.3 * heat));
  bigText(cr, frameLabel(c.label, frame), c.w / 2.0, c.h / 2.0, 72, hex(0xFFFFFF), mix(hex(0xFFE066), hex(0xFF9F1C), heat),
          rim, c.w - 24);
}

void paintKwangBig(cairo_t* cr, const Cell& c, int frame) {
  // A big red disc filling most of the cell, so the announcement reads at
  // a glance over the cards; the rays peek out around it.
  glow(cr, 69, 69, 68, hex(0xFFF3B0, 0.8));
  rays(cr, 69, 69, 16, 40, 68, 0.12, 0, hex(0xFFD166, 0.7));
  // This dark disc sits 2 lower than the white one of equal size, so just a thin crescent shows as
  // a shadow.
  fillCircle(cr, 69, 70, 58, hex(0x7A0A1A, 0.35));
  fillCircle(cr, 69, 68, 58, hex(0xFFFFFF));
  fillCircle(cr, 69, 68, 53, hex(0xC8102E));
  strokeCircle(cr, 69, 68, 47, hex(0xFFD166, 0.8), 2);
  // The limit of 88 keeps the word inside the gold ring, which is 94 across.
  bigText(cr, frameLabel(c.label, frame), 69, 68, 50, hex(0xFFFFFF), hex(0xFFE066), hex(0x7A0A1A), 88);
}

void paintKwangCaption(cairo_t* cr, const Cell& c) {
  fillRoundRect(cr, 4, 6, c.w - 8, c.h - 12, 25, hex(0x2B2D42, 0.9));
  strokeRoundRect(cr, 4, 6, c.w - 8, c.h - 12, 25, hex(0xFFD166), 3);
  bigText(cr, c.label, c.w / 2.0, c.h / 2.0, 30, hex(0xFFFFFF), hex(0xFFD166), hex(0x7A0A1A), c.w - 30);
}

void paintKwangSmall(cairo_t* cr, const Cell& c) {
  fillRoundRect(cr, 4, 4, c.w - 8, c.h - 8, 20, hex(0x2B2D42, 0.9));
  strokeRoundRect(cr, 4, 4, c.w - 8, c.h - 8, 20, hex(0x8ECAE6), 3);
  std::string label = c.label;
  // Stacks three three-byte characters at y 36, 86 and 136. The label needs at least six bytes, or
  // the last substr throws.
  for (int i = 0; i < 3; ++i)
    bigText(cr, label.substr(i * 3, 3), c.w / 2.0, 36 + i * 50, 40, hex(0xFFFFFF), hex(0xBDE0FE), hex(0x1D3557));
}

void paintTableText(cairo_t* cr, const Cell& c, int frame) {
  // cells 0 stop, 1 level up, 2 president, 3 nagari, 4 sweep, 5 three puk, 6 big game
  const Rgb rims[7] = {hex(0x9D0208), hex(0x2A7B4F), hex(0x7B2CBF), hex(0x495057), hex(0x1D3557), hex(0x8D5524),
                       hex(0xC9184A)};
  const Rgb bottoms[7] = {hex(0xFF9F1C), hex(0x95D5B2), hex(0xE0AAFF), hex(0xCED4DA), hex(0xBDE0FE), hex(0xFFD166),
                          hex(0xFFE066)};
  if (frame == 1 || frame == 6) rays(cr, c.w / 2.0, c.h / 2.0, 14, 20, 120, 0.1, 0.15, hex(0xFFD166, 0.45));
  // Frame indexes both seven-entry tables, so it must be 0 to 6, and the tables must keep the cell
  // order listed above.
  bigText(cr, frameLabel(c.label, frame), c.w / 2.0, c.h / 2.0, 70, hex(0xFFFFFF), bottoms[frame], rims[frame], c.w - 24);
}

}  // namespace

// Returns false without drawing for art kinds it doesn't handle. The frame is passed on unchecked,
// so callers must keep it within the range of the chosen painter's tables.
bool paintEffectArt(cairo_t* cr, const Cell& c, int frame) {
  switch (c.art) {
    case Art::AlertMark: paintAlert(cr, c, frame); return true;
    case Art::AlertBroken: paintAlertBroken(cr); return true;
    case Art::HitFlash: paintHitFlash(cr); return true;
    case Art::HitSpark: paintHitSpark(cr); return true;
    case Art::EmptyHit: paintEmptyHit(cr); return true;
    case Art::StealBurst: paintSteal(cr, c, frame); return true;
    case Art::KissBurst: paintCardBurst(cr, c, frame, hex(0xFF4D8D), hex(0xC9184A), hex(0xFFC2D9)); return true;
    case Art::PukBurst: paintCardBurst(cr, c, frame, hex(0x8D5524), hex(0x5C3A1A), hex(0xFFD166)); return true;
    case Art::BombBlast: paintBomb(cr, c, frame); return true;
    case Art::SweepBanner: paintSweep(cr, c, frame); return true;
    case Art::GodoriBanner: paintGodori(cr, c); return true;
    case Art::RibbonBanner: paintRibbonBanner(cr, c, frame); return true;
    case Art::MissingBanner: paintMissing(cr, c, frame); return true;
    case Art::GoText: paintGoText(cr, c, frame); return true;
    case Art::KwangBig: paintKwangBig(cr, c, frame); return true;
    case Art::KwangCaption: paintKwangCaption(cr, c); return true;
    case Art::KwangSmall: paintKwangSmall(cr, c); return true;
    case Art::TableText: paintTableText(cr, c, frame); return true;
    default: return false;
  }
}

// The || chain stops at the first painter that returns true, so a cell is not offered to the later
// ones. False means that none of the four accepted it.
bool paintFrame(cairo_t* cr, const Cell& cell, int frame) {
  return paintCardArt(cr, cell, frame) || paintTableArt(cr, cell, frame) || paintMenuArt(cr, cell, frame) ||
         paintEffectArt(cr, cell, frame);
}

}  // namespace assetgen
