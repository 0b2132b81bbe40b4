#pragma once
// Small pictures and sounds the backend tests make for themselves.
#include <filesystem>
#include <string>

#include "platform/engine/DesignSize.h"
#include "platform/gfx/Backend.h"

namespace backend_test {

// A fresh empty folder of its own under the system's temporary directory
// (empty path when none can be made).
std::filesystem::path scratch_dir(const std::string& name);

// A 40 x 20 PNG in four quadrants: top-left red, top-right blue,
// bottom-left green, bottom-right white.
std::string write_quadrant_png(const std::filesystem::path& dir);
// The corners of the whole design surface, bottom-left first, anticlockwise.
inline const plat::Point kDesignScreen[4] = {
    {0, 0}, {plat::kDesignWidth, 0}, {plat::kDesignWidth, plat::kDesignHeight}, {0, plat::kDesignHeight}};
inline const plat::Color kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

// Keeps every shared library loaded now in memory until the process ends
// (a GL driver and the libraries it pulled in, once a GL window exists).
// The driver's own allocations stay reachable from its globals instead of
// turning into leaks the moment it is unloaded at the window's end; the
// leak check stays on for everything, on every thread.
void keep_loaded_libraries();

// A mono 16-bit PCM WAV of a loud square wave.
std::string write_tone_wav(const std::filesystem::path& dir, double seconds);

// The Korean font Debian installs.
inline const std::string kFont = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";

}  // namespace backend_test
