// Popups, lobby furniture, title pictures, the rules page and the rating
// information.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tools/assetgen/Paint.h"
#include "tools/assetgen/Painters.h"

namespace assetgen {
namespace {

constexpr double kPi = std::numbers::pi;
const Rgb kInk = hex(0x1F1A17);
const Rgb kRed = hex(0xC8102E);
const Rgb kGold = hex(0xF2B705);
// Indexed by seat, 0 to 2. The name plates and the seats badge both read it, so a seat keeps one
// colour in both.
const Rgb kSeatColours[3] = {hex(0xF2A516), hex(0x3A86FF), hex(0xE5383B)};

// Built from the back forwards: dark slab, coloured face, pale sheen on the upper half, label. The
// variant indexes both colour arrays unchecked, so it must be 0, 1 or 2.
void paintButton(cairo_t* cr, const Cell& c) {
  // variant 0 primary (warm), 1 secondary (slate), 2 decisive (red)
  const Rgb tops[3] = {hex(0xFFB703), hex(0x6C7A89), hex(0xEF476F)};
  const Rgb bottoms[3] = {hex(0xF48C06), hex(0x475462), hex(0xC9184A)};
  Rgb top = tops[c.variant], bottom = bottoms[c.variant];
  // The slab is as large as the face but starts at 6 where the face starts at 2, so a strip 4 high
  // stays visible below the face as the button's edge.
  fillRoundRect(cr, 3, 6, c.w - 6, c.h - 8, 16, mix(bottom, kInk, 0.45));
  roundRectPath(cr, 3, 2, c.w - 6, c.h - 8, 16);
  setVerticalGradient(cr, 2, c.h - 6, top, bottom);
  cairo_fill(cr);
  roundRectPath(cr, 7, 5, c.w - 14, (c.h - 8) / 2.0 - 2, 12);
  setColour(cr, hex(0xFFFFFF, 0.18));
  cairo_fill(cr);
  TextStyle s = textStyle(24, hex(0xFFFFFF), Face::Round);
  s.outline = 1.5;
  s.outlineColour = mix(bottom, kInk, 0.5);
  s.maxWidth = c.w - 24;
  // The text is centred on the face, which runs from 2 to c.h - 6, and not on the cell: for a cell
  // 56 high that is 26, where the cell's middle would be 28.
  drawText(cr, c.label, c.w / 2.0, (c.h - 6) / 2.0 + 1, s);
}

void paintPopupBackground(cairo_t* cr, const Cell& c) {
  fillRoundRect(cr, 0, 0, c.w, c.h, 22, hex(0x8B1E2B));
  // The inset of 4 leaves the red below showing as a border of that width.
  fillRoundRect(cr, 4, 4, c.w - 8, c.h - 8, 19, hex(0xFFFBF3));
  roundRectPath(cr, 4, 4, c.w - 8, 80, 19);
  setVerticalGradient(cr, 4, 84, hex(0xFFE8B0), hex(0xFFF6DF));
  cairo_fill(cr);
  // The rule lies just inside the lower edge of the header band, which ends at 84, so it has to be
  // painted after the band.
  cairo_rectangle(cr, 24, 82, c.w - 48, 1.5);
  setColour(cr, hex(0xC8A46E, 0.6));
  cairo_fill(cr);
  // Small corner ornaments, up in the corners: a title as wide as the cup
  // question's runs from edge to edge below them.
  for (int i = 0; i < 2; ++i) {
    double x = i == 0 ? 15 : c.w - 15;
    fillCircle(cr, x, 14, 4.5, kRed);
    fillCircle(cr, x, 14, 1.8, hex(0xFFE8B0));
  }
}

void paintMoneyRow(cairo_t* cr, const Cell& c) {
  // A radius of half the height turns the short sides into half circles. The rim is inset by
  // another half unit and its radius shrinks by the same amount, so the two curves stay parallel.
  fillRoundRect(cr, 1, 1, c.w - 2, c.h - 2, (c.h - 2) / 2.0, hex(0x2B2D42));
  strokeRoundRect(cr, 1.5, 1.5, c.w - 3, c.h - 3, (c.h - 3) / 2.0, hex(0x8D99AE), 1);
}

// The seat is the frame number; it picks the colour and goes to frameLabel for the text. It must
// stay within 0 to 2, the size of the colour table.
void paintSeatName(cairo_t* cr, const Cell& c, int seat) {
  Rgb col = kSeatColours[seat];
  fillRoundRect(cr, 2, 2, c.w - 4, c.h - 4, 12, col);
  strokeRoundRect(cr, 2.5, 2.5, c.w - 5, c.h - 5, 11.5, hex(0xFFFFFF, 0.9), 1.2);
  TextStyle s = textStyle(15, hex(0xFFFFFF));
  s.shadow = 1;
  drawText(cr, frameLabel(c.label, seat), c.w / 2.0, c.h / 2.0, s);
}

// The popups place the badge's centre 38 units above the bottom of its money
// row, and the go/stop rows are only 34 apart: the mark sits in the lower part
// of the cell so that it reads as its own row's, not the row above's.
void paintGoBak(cairo_t* cr, const Cell& c) {
  // The larger white star goes down first, and the smaller red one on the same centre leaves it
  // visible as a rim.
  starPath(cr, 30, 42, 12, 18, 15, 0);
  setColour(cr, hex(0xFFFFFF));
  cairo_fill(cr);
  starPath(cr, 30, 42, 12, 16, 13.5, 0);
  setColour(cr, kRed);
  cairo_fill(cr);
  TextStyle s = textStyle(11, hex(0xFFFFFF), Face::Round);
  drawText(cr, c.label, 30, 42, s);
}

void paintStamp(cairo_t* cr, const Cell& c) {
  // Variant 0 is red; every other value gives the grey stamp.
  Rgb col = c.variant == 0 ? hex(0xD62839) : hex(0x4A5568);
  cairo_save(cr);
  // The origin moves to the stamp's centre before the turn, so that the stamp tilts in place.
  // Turned first, the centre itself would swing round the cell's corner. The angle of -0.2 is
  // about 11 degrees anticlockwise.
  cairo_translate(cr, 57, 57);
  cairo_rotate(cr, -0.2);
  fillCircle(cr, 0, 0, 54, hex(0xFFFFFF, 0.85));
  strokeCircle(cr, 0, 0, 50, col, 5);
  strokeCircle(cr, 0, 0, 42, col, 1.5);
  TextStyle s = textStyle(34, col, Face::Round);
  drawText(cr, c.label, 0, 0, s);
  // Three stars in a row above the label, at x = -14, 0 and 14. They are drawn in the turned
  // system and so tilt with the text.
  for (int i = -1; i <= 1; ++i) {
    starPath(cr, i * 14, -28, 5, 4.5, 2, 0);
    setColour(cr, col);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void paintDetailPanel(cairo_t* cr, const Cell& c) {
  fillRoundRect(cr, 0, 0, c.w, c.h, 20, hex(0x2B2D42));
  // The title band ends 28 from the top: the class captions (centred 40, 126,
  // 212 and 298 from the top, 14 high) stand on the plain light ground in the
  // gaps between the lanes, clear of the band and of every lane.
  fillRoundRect(cr, 5, 28, c.w - 10, c.h - 33, 16, hex(0xF5F0E6));
  // Lanes of the four classes around the card rows (card tops at 50, 136, 222
  // and 308 from the top, 63 high).
  for (int r = 0; r < 4; ++r) {
    // Lanes start at 48, 134, 220 and 306, each 2 above its card row. At 70 high, the first ends
    // at 118 and leaves 16 free before the next, enough for a caption of 14.
    double y = 48 + 86 * r;
    // The last lane has no caption after it and stretches to 6 above the cell's bottom: in a cell
    // 400 high it gets 400 - 306 - 6 = 88.
    double h = r == 3 ? c.h - y - 6 : 70;
    fillRoundRect(cr, 12, y, c.w - 24, h, 10, r % 2 ? hex(0xEAE2D3) : hex(0xEFE8DB));
  }
}

void paintTitleBar(cairo_t* cr, const Cell& c) {
  setVerticalGradient(cr, 0, c.h, hex(0x8B1E2B), hex(0x5E0F1C));
  cairo_rectangle(cr, 0, 0, c.w, c.h);
  cairo_fill(cr);
  // The gold strip covers the last three units of the red bar, so it must follow the gradient
  // fill.
  cairo_rectangle(cr, 0, c.h - 3, c.w, 3);
  setColour(cr, kGold);
  cairo_fill(cr);
}

void paintMenuRow(cairo_t* cr, const Cell& c) {
  // Darker than the grey lobby behind it, so the row stands out and the
  // grey subtitle keeps enough contrast; a light rim outlines the button.
  roundRectPath(cr, 1, 1, c.w - 2, c.h - 2, 16);
  setVerticalGradient(cr, 1, c.h - 1, hex(0x2F3440), hex(0x1F222A));
  cairo_fill(cr);
  strokeRoundRect(cr, 1.5, 1.5, c.w - 3, c.h - 3, 15.5, hex(0xFFFFFF, 0.2), 1);
  // Close to the right edge: the longest row titles run up to it.
  cairo_move_to(cr, c.w - 20, 36);
  cairo_line_to(cr, c.w - 12, 44);
  cairo_line_to(cr, c.w - 20, 52);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColour(cr, hex(0xFFFFFF, 0.5));
  cairo_stroke(cr);
}

// The number selects both the disc colour and the glyph. It must be 0 to 7, as the colour is read
// before the switch; 6 has no case of its own and gets the information sign from the default
// branch.
void paintMenuIcon(cairo_t* cr, int i) {
  const Rgb cols[8] = {hex(0xF2A516), hex(0x3A86FF), hex(0xEF476F), hex(0x2A9D8F),
                       hex(0x8338EC), hex(0xFB5607), hex(0x6C7A89), hex(0x3D9A50)};
  fillCircle(cr, 37, 37, 31, cols[i]);
  // The white source and the round pen set here are shared by the glyphs below, which is why most
  // cases set neither.
  setColour(cr, hex(0xFFFFFF));
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  switch (i) {
    case 0:  // trophy
      cairo_move_to(cr, 25, 22);
      cairo_line_to(cr, 49, 22);
      // The two curves mirror each other about x = 37, the disc's centre; a change to one needs
      // the same change in the other.
      cairo_curve_to(cr, 49, 40, 43, 44, 37, 44);
      cairo_curve_to(cr, 31, 44, 25, 40, 25, 22);
      cairo_fill(cr);
      cairo_rectangle(cr, 34, 44, 6, 7);
      cairo_rectangle(cr, 28, 51, 18, 4);
      cairo_fill(cr);
      // With y pointing down, angles grow clockwise on the screen, so pi/2 to 1.5 pi is the left
      // half of the circle and the other handle's range is the right half. The fill before has
      // emptied the path; otherwise cairo_arc would draw a line from the last point to the handle.
      cairo_arc(cr, 25, 29, 6, kPi / 2, 1.5 * kPi);
      cairo_stroke(cr);
      cairo_arc(cr, 49, 29, 6, -kPi / 2, kPi / 2);
      cairo_stroke(cr);
      break;
    case 1:  // bar chart
      // Top plus height is 52 for each bar, so they stand on one base line.
      cairo_rectangle(cr, 22, 36, 8, 16);
      cairo_rectangle(cr, 33, 26, 8, 26);
      cairo_rectangle(cr, 44, 31, 8, 21);
      cairo_fill(cr);
      break;
    case 2:  // speed gauge
      // From pi to 2 pi runs over the top, which gives the dial's upper half.
      cairo_arc(cr, 37, 44, 17, kPi, 2 * kPi);
      cairo_stroke(cr);
      cairo_move_to(cr, 37, 44);
      cairo_line_to(cr, 47, 32);
      cairo_stroke(cr);
      // The hub comes last, to cover the end of the needle.
      fillCircle(cr, 37, 44, 4, hex(0xFFFFFF));
      break;
    case 3:  // picture
      strokeRoundRect(cr, 20, 23, 34, 28, 4, hex(0xFFFFFF), 3.5);
      // The hills end at y = 49, inside the picture frame, whose lower edge is at 51.
      cairo_move_to(cr, 22, 49);
      cairo_line_to(cr, 32, 37);
      cairo_line_to(cr, 40, 45);
      cairo_line_to(cr, 45, 40);
      cairo_line_to(cr, 52, 49);
      cairo_close_path(cr);
      cairo_fill(cr);
      fillCircle(cr, 45, 31, 3.5, hex(0xFFFFFF));
      break;
    case 4:  // speaker
      cairo_move_to(cr, 20, 31);
      cairo_line_to(cr, 28, 31);
      cairo_line_to(cr, 38, 22);
      cairo_line_to(cr, 38, 52);
      cairo_line_to(cr, 28, 43);
      cairo_line_to(cr, 20, 43);
      cairo_close_path(cr);
      cairo_fill(cr);
      // Each wave reaches 0.8 radians, about 46 degrees, above and below the horizontal. They are
      // stroked one at a time because a second arc in the same path would be joined to the first
      // by a straight line.
      cairo_arc(cr, 38, 37, 9, -0.8, 0.8);
      cairo_stroke(cr);
      cairo_arc(cr, 38, 37, 16, -0.8, 0.8);
      cairo_stroke(cr);
      break;
    case 5:  // people
      fillCircle(cr, 29, 29, 6, hex(0xFFFFFF));
      fillCircle(cr, 45, 29, 6, hex(0xFFFFFF));
      // Filling an open arc closes it along its chord, so each body is a half disc with a flat
      // bottom. The separate fills keep the two from being linked.
      cairo_arc(cr, 29, 50, 11, kPi, 2 * kPi);
      cairo_fill(cr);
      cairo_arc(cr, 45, 50, 11, kPi, 2 * kPi);
      cairo_fill(cr);
      break;
    case 7: {  // the last hands: a clock face in an arrow that turns back round it
      // The ring runs counter-clockwise from the upper left round to the top,
      // where the arrow's head points on, leaving a gap between the two.
      const double end = -0.6 * kPi;
      // The sweep goes from -0.85 pi down to -2.6 pi, which is 1.75 pi, and so leaves 45 degrees
      // open.
      cairo_arc_negative(cr, 37, 37, 17, -0.85 * kPi, end - 2 * kPi);
      cairo_stroke(cr);
      cairo_move_to(cr, 37, 27);
      cairo_line_to(cr, 37, 38);
      cairo_line_to(cr, 45, 42);
      cairo_stroke(cr);
      // The end of the ring, at about (31.75, 20.83). The arrowhead is built from this point and
      // the direction below, so a new end angle moves and turns it without other changes.
      const double px = 37 + 17 * std::cos(end), py = 37 + 17 * std::sin(end);
      const double dx = std::sin(end), dy = -std::cos(end);  // the ring's way at its end
      // The tip lies 7 units ahead along the ring's direction. The two base corners lie 6 to
      // either side, along (-dy, dx), which is that direction turned by a right angle.
      cairo_move_to(cr, px + 7 * dx, py + 7 * dy);
      cairo_line_to(cr, px - 6 * dy, py + 6 * dx);
      cairo_line_to(cr, px + 6 * dy, py - 6 * dx);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    }
    default: {  // information
      fillCircle(cr, 37, 24, 4, hex(0xFFFFFF));
      // The stem is 7 wide from 33.5, which centres it on 37 under the dot.
      cairo_rectangle(cr, 33.5, 32, 7, 20);
      cairo_fill(cr);
      break;
    }
  }
}

void paintSeparator(cairo_t* cr, const Cell& c) {
  // White throughout, with only the opacity changing: nothing at both ends and 0.45 in the middle,
  // so the line fades out towards the sides.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, c.w, 0);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.0);
  cairo_rectangle(cr, 0, 1, c.w, 2);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this gives up only the one from its
  // creation.
  cairo_pattern_destroy(p);
}

void paintHeaderPlate(cairo_t* cr, const Cell& c) {
  fillRoundRect(cr, 1, 1, c.w - 2, c.h - 2, 28, hex(0x1B1E27));
  strokeRoundRect(cr, 2, 2, c.w - 4, c.h - 4, 27, hex(0xC8A46E), 2);
}

void paintClose(cairo_t* cr) {
  fillCircle(cr, 25, 25, 21, hex(0x000000, 0.3));
  strokeCircle(cr, 25, 25, 20, hex(0xFFFFFF, 0.9), 2.5);
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColour(cr, hex(0xFFFFFF));
  cairo_move_to(cr, 17, 17);
  cairo_line_to(cr, 33, 33);
  // The second move starts a new subpath, so both bars go into one stroke without a line between
  // them. They cross at (25, 25), the centre of the disc.
  cairo_move_to(cr, 33, 17);
  cairo_line_to(cr, 17, 33);
  cairo_stroke(cr);
}

void paintCheckbox(cairo_t* cr) {
  fillRoundRect(cr, 1, 1, 20, 20, 5, hex(0xFFFFFF));
  strokeRoundRect(cr, 1.5, 1.5, 19, 19, 4.5, hex(0x8D99AE), 2);
}

void paintMarker(cairo_t* cr) {
  // Same place, size and corner radius as the white body of the checkbox, so the two line up when
  // drawn at one position. Change them together.
  fillRoundRect(cr, 1, 1, 20, 20, 5, kRed);
  cairo_move_to(cr, 5.5, 11);
  cairo_line_to(cr, 9.5, 15.5);
  cairo_line_to(cr, 16.5, 6.5);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColour(cr, hex(0xFFFFFF));
  cairo_stroke(cr);
}

// The number must be 0 to 3, as it indexes the colours.
void paintSwatch(cairo_t* cr, int i) {
  const uint32_t cols[4] = {0x2E8B57, 0x2F6FB5, 0xB3263A, 0x283060};
  // A side of 20 with a radius of 10 is a full circle; the smaller disc on it leaves a white rim
  // of 1.5.
  fillRoundRect(cr, 1, 1, 20, 20, 10, hex(0xFFFFFF));
  fillCircle(cr, 11, 11, 8.5, hex(cols[i]));
  if (i == 3) fillCircle(cr, 14, 8, 2.5, hex(0xFFF4D6));
}

void paintNewBadge(cairo_t* cr, const Cell& c) {
  fillRoundRect(cr, 1, 1, c.w - 2, c.h - 2, 11, hex(0xEF233C));
  TextStyle s = textStyle(12, hex(0xFFFFFF));
  drawText(cr, c.label, c.w / 2.0, c.h / 2.0, s);
}

void paintLogo(cairo_t* cr, const Cell& c) {
  setRadialGradient(cr, 110, 96, 100, hex(0xFFE08A), hex(0xF2A516));
  cairo_arc(cr, 110, 96, 92, 0, 2 * kPi);
  cairo_fill(cr);
  strokeCircle(cr, 110, 96, 92, hex(0xFFFFFF), 4);
  strokeCircle(cr, 110, 96, 84, hex(0x8B1E2B, 0.6), 1.5);
  // Three fanned cards: crane, moon and phoenix.
  const int pics[3] = {0, 28, 40};
  // Pictures run four to a month, so 0, 28 and 40 are the first cards of months 1, 8 and 11.
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    // The fan turns about (110, 138), below the cards: each card is first turned by -0.32, 0 or
    // 0.32 and then moved up and left. With the move before the turn, each would spin about its
    // own corner instead of spreading.
    cairo_translate(cr, 110, 138);
    cairo_rotate(cr, (i - 1) * 0.32);
    // A card is 58.8 wide at scale 0.6, so -29 nearly centres it. It is 86.4 high, so -112 leaves
    // its lower edge 25.6 above the pivot.
    cairo_translate(cr, -29, -112);
    cairo_scale(cr, 0.6, 0.6);
    // The shadow is in card units, since the scale is already set, and must come before the face
    // that covers most of it.
    fillRoundRect(cr, 3, 5, 98, 144, 9, hex(0x000000, 0.25));
    paintCardFace(cr, pics[i]);
    cairo_restore(cr);
  }
  // Word mark on a ribbon.
  roundRectPath(cr, 14, 150, 192, 52, 26);
  // The ribbon comes after the disc because it lies over the disc's lower part, which reaches down
  // to 188.
  setVerticalGradient(cr, 150, 202, hex(0xD62839), hex(0x8B1E2B));
  cairo_fill(cr);
  strokeRoundRect(cr, 14, 150, 192, 52, 26, hex(0xFFFFFF), 3);
  TextStyle s = textStyle(34, hex(0xFFFFFF), Face::Round);
  s.outline = 2;
  s.outlineColour = hex(0x5E0F1C);
  drawText(cr, c.label, 110, 175, s);
}

// Takes no cell: every position is a fixed number, so a change to the cell's size in the table
// must be followed by hand here.
void paintAgeBadge(cairo_t* cr) {
  fillRoundRect(cr, 2, 2, 188, 104, 14, hex(0x000000, 0.45));
  strokeRoundRect(cr, 2, 2, 188, 104, 14, hex(0xFFFFFF, 0.6), 1.5);
  fillCircle(cr, 50, 54, 38, hex(0xFFFFFF));
  fillCircle(cr, 50, 54, 34, hex(0xD62839));
  TextStyle n = textStyle(34, hex(0xFFFFFF), Face::Round);
  drawText(cr, "18", 50, 54, n);
  TextStyle s = textStyle(19, hex(0xFFFFFF));
  drawText(cr, "청소년", 140, 40, s);
  drawText(cr, "이용불가", 140, 68, s);
}

void paintSeatsBadge(cairo_t* cr, const Cell& c) {
  fillRoundRect(cr, 2, 4, 92, 68, 16, hex(0x1B1E27, 0.85));
  strokeRoundRect(cr, 2, 4, 92, 68, 16, kGold, 2.5);
  for (int i = 0; i < 3; ++i) {
    // The figures stand at 26, 48 and 70, so the middle one shares its centre with the label
    // below.
    double x = 26 + i * 22;
    fillCircle(cr, x, 22, 6, kSeatColours[i]);
    cairo_arc(cr, x, 38, 10, kPi, 2 * kPi);
    setColour(cr, kSeatColours[i]);
    cairo_fill(cr);
  }
  TextStyle s = textStyle(22, hex(0xFFFFFF), Face::Round);
  drawText(cr, c.label, 48, 54, s);
}

// The argument is the frame number: 0 draws the blue share sign, anything else the green one with
// a tick.
void paintShare(cairo_t* cr, int shared) {
  Rgb col = shared ? hex(0x2A9D8F) : hex(0x3A86FF);
  fillRoundRect(cr, 1, 1, 50, 28, 14, col);
  strokeRoundRect(cr, 1.5, 1.5, 49, 27, 13.5, hex(0xFFFFFF, 0.9), 1.2);
  if (shared) {
    cairo_move_to(cr, 17, 15);
    cairo_line_to(cr, 23, 21);
    cairo_line_to(cr, 35, 9);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, hex(0xFFFFFF));
    cairo_stroke(cr);
  } else {
    fillCircle(cr, 18, 15, 3.5, hex(0xFFFFFF));
    fillCircle(cr, 33, 8.5, 3.5, hex(0xFFFFFF));
    fillCircle(cr, 33, 21.5, 3.5, hex(0xFFFFFF));
    cairo_set_line_width(cr, 2);
    setColour(cr, hex(0xFFFFFF));
    cairo_move_to(cr, 18, 15);
    cairo_line_to(cr, 33, 8.5);
    // Going back to the left dot makes the second link start there too; without it the line would
    // run on between the two right-hand dots.
    cairo_move_to(cr, 18, 15);
    cairo_line_to(cr, 33, 21.5);
    cairo_stroke(cr);
  }
}

// ---- the rules page ------------------------------------------------------

struct RulesBlock {
  const char* heading;
  const char* lines;  // items separated by '\n'
};

// What the game plays, said short enough to be read at a glance: each item
// fits one or two lines of the 484-pixel page at the body size.
const RulesBlock kRules[] = {
    {"게임 방법",
     "세 명이 칩니다. 바닥에 6장, 각자 7장을 받습니다.\n"
     "손패 한 장을 내고 더미에서 한 장을 뒤집어 바닥의 같은 월 패를 가져옵니다."},
    {"점수",
     "광 3장 3점(비광이 끼면 2점), 4장 4점, 5장 15점\n"
     "열끗·띠 5장, 피 10장이 1점, 한 장 더할 때마다 1점\n"
     "고도리 5점, 홍단·청단·초단 3점, 쌍피는 피 2장"},
    {"고와 스톱",
     "3점이 나면 고 또는 스톱. 고마다 1점, 3고부터 2배씩\n"
     "스톱: 두 상대가 각자 점수 × 배수 × 점당 금액을 냅니다.\n"
     "고를 하고 진 상대는 두 몫을 다 냅니다(고박)."},
    {"2배가 되는 것",
     "광박, 피박, 멍박, 흔들기, 폭탄, 나가리 다음 판\n"
     "대박판은 표시된 배수만큼 곱합니다."},
    {"특수 규칙",
     "쪽, 따닥, 싹쓸이, 폭탄: 상대마다 피 한 장\n"
     "첫뻑·첫따닥 5점, 연뻑 10점, 삼뻑은 20점으로 승리\n"
     "총통(같은 월 4장): 10점 승리 또는 2배로 계속"},
    {"레벨",
     "목표 금액을 모으면 레벨과 점당 금액이 오릅니다. 돈을 다 잃으면 채워 줍니다."},
};

// Splits text into lines no wider than width at the given font size.
std::vector<std::string> wrap(cairo_t* cr, const std::string& text, Face face, double size, double width) {
  // Fills each line with as many words as fit and breaks only at spaces. A word wider than the
  // limit is not split but gets a line of its own, and an empty text gives no lines.
  std::vector<std::string> out;
  std::string line;
  size_t i = 0;
  while (i <= text.size()) {
    size_t sp = text.find(' ', i);
    std::string word = text.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
    std::string trial = line.empty() ? word : line + " " + word;
    // The test for an empty line lets an overlong word be taken at the start of a line; without it
    // an empty line would be put out first.
    if (!line.empty() && textWidth(cr, trial, face, size) > width) {
      out.push_back(line);
      line = word;
    } else {
      line = trial;
    }
    if (sp == std::string::npos) break;
    i = sp + 1;
  }
  if (!line.empty()) out.push_back(line);
  return out;
}

// Lays the rules out at one body size; returns the height used. Draws only
// when draw is set.
double layoutRules(cairo_t* cr, double size, double width, bool draw) {
  // Measuring and drawing run through the same steps, so the height found is the height drawn. The
  // context is needed even for measuring, because wrap asks it for text widths.
  double y = 4;
  const double lineH = size * 1.42;
  for (const RulesBlock& b : kRules) {
    // y is the baseline of the text drawn next, so it moves before each drawing. At size 20, a
    // block with one line takes 31 for the heading, 10 below it, 28.4 for the line and 10 after
    // it: 79.4 in all.
    y += size * 1.55;
    if (draw) {
      fillRoundRect(cr, 0, y - size * 1.2, 6, size * 1.3, 3, kGold);
      TextStyle h = textStyle(size * 1.15, hex(0xFFD166));
      drawTextLeft(cr, b.heading, 14, y, h);
    }
    y += size * 0.5;
    std::string all = b.lines;
    size_t start = 0;
    while (start < all.size()) {
      size_t nl = all.find('\n', start);
      std::string item = all.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
      // The last item has no newline after it, so the start jumps to the end of the text and the
      // loop stops.
      start = nl == std::string::npos ? all.size() : nl + 1;
      // Text starts at 16, so taking off 18 leaves 2 free on the right. Face and size must be
      // those used for drawing below, or the measured breaks would not suit the drawn text.
      std::vector<std::string> lines = wrap(cr, item, Face::Bold, size, width - 18);
      for (size_t k = 0; k < lines.size(); ++k) {
        y += lineH;
        if (draw) {
          // Only the first line of an item gets the dot; its further lines keep the same indent
          // without one.
          if (k == 0) fillCircle(cr, 6, y - size * 0.36, 3, hex(0xFFD166));
          TextStyle t = textStyle(size, hex(0xFFFFFF), Face::Bold);
          drawTextLeft(cr, lines[k], 16, y, t);
        }
      }
    }
    y += size * 0.5;
  }
  return y;
}

// Tries sizes from 24 down in steps of 0.25, with a full layout for each, because the line breaks
// change with the size and the height cannot simply be scaled. The search ends at 18 even if the
// text is still too tall there.
void paintHelpText(cairo_t* cr, const Cell& c) {
  // As large as the page allows, never below a size read easily on a phone.
  double size = 24;
  while (size > 18 && layoutRules(cr, size, c.w - 4, false) > c.h - 6) size -= 0.25;
  // The width must equal the one used in the search, or lines would break elsewhere and the height
  // would no longer hold.
  layoutRules(cr, size, c.w - 4, true);
}

void paintChart(cairo_t* cr, const Cell& c) {
  fillRoundRect(cr, 1, 1, c.w - 2, c.h - 2, 10, hex(0xFFFFFF));
  strokeRoundRect(cr, 1.5, 1.5, c.w - 3, c.h - 3, 9.5, hex(0x8D99AE), 1.5);
  // Discs of 48, 42 and 39 on one centre leave a red ring 6 wide and a white one 3 wide around the
  // inner disc.
  fillCircle(cr, 62, 71, 48, kRed);
  fillCircle(cr, 62, 71, 42, hex(0xFFFFFF));
  fillCircle(cr, 62, 71, 39, kRed);
  TextStyle n = textStyle(36, hex(0xFFFFFF), Face::Round);
  drawText(cr, "18", 62, 66, n);
  TextStyle tiny = textStyle(10, hex(0xFFFFFF));
  tiny.maxWidth = 56;  // inside the red disc at that height
  drawText(cr, "청소년이용불가", 62, 92, tiny);
  const char* rows[3][2] = {{"제명", "Halcyra 3인"}, {"이용등급", "청소년이용불가"}, {"내용정보", "사행성"}};
  for (int i = 0; i < 3; ++i) {
    // Rows start at 22, 60 and 98; each box is 30 high, which leaves 8 between them.
    double y = 22 + i * 38;
    fillRoundRect(cr, 124, y, 70, 30, 6, hex(0x2B2D42));
    TextStyle k = textStyle(13, hex(0xFFFFFF));
    drawText(cr, rows[i][0], 159, y + 15, k);
    TextStyle v = textStyle(14, kInk);
    v.maxWidth = 140;
    drawTextLeft(cr, rows[i][1], 202, y + 20, v);
  }
}

}  // namespace

// Picks the painter by the cell's art and returns false, with nothing drawn, for a kind it does
// not handle. Only seat names, menu icons, swatches, share icons and help pages look at the frame;
// the rest paint the same picture for each frame. The first three index arrays with it, so their
// cells may have at most 3, 8 and 4 frames.
bool paintMenuArt(cairo_t* cr, const Cell& c, int frame) {
  switch (c.art) {
    case Art::PopupButton: paintButton(cr, c); return true;
    case Art::PopupBackground: paintPopupBackground(cr, c); return true;
    case Art::MoneyRowStrip: paintMoneyRow(cr, c); return true;
    case Art::SeatName: paintSeatName(cr, c, frame); return true;
    case Art::GoBakBadge: paintGoBak(cr, c); return true;
    case Art::ResultStamp: paintStamp(cr, c); return true;
    case Art::DetailPanel: paintDetailPanel(cr, c); return true;
    case Art::MenuTitleBar: paintTitleBar(cr, c); return true;
    case Art::MenuRow: paintMenuRow(cr, c); return true;
    case Art::MenuIcon: paintMenuIcon(cr, frame); return true;
    case Art::MenuSeparator: paintSeparator(cr, c); return true;
    case Art::HeaderPlate: paintHeaderPlate(cr, c); return true;
    case Art::CloseButton: paintClose(cr); return true;
    case Art::Checkbox: paintCheckbox(cr); return true;
    case Art::CheckMarker: paintMarker(cr); return true;
    case Art::ColourSwatch: paintSwatch(cr, frame); return true;
    case Art::NewBadge: paintNewBadge(cr, c); return true;
    case Art::TitleLogo: paintLogo(cr, c); return true;
    case Art::TitleAgeBadge: paintAgeBadge(cr); return true;
    case Art::TitleSeatsBadge: paintSeatsBadge(cr, c); return true;
    case Art::ShareIcon: paintShare(cr, frame); return true;
    case Art::HelpText: paintHelpText(cr, c); return true;
    // Frames 0, 1 and 2 have a page each; any other number gives the page of special plays.
    case Art::HelpPage: paintHelpPage(cr, frame); return true;
    case Art::RatingChart: paintChart(cr, c); return true;
    default: return false;
  }
}

}  // namespace assetgen
