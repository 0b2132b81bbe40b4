// The web page's icon: two card faces fanned on the green felt, square, for
// a phone's home screen. The cards stay inside the middle 80 % circle, so a
// launcher's round or squircle mask never cuts them ("maskable").
#include <cairo.h>

#include <cmath>

#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Output.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/Painters.h"

namespace assetgen {
namespace {

constexpr double kFaceW = 98;
constexpr double kFaceH = 144;
constexpr double kPi = 3.14159265358979323846;

// One face centred at (x, y) of the 512-unit square, turned by `degrees`.
void fannedFace(cairo_t* cr, double x, double y, double degrees, int picture) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, degrees * kPi / 180);
  cairo_scale(cr, 1.45, 1.45);
  cairo_translate(cr, -kFaceW / 2, -kFaceH / 2);
  softShadow(cr, 0, 0, kFaceW, kFaceH, 8, 6, 0.35);
  paintCardFace(cr, picture);
  cairo_restore(cr);
}

}  // namespace

bool writePageIcon(int size, const std::string& path) {
  if (size < 16 || size > 4096) return false;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, size / 512.0, size / 512.0);
  // The felt fills the whole square (a mask may take any part of it).
  setRadialGradient(cr, 256, 236, 380, hex(0x2E8B57), hex(0x0B3D26));
  cairo_rectangle(cr, 0, 0, 512, 512);
  cairo_fill(cr);
  // January's crane and December's rain man: the first and the last kwang.
  fannedFace(cr, 206, 262, -12, 0);
  fannedFace(cr, 306, 262, 12, 44);
  cairo_destroy(cr);
  const bool ok = writePng(s, path);
  cairo_surface_destroy(s);
  return ok;
}

}  // namespace assetgen
