// Table furniture: bars, strips, seat icons and highlights, seat marks,
// count badges and the four table backgrounds.
#include <cmath>
#include <numbers>
#include <string>

#include "tools/assetgen/Paint.h"
#include "tools/assetgen/Painters.h"

namespace assetgen {
namespace {

constexpr double kPi = std::numbers::pi;

// Indexed directly by the seat number that arrives as frame in paintTableArt, so a seat icon's
// frame must be 0, 1 or 2.
const Rgb kSeatColours[3] = {hex(0xF2A516), hex(0x3A86FF), hex(0xE5383B)};

void paintBar(cairo_t* cr, double w, double h) {
  setVerticalGradient(cr, 0, h, hex(0x101418, 0.88), hex(0x1C2228, 0.88));
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 0, w, 1);
  setColour(cr, hex(0xFFFFFF, 0.18));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, h - 1, w, 1);
  setColour(cr, hex(0xFFD166, 0.45));
  cairo_fill(cr);
}

// The outline is inset by half a unit and made one unit smaller, so a stroke 1 wide stays inside
// the fill. With x = 3 and w = 263 its path runs from 3.5 to 265.5 and the stroke covers 3 to 266,
// the same span as the fill.
void panel(cairo_t* cr, double x, double y, double w, double h, double r) {
  fillRoundRect(cr, x, y, w, h, r, hex(0x000000, 0.30));
  strokeRoundRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, r, hex(0xFFFFFF, 0.16), 1);
}

// Uses fixed coordinates and ignores the cell's size. The right half is the left half moved by 271
// (3 to 274, 6 to 277), so a change to one half needs the same change in the other.
void paintUpperStrip(cairo_t* cr) {
  panel(cr, 3, 2, 263, 138, 12);
  panel(cr, 274, 2, 263, 138, 12);
  // Info rows (icon, money, score) at the top of both halves.
  fillRoundRect(cr, 6, 8, 257, 40, 9, hex(0x000000, 0.25));
  fillRoundRect(cr, 277, 8, 257, 40, 9, hex(0x000000, 0.25));
}

void paintLowerStrip(cairo_t* cr) {
  setVerticalGradient(cr, 0, 330, hex(0x000000, 0.38), hex(0x000000, 0.55));
  roundRectPath(cr, 0, 0, 540, 345, 18);
  cairo_fill(cr);
  cairo_rectangle(cr, 12, 0.5, 516, 1);
  setColour(cr, hex(0xFFFFFF, 0.22));
  cairo_fill(cr);
  // Info row of the human's panel, and the tray under the hand.
  fillRoundRect(cr, 6, 4, 528, 30, 10, hex(0x000000, 0.28));
  fillRoundRect(cr, 6, 168, 528, 158, 14, hex(0xFFFFFF, 0.05));
}

void paintMenuButton(cairo_t* cr, const Cell& c) {
  fillRoundRect(cr, 1, 1, c.w - 2, c.h - 2, 17, hex(0x000000, 0.55));
  strokeRoundRect(cr, 1.5, 1.5, c.w - 3, c.h - 3, 16.5, hex(0xFFD166, 0.9), 1.5);
  cairo_set_line_width(cr, 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColour(cr, hex(0xFFFFFF));
  // The bars sit at y 12, 18 and 24 and are gathered into one path for a single stroke. Round caps
  // add 1 at each end, so they span x 10 to 24. The label shares y 18 with the middle bar.
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, 11, 12 + i * 6);
    cairo_line_to(cr, 23, 12 + i * 6);
  }
  cairo_stroke(cr);
  TextStyle s;
  s.size = 15;
  drawText(cr, c.label, 48, 18, s);
}

void paintTurnRing(cairo_t* cr, const Cell& c) {
  strokeRoundRect(cr, 2, 2, c.w - 4, c.h - 4, 13, hex(0xFFE066), 3);
  // The outer stroke covers 0.5 to 3.5 from the edge and this one 4 to 5, leaving a thin gap. Its
  // radius shrinks by the same 2.5 as its inset, which keeps the corners concentric.
  strokeRoundRect(cr, 4.5, 4.5, c.w - 9, c.h - 9, 10.5, hex(0xFFFFFF, 0.6), 1);
}

void paintSeatIcon(cairo_t* cr, const Cell& c, int seat) {
  Rgb col = kSeatColours[seat];
  fillRoundRect(cr, 2, 2, c.w - 4, c.h - 4, 13, mix(col, hex(0x000000), 0.2));
  roundRectPath(cr, 2, 2, c.w - 4, c.h - 4, 13);
  // Cairo keeps the source apart from the current path, so setting the gradient after building the
  // path leaves the path ready for the fill.
  setVerticalGradient(cr, 2, c.h - 2, mix(col, hex(0xFFFFFF), 0.25), col);
  cairo_fill(cr);
  strokeRoundRect(cr, 2.5, 2.5, c.w - 5, c.h - 5, 12.5, hex(0xFFFFFF, 0.85), 1.2);
  TextStyle s = textStyle(seat == 0 ? 15 : 13, hex(0xFFFFFF));
  s.shadow = 1;
  drawText(cr, frameLabel(c.label, seat), c.w / 2.0, c.h / 2.0, s);
}

// Both gradients keep one colour and vary only its opacity, so the bar melts away at its left and
// right ends. On a cell 200 wide the body reaches full strength from x 30 to 170, the edge lines
// from 40 to 160.
void paintHighlight(cairo_t* cr, const Cell& c) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, c.w, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.85, 0.3, 0.0);
  cairo_pattern_add_color_stop_rgba(p, 0.15, 1, 0.85, 0.3, 0.35);
  cairo_pattern_add_color_stop_rgba(p, 0.85, 1, 0.85, 0.3, 0.35);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.3, 0.0);
  roundRectPath(cr, 1, 1, c.w - 2, c.h - 2, 10);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to its source, so this drops only the one taken at
  // creation.
  cairo_pattern_destroy(p);
  cairo_pattern_t* q = cairo_pattern_create_linear(0, 0, c.w, 0);
  cairo_pattern_add_color_stop_rgba(q, 0, 1, 0.9, 0.4, 0.0);
  cairo_pattern_add_color_stop_rgba(q, 0.2, 1, 0.9, 0.4, 0.9);
  cairo_pattern_add_color_stop_rgba(q, 0.8, 1, 0.9, 0.4, 0.9);
  cairo_pattern_add_color_stop_rgba(q, 1, 1, 0.9, 0.4, 0.0);
  cairo_rectangle(cr, 0, 1, c.w, 2);
  cairo_rectangle(cr, 0, c.h - 3, c.w, 2);
  cairo_set_source(cr, q);
  cairo_fill(cr);
  cairo_pattern_destroy(q);
}

// The variant picks the fill and must be 0 to 4, while the frame picks only the label. The fill is
// inset by 1 over a white shape, which leaves a white rim.
void paintSeatMark(cairo_t* cr, const Cell& c, int frame) {
  const Rgb fills[5] = {hex(0xE85D04), hex(0x7B2CBF), hex(0x8D5524), hex(0x1F1A17), hex(0xF2B705)};
  Rgb fill = fills[c.variant];
  fillRoundRect(cr, 1, 1, c.w - 2, c.h - 2, 9, hex(0xFFFFFF));
  fillRoundRect(cr, 2, 2, c.w - 4, c.h - 4, 8, fill);
  // The near-black fill (3) takes yellow text and the yellow fill (4) near-black text; the others
  // take white.
  TextStyle s = textStyle(c.w > 40 ? 12.5 : 11, c.variant == 3 ? hex(0xFFD166) : (c.variant == 4 ? hex(0x1F1A17) : hex(0xFFFFFF)));
  s.maxWidth = c.w - 6;
  drawText(cr, frameLabel(c.label, frame), c.w / 2.0, c.h / 2.0, s);
}

// Fixed to a centre of 13, 13, so the disc spans 0.5 to 25.5 whatever the cell's size. Only the
// disc is painted here, not the count.
void paintCountBadge(cairo_t* cr, const Cell& c) {
  if (c.variant == 0) {
    fillCircle(cr, 13, 13, 12.5, hex(0xFFFFFF, 0.9));
    fillCircle(cr, 13, 13, 11, hex(0x2B2D42));
  } else {
    fillCircle(cr, 13, 13, 12.5, hex(0x1F1A17, 0.9));
    fillCircle(cr, 13, 13, 11, hex(0xFFD166));
  }
}

void paintBackground(cairo_t* cr, const Cell& c) {
  const uint32_t inner[4] = {0x2E8B57, 0x2F6FB5, 0xB3263A, 0x283060};
  const uint32_t outer[4] = {0x0B3D26, 0x0B2545, 0x4A0D16, 0x06070E};
  // The variant must be 0 to 3. The centre lies below the middle of a 540 by 960 picture, whose
  // top corners are about 604 away, so the radius of 640 keeps the blend going right into them.
  setRadialGradient(cr, 270, 540, 640, hex(inner[c.variant]), hex(outer[c.variant]));
  cairo_rectangle(cr, 0, 0, c.w, c.h);
  cairo_fill(cr);
  // A faint woven pattern, like the cloth of a card table.
  cairo_set_line_width(cr, 1);
  setColour(cr, hex(0xFFFFFF, 0.035));
  crossHatchPath(cr, -40, 60, 24, 960);
  cairo_stroke(cr);
  if (c.variant == 3) {
    // The constant seed gives the same stars on every run, and unsigned arithmetic wraps by
    // definition. Each star takes three draws, so an extra one would move all later stars. The
    // first draw gives 3554416254, hence x = 498.
    uint32_t seed = 12345;
    for (int i = 0; i < 90; ++i) {
      seed = seed * 1103515245u + 12345u;
      double x = (seed >> 8) % 540;
      seed = seed * 1103515245u + 12345u;
      double y = (seed >> 8) % 960;
      seed = seed * 1103515245u + 12345u;
      // Radii run from 0.6 to about 1.84. The opacity below reuses this draw with another shift
      // and runs from 0.35 to 0.84.
      double r = 0.6 + ((seed >> 8) % 100) / 80.0;
      fillCircle(cr, x, y, r, hex(0xFFFFFF, 0.35 + ((seed >> 4) % 50) / 100.0));
    }
    // A small crescent moon with a faint halo near the top of the floor,
    // subdued so it never competes with the cards laid over it.
    setRadialGradient(cr, 478, 214, 46, hex(0xFFF4D6, 0.14), hex(0xFFF4D6, 0));
    cairo_arc(cr, 478, 214, 46, 0, 2 * kPi);
    cairo_fill(cr);
    // The group gives the moon its own layer, so the clearing circle bites into the disc and not
    // into the background. Popping the group also restores the operator, so the paint that follows
    // blends normally.
    cairo_push_group(cr);
    fillCircle(cr, 478, 214, 17, hex(0xFFF1C1, 0.55));
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // Under the clear operator the colour has no effect. The cut is shifted right and up and
    // reaches beyond the disc's edge, leaving a crescent that is thickest at the lower left.
    fillCircle(cr, 486, 209, 15, hex(0x000000));
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
  }
  // A soft ring around the floor: below the opponents' panels (which end 175
  // from the top) and above the human's panel (632), clear of the floor cards
  // (207 to 585 from the top, stacked ones included).
  strokeRoundRect(cr, 16, 188, 508, 424, 40, hex(0xFFFFFF, 0.06), 3);
}

}  // namespace

// Returns true once a painter here has handled the art, and false with nothing drawn for other
// kinds. The frame matters only to seat icons and seat marks.
bool paintTableArt(cairo_t* cr, const Cell& c, int frame) {
  switch (c.art) {
    case Art::TopBar: paintBar(cr, c.w, c.h); return true;
    case Art::UpperStrip: paintUpperStrip(cr); return true;
    case Art::LowerStrip: paintLowerStrip(cr); return true;
    case Art::MenuButton: paintMenuButton(cr, c); return true;
    case Art::TurnRing: paintTurnRing(cr, c); return true;
    case Art::SeatIcon: paintSeatIcon(cr, c, frame); return true;
    case Art::HighlightBar: paintHighlight(cr, c); return true;
    case Art::SeatMark: paintSeatMark(cr, c, frame); return true;
    case Art::CountBadge: paintCountBadge(cr, c); return true;
    case Art::TableBackground: paintBackground(cr, c); return true;
    default: return false;
  }
}

}  // namespace assetgen
