// Encoders of the generated files: PNG (cairo), JPEG (libjpeg), MP3 (LAME).
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {

bool writePng(cairo_surface_t* surface, const std::string& path);
// The surface must be opaque (alpha is dropped).
bool writeJpeg(cairo_surface_t* surface, const std::string& path, int quality);
// Mono samples in -1..1 at kSampleRate, with a LAME tag so decoders drop the
// encoder delay and padding.
bool writeMp3(const std::vector<float>& samples, const std::string& path);

}  // namespace assetgen
