// Small drawing vocabulary on top of cairo shared by every painter: colours,
// rounded shapes, gradients and text in the Korean font.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace assetgen {

struct Rgb {
  double r, g, b, a;
};

constexpr Rgb hex(uint32_t rgb, double a = 1.0) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a};
}
Rgb mix(Rgb a, Rgb b, double t);
Rgb withAlpha(Rgb c, double a);

enum class Face { Regular, Bold, Round };

// Loads the fonts once (FreeType faces from the Debian font package).
bool loadFonts(const std::string& fontDir);
void releaseFonts();

void setColour(cairo_t* cr, Rgb c);
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void fillRoundRect(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c);
void strokeRoundRect(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c, double width);
void fillCircle(cairo_t* cr, double x, double y, double r, Rgb c);
void strokeCircle(cairo_t* cr, double x, double y, double r, Rgb c, double width);
void fillEllipse(cairo_t* cr, double x, double y, double rx, double ry, double angle, Rgb c);
// Vertical gradient from top colour to bottom colour over [y0, y1].
void setVerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom);
void setRadialGradient(cairo_t* cr, double x, double y, double r, Rgb inner, Rgb outer);
// Soft drop shadow of a rounded rectangle (a few stacked translucent rects).
void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, double alpha);
// Regular star or burst polygon centred at (x, y).
void starPath(cairo_t* cr, double x, double y, int points, double outer, double inner, double rotation);

struct TextStyle {
  Face face = Face::Bold;
  double size = 20;
  Rgb fill = hex(0xFFFFFF);
  double outline = 0;  // stroke width of an outline drawn under the fill
  Rgb outlineColour = hex(0x000000);
  double shadow = 0;  // offset of a dark drop shadow
  double maxWidth = 0;  // shrink the size until the text fits (0: no limit)
};

// Adds to the path two sets of diagonal lines, `spacing` apart, crossing a
// square of side `span` from its top edge: line i starts at x = i * spacing,
// for i from `from` up to but not including `to`.
void crossHatchPath(cairo_t* cr, int from, int to, double spacing, double span);

// The usual style: a size, a fill and a face; the rest as above.
inline TextStyle textStyle(double size, Rgb fill, Face face = Face::Bold) {
  TextStyle style;
  style.face = face;
  style.size = size;
  style.fill = fill;
  return style;
}

// Draws UTF-8 text centred on (cx, cy) (the ink box, so caps and Hangul sit
// visually centred). Returns the width drawn.
double drawText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style);
// Left-aligned text with its baseline at y.
double drawTextLeft(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& style);
double textWidth(cairo_t* cr, const std::string& text, Face face, double size);
void setFont(cairo_t* cr, Face face, double size);

// The label of frame i of a '|'-separated list.
std::string frameLabel(const char* labels, int i);

}  // namespace assetgen
