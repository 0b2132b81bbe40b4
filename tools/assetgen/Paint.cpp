/*
 * Draws shapes, gradients and text on a cairo context supplied by the caller. Path functions only
 * add to the current path; fill and stroke functions also set the source colour and consume the
 * path, leaving colour and line width changed on the context. Text relies on the font faces kept
 * in this file's arrays, so loadFonts must succeed before text is measured or drawn, and
 * releaseFonts belongs after the last use. Drawing text first settles a size that fits, then
 * measures the advance, and finally paints shadow, outline and fill in that order.
 */
#include "tools/assetgen/Paint.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <numbers>

#include "tools/assetgen/CellTable.h"

namespace assetgen {
namespace {

FT_Library gLibrary = nullptr;
FT_Face gFt[3] = {nullptr, nullptr, nullptr};
// Indexed by the numeric value of Face, so the file list in loadFonts must keep the same order as
// the enum.
cairo_font_face_t* gFaces[3] = {nullptr, nullptr, nullptr};

}  // namespace

// Blends every channel, alpha included, in a straight line: 0.2 and 0.6 at t = 0.25 give 0.3. t is
// not clamped, so values outside 0..1 run past the end colours.
Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgb withAlpha(Rgb c, double a) { return {c.r, c.g, c.b, a}; }

// On failure the faces opened so far stay in the arrays; releaseFonts can clear such a partial
// load because it skips null entries.
bool loadFonts(const std::string& fontDir) {
  if (FT_Init_FreeType(&gLibrary) != 0) return false;
  const char* files[3] = {"NanumGothic.ttf", "NanumGothicBold.ttf", "NanumSquareRoundB.ttf"};
  for (int i = 0; i < 3; ++i) {
    std::string path = fontDir + "/" + files[i];
    if (FT_New_Face(gLibrary, path.c_str(), 0, &gFt[i]) != 0) {
      // The rounded face is a nicety; fall back to the bold one.
      if (i == 2 && gFt[1] != nullptr) {
        // The extra reference gives slot 2 its own count, so releaseFonts can destroy every slot
        // alike.
        gFaces[2] = cairo_font_face_reference(gFaces[1]);
        continue;
      }
      return false;
    }
    // The cairo face only borrows the FreeType face, which is why gFt keeps it open.
    gFaces[i] = cairo_ft_font_face_create_for_ft_face(gFt[i], 0);
  }
  return true;
}

// Goes from user to owner: cairo faces, FreeType faces, then the library, whose shutdown would
// also free any face still open. Resetting to null makes a repeated call do nothing.
void releaseFonts() {
  for (auto& f : gFaces)
    if (f != nullptr) cairo_font_face_destroy(f), f = nullptr;
  for (auto& f : gFt)
    if (f != nullptr) FT_Done_Face(f), f = nullptr;
  if (gLibrary != nullptr) FT_Done_FreeType(gLibrary), gLibrary = nullptr;
}

void setColour(cairo_t* cr, Rgb c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Caps the radius at half the shorter side so the corner arcs cannot overlap: a 40 x 10 box with
  // r = 8 gets 5 and becomes a pill.
  r = std::fmin(r, std::fmin(w, h) / 2);
  const double pi = std::numbers::pi;
  // Starts afresh so no line is drawn from an earlier current point. The four arcs then run
  // clockwise from the top right, and cairo joins them with the straight sides.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
  cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

void fillRoundRect(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c) {
  roundRectPath(cr, x, y, w, h, r);
  setColour(cr, c);
  cairo_fill(cr);
}

// The stroke is centred on the edge, so half of width falls outside the given rectangle.
void strokeRoundRect(cairo_t* cr, double x, double y, double w, double h, double r, Rgb c, double width) {
  roundRectPath(cr, x, y, w, h, r);
  setColour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void fillCircle(cairo_t* cr, double x, double y, double r, Rgb c) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
  setColour(cr, c);
  cairo_fill(cr);
}

void strokeCircle(cairo_t* cr, double x, double y, double r, Rgb c, double width) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
  setColour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void fillEllipse(cairo_t* cr, double x, double y, double rx, double ry, double angle, Rgb c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  // Turns the unit circle into the ellipse. Both radii must be nonzero, as a zero scale puts the
  // context into an error state.
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  // Restoring undoes the transform but keeps the path, which is not part of the saved state.
  cairo_restore(cr);
  setColour(cr, c);
  cairo_fill(cr);
}

void setVerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
  // Both ends share x = 0, so colour varies with y alone; beyond y0 and y1 the end colours
  // continue.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern, so only the local one is dropped here.
  cairo_pattern_destroy(p);
}

void setRadialGradient(cairo_t* cr, double x, double y, double r, Rgb inner, Rgb outer) {
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, double alpha) {
  const int steps = 6;
  for (int i = steps; i >= 1; --i) {
    // With spread = 12 the layers grow by 12, 10, down to 2, all shifted down by 4. Their overlap
    // is darkest in the middle: alpha = 0.6 gives six layers of 0.1, adding up to about 0.47.
    double g = spread * i / steps;
    fillRoundRect(cr, x - g / 2, y - g / 2 + spread / 3, w + g, h + g, r + g / 2, hex(0x000000, alpha / steps));
  }
}

void starPath(cairo_t* cr, double x, double y, int points, double outer, double inner, double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Subtracting a quarter turn puts the first outer point at the top. Five points make ten
    // vertices 36 degrees apart, alternating between the two radii.
    double a = rotation + i * std::numbers::pi / points - std::numbers::pi / 2;
    double r = (i % 2 == 0) ? outer : inner;
    double px = x + r * std::cos(a);
    double py = y + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, px, py);
    else
      cairo_line_to(cr, px, py);
  }
  cairo_close_path(cr);
}

void setFont(cairo_t* cr, Face face, double size) {
  cairo_set_font_face(cr, gFaces[static_cast<int>(face)]);
  cairo_set_font_size(cr, size);
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  // Without hinting, text widths scale in proportion to the size, which fittedSize relies on to
  // fit in one step.
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}

// Leaves the given face and size set on the context, so callers that draw at another size must set
// the font again.
double textWidth(cairo_t* cr, const std::string& text, Face face, double size) {
  setFont(cr, face, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.x_advance;
}

namespace {

// Uses the font already set on the context and not s.size, so text that was shrunk keeps its full
// outline width and shadow offset.
void paintGlyphs(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& s) {
  if (s.shadow > 0) {
    cairo_move_to(cr, x + s.shadow * 0.6, y + s.shadow);
    cairo_text_path(cr, text.c_str());
    // The shadow is widened like the text itself, so it matches the outlined shape.
    if (s.outline > 0) {
      cairo_set_line_width(cr, s.outline * 2);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      setColour(cr, hex(0x000000, 0.35));
      cairo_stroke_preserve(cr);
    }
    setColour(cr, hex(0x000000, 0.35));
    cairo_fill(cr);
  }
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  if (s.outline > 0) {
    // Half of a stroke lies inside the glyph and is covered by the fill, so the width is doubled:
    // outline = 2 strokes 4 and shows 2.
    cairo_set_line_width(cr, s.outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, s.outlineColour);
    // Keeps the path for the fill that follows.
    cairo_stroke_preserve(cr);
  }
  setColour(cr, s.fill);
  cairo_fill(cr);
}

double fittedSize(cairo_t* cr, const std::string& text, const TextStyle& s) {
  double size = s.size;
  if (s.maxWidth > 0) {
    double w = textWidth(cr, text, s.face, size);
    // Only ever shrinks: size 20 measuring 125 against a limit of 100 becomes 16. Empty text has
    // no width and skips the division.
    if (w > s.maxWidth) size *= s.maxWidth / w;
  }
  return size;
}

}  // namespace

double drawText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style) {
  double size = fittedSize(cr, text, style);
  // Needed even when nothing shrank, because fittedSize measures only when there is a width limit.
  setFont(cr, style.face, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // Centre horizontally on the advance, vertically on a fixed Hangul box so
  // that labels of one row share a baseline.
  double x = cx - e.x_advance / 2;
  // y grows downwards, so the baseline lands below cy: by 18 at size 50.
  double y = cy + size * 0.36;
  paintGlyphs(cr, text, x, y, style);
  return e.x_advance;
}

double drawTextLeft(cairo_t* cr, const std::string& text, double x, double y, const TextStyle& style) {
  double size = fittedSize(cr, text, style);
  setFont(cr, style.face, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  paintGlyphs(cr, text, x, y, style);
  return e.x_advance;
}

std::string frameLabel(const char* labels, int i) { return std::string(frameLabelOf(labels, i)); }

void crossHatchPath(cairo_t* cr, int from, int to, double spacing, double span) {
  for (int i = from; i < to; ++i) {
    // With spacing 10 and span 40, i = 1 gives (10, 0) to (50, 40) and (10, 40) to (50, 0). Lines
    // lean right by span, so covering the left edge takes a negative from, and the parts outside
    // the square are not cut off here.
    cairo_move_to(cr, i * spacing, 0);
    cairo_line_to(cr, i * spacing + span, span);
    cairo_move_to(cr, i * spacing, span);
    cairo_line_to(cr, i * spacing + span, 0);
  }
}

}  // namespace assetgen
