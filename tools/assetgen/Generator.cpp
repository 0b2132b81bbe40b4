/*
 * Turns the tables of sheets, cells and sounds into asset files and draws two pictures for looking
 * the result over. renderSheet is the common core: it makes a surface and runs paintSheetInto over
 * it, and writeSheet, writeContactSheet and writeCardStrip each use such a surface and then
 * destroy it. The asset writers build a path under the output folder, create its parent folder
 * first and return false when a step fails. Nothing is kept between calls, so the writers can run
 * in any order.
 */
#include "tools/assetgen/Generator.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tools/assetgen/Output.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/Painters.h"
#include "tools/assetgen/Synth.h"

namespace assetgen {
namespace fs = std::filesystem;

namespace {

// The error code is tested and not the return value, because create_directories also returns false
// when the folder already exists.
bool ensureFolder(const std::string& path) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  return !ec;
}

// Paints a sheet scaled into a context at its current origin.
void paintSheetInto(cairo_t* cr, const Sheet& sheet) {
  // Cells are matched to the sheet by file name alone and painted in table order, so where two
  // overlap the later one lies on top.
  for (const Cell& c : kCells) {
    if (!sameName(c.file, sheet.file)) continue;
    for (int i = 0; i < c.count; ++i) {
      // A clip can only shrink until it is restored; without the save and restore, the second
      // frame would be cut by the first one's box and shifted from its origin.
      cairo_save(cr);
      cairo_translate(cr, frameX(c, i), frameY(c, i));
      cairo_rectangle(cr, 0, 0, c.w, c.h);
      cairo_clip(cr);
      paintFrame(cr, c, i);
      cairo_restore(cr);
    }
  }
}

void checkerboard(cairo_t* cr, double w, double h) {
  setColour(cr, hex(0x9AA0A6));
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  setColour(cr, hex(0xB8BDC2));
  // Odd rows start one square in: row 0 has squares at 0, 24, 48 and row 1 at 12, 36, 60. They
  // gather in one path that is filled once.
  for (int y = 0; y * 12 < h; ++y)
    for (int x = (y % 2); x * 12 < w; x += 2) cairo_rectangle(cr, x * 12, y * 12, 12, 12);
  cairo_fill(cr);
}

// The description of a cell up to its first comma or parenthesis.
std::string shortName(const char* shows) {
  std::string s = shows;
  // A colon ends the name too. "Crane (left)" is cut to "Crane " and the loop below then drops the
  // space.
  size_t cut = s.find_first_of(",(:");
  if (cut != std::string::npos) s.resize(cut);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

cairo_surface_t* renderSheet(const Sheet& sheet) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheet.width, sheet.height);
  cairo_t* cr = cairo_create(s);
  // A new ARGB surface is fully transparent and JPEG has no alpha, so these sheets get an opaque
  // black ground first.
  if (sheet.jpeg) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
  }
  paintSheetInto(cr, sheet);
  cairo_destroy(cr);
  return s;
}

bool writeSheet(const Sheet& sheet, const std::string& outDir) {
  // Nothing is put between folder and file, so a folder that isn't empty must end in its own
  // slash.
  std::string path = outDir + "/" + sheet.folder + sheet.file;
  if (!ensureFolder(path)) return false;
  cairo_surface_t* s = renderSheet(sheet);
  // The result is kept until the surface has been destroyed, so a failed write releases it too.
  bool ok = sheet.jpeg ? writeJpeg(s, path, 88) : writePng(s, path);
  cairo_surface_destroy(s);
  return ok;
}

bool writeSound(const Sound& sound, const std::string& outDir) {
  std::string path = outDir + "/" + kSoundFolder + sound.file();
  if (!ensureFolder(path)) return false;
  return writeMp3(makeSound(sound.id), path);
}

bool copyFont(const std::string& fontFile, const std::string& outDir) {
  std::string path = outDir + "/" + kFontFile;
  if (!ensureFolder(path)) return false;
  std::error_code ec;
  // Without overwrite_existing, a second run into the same folder would fail on the font already
  // there.
  fs::copy_file(fontFile, path, fs::copy_options::overwrite_existing, ec);
  return !ec;
}

// Works in two passes: the first places every sheet, since the page height is known only
// afterwards, and the second draws them.
bool writeContactSheet(const std::string& path) {
  // Shelf layout: each sheet in a box of at most kBox x kBox, scaled down to
  // fit, with its name above it.
  const double kBox = 560, kPageW = 1800, kGap = 24, kTitle = 26;
  struct Place {
    const Sheet* sheet;
    double x, y, scale;
  };
  std::vector<Place> places;
  double x = kGap, y = kGap, shelf = 0;
  for (const Sheet& sh : kSheets) {
    // The 1.0 keeps small sheets from being enlarged. A sheet of 1120 x 280 gives min(1, 0.5, 2) =
    // 0.5 and so takes 560 x 140.
    double scale = std::min({1.0, kBox / sh.width, kBox / sh.height});
    double w = sh.width * scale, h = sh.height * scale + kTitle;
    {
      // Measuring text needs a context, but the page does not exist yet; a one-pixel surface is
      // enough.
      cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
      cairo_t* pc = cairo_create(probe);
      std::string title = std::string(sh.file) + "  " + std::to_string(sh.width) + "x" + std::to_string(sh.height);
      w = std::max(w, textWidth(pc, title, Face::Bold, 15) + 8);  // the name must not run into the next sheet
      cairo_destroy(pc);
      cairo_surface_destroy(probe);
    }
    // Boxes 560 wide start at 24, 608 and 1192; a fourth would start at 1776, so it opens a new
    // shelf below the tallest box of this one.
    if (x + w > kPageW - kGap) {
      x = kGap;
      y += shelf + kGap;
      shelf = 0;
    }
    places.push_back({&sh, x, y, scale});
    x += w + kGap;
    shelf = std::max(shelf, h);
  }
  // The last shelf was never added to y, so its height is added here.
  double pageH = y + shelf + kGap;
  cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(kPageW), static_cast<int>(pageH));
  cairo_t* cr = cairo_create(page);
  setColour(cr, hex(0x202428));
  cairo_paint(cr);
  for (const Place& p : places) {
    const Sheet& sh = *p.sheet;
    TextStyle t = textStyle(15, hex(0xFFFFFF));
    std::string title = std::string(sh.file) + "  " + std::to_string(sh.width) + "x" + std::to_string(sh.height);
    drawTextLeft(cr, title, p.x, p.y + 16, t);
    cairo_save(cr);
    cairo_translate(cr, p.x, p.y + kTitle);
    // From here one unit is one sheet pixel, so cell positions from the table can be used as they
    // are.
    cairo_scale(cr, p.scale, p.scale);
    checkerboard(cr, sh.width, sh.height);
    cairo_surface_t* s = renderSheet(sh);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(s);
    for (const Cell& c : kCells) {
      if (!sameName(c.file, sh.file)) continue;
      for (int i = 0; i < c.count; ++i) {
        cairo_rectangle(cr, frameX(c, i) + 0.5, frameY(c, i) + 0.5, c.w - 1, c.h - 1);
        setColour(cr, hex(0xFF00D4, 0.9));
        // Dividing by the scale keeps outlines and labels the same size on the page: at scale 0.5
        // the line is 2 units wide, which is 1 page pixel.
        cairo_set_line_width(cr, 1 / p.scale);
        cairo_stroke(cr);
        TextStyle l = textStyle(10 / p.scale, hex(0xFF00D4));
        l.outline = 1.5 / p.scale;
        l.outlineColour = hex(0xFFFFFF);
        // Frames of a grid are numbered; a single cell carries the head of
        // its description, shrunk to the cell's width.
        std::string tag = c.count > 1 ? std::to_string(c.art == Art::BonusFace ? kFirstBonusPicture + i : i) : shortName(c.shows);
        l.maxWidth = c.count > 1 ? 0 : c.w - 4 / p.scale;
        drawTextLeft(cr, tag, frameX(c, i) + 2 / p.scale, frameY(c, i) + 11 / p.scale, l);
      }
    }
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  bool ok = writePng(page, path);
  cairo_surface_destroy(page);
  return ok;
}

bool writeCardStrip(const std::string& path) {
  const double scales[3] = {0.78, 0.6, 0.44};
  const int perRow = 17;
  const double margin = 16;
  // The width follows the largest scale: 17 steps of 82.44 plus both margins make 1433.48.
  double pageW = margin * 2 + perRow * (98 * 0.78 + 6);
  double pageH = margin;
  // Three rows of 17 hold the 51 faces; the 30 is the 22 for the caption and the 8 after the
  // block, as added to y below.
  for (double s : scales) pageH += 3 * (144 * s + 8) + 30;
  pageH += 144 * 0.78 + 40;
  cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(pageW), static_cast<int>(pageH));
  cairo_t* cr = cairo_create(page);
  setRadialGradient(cr, pageW / 2, pageH / 2, pageH, hex(0x2E8B57), hex(0x0B3D26));
  cairo_paint(cr);
  cairo_surface_t* sheet = renderSheet(*findSheet("game_card.png"));
  auto drawCell = [&](double x, double y, double s, int cx, int cy, int cw, int ch) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_rectangle(cr, 0, 0, cw, ch);
    cairo_clip(cr);
    // The negative offset brings the cell's corner to the origin, and the clip keeps its
    // neighbours on the sheet out.
    cairo_set_source_surface(cr, sheet, -cx, -cy);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
  };
  double y = margin;
  for (double s : scales) {
    TextStyle t = textStyle(14, hex(0xFFFFFF));
    drawTextLeft(cr, "scale " + std::to_string(s).substr(0, 4), margin, y + 14, t);
    y += 22;
    for (int p = 0; p < kCardPictures; ++p) {
      // Ordinary faces lie eight to a row, so picture 13 is at (490, 144); the bonus faces run
      // down the ninth column, at 784.
      int cx = p < kFirstBonusPicture ? 98 * (p % 8) : 784;
      int cy = p < kFirstBonusPicture ? 144 * (p / 8) : 144 * (p - kFirstBonusPicture);
      double x = margin + (p % perRow) * (98 * 0.78 + 6);
      drawCell(x, y + (p / perRow) * (144 * s + 8), s, cx, cy, 98, 144);
    }
    y += 3 * (144 * s + 8) + 8;
  }
  // Back, dummy and the overlays on a face at hand scale.
  const int extras[][4] = {{784, 720, 98, 144}, {784, 432, 98, 144}, {882, 0, 98, 144}};
  double x = margin;
  for (const auto& e : extras) {
    drawCell(x, y, 0.78, e[0], e[1], e[2], e[3]);
    x += 98 * 0.78 + 10;
  }
  const int overlays[][2] = {{784, 576}, {882, 432}};
  for (const auto& o : overlays) {
    // The face must go first, as the overlay is drawn on top of it.
    drawCell(x, y, 0.78, 98 * 4, 0, 98, 144);
    drawCell(x, y, 0.78, o[0], o[1], 98, 144);
    x += 98 * 0.78 + 10;
  }
  // Corner marks and arrows over a face.
  drawCell(x, y, 0.78, 98 * 3, 144, 98, 144);
  // The mark is shrunk once against the card and once with it, so its 50 units become 30.42
  // pixels.
  drawCell(x, y, 0.78 * 0.78, 882, 144, 50, 72);
  drawCell(x + (99 - 50 * 0.78) * 0.78, y + (145 - 72 * 0.78) * 0.78, 0.78 * 0.78, 882, 216, 50, 72);
  x += 98 * 0.78 + 10;
  for (int k = 0; k < 2; ++k) {
    drawCell(x, y, 0.78, 98 * (5 + k), 288, 98, 144);
    // The bracket comes to -12, so the arrow starts 9.36 pixels above the card's top edge.
    drawCell(x, y + (144 - 120 - 36) * 0.78, 0.78, 882, 290 + 72 * k, 98, 72);
    x += 98 * 0.78 + 10;
  }
  cairo_surface_destroy(sheet);
  cairo_destroy(cr);
  bool ok = writePng(page, path);
  cairo_surface_destroy(page);
  return ok;
}

}  // namespace assetgen
