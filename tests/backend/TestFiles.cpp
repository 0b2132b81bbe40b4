#include "tests/backend/TestFiles.h"

#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace backend_test {

// Made with mkdtemp: CTest runs every test case as its own process, several
// at once, and a name from the clock (which starts at 0 in each process) or
// from the case name would be shared, so that one case's clean-up deleted
// the files another was still reading.
std::filesystem::path scratch_dir(const std::string& name) {
  std::string pattern = (std::filesystem::temp_directory_path() / ("ambrell_backend_" + name + "_XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

void keep_loaded_libraries() {
  // Names first, opened after the walk: the walk holds the loader's lock.
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && info->dlpi_name[0]) static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
      },
      &names);
  // Never closed: one more reference each, and marked never to be unloaded.
  for (const std::string& name : names) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

std::string write_quadrant_png(const std::filesystem::path& dir) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA8888);
  const auto fill = [&](int x, int y, plat::Color c) {
    SDL_Rect r{x, y, 20, 10};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255));
  };
  fill(0, 0, kRed);
  fill(20, 0, kBlue);
  fill(0, 10, kGreen);
  fill(20, 10, kWhite);
  const std::string path = (dir / "quadrants.png").string();
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return path;
}

std::string write_tone_wav(const std::filesystem::path& dir, double seconds) {
  const uint32_t rate = 44100, frames = uint32_t(seconds * rate);
  std::vector<int16_t> samples(frames);
  for (uint32_t i = 0; i < frames; ++i) samples[i] = (i / 50) % 2 ? 12000 : -12000;
  const uint32_t data_bytes = frames * 2;
  const std::string path = (dir / "tone.wav").string();
  std::ofstream out(path, std::ios::binary);
  const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + data_bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(data_bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), data_bytes);
  return path;
}

}  // namespace backend_test
