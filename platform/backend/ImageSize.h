#pragma once
// Reads a picture's size from its file header without decoding the pixels,
// for the backend that draws nothing but still has to report sprite sizes.
#include <string>

namespace plat::backend {

struct PixelSize {
  int width = 0, height = 0;
};

// PNG and JPEG headers; false when the file is missing or not one of them
// with a sane size.
bool read_image_size(const std::string& path, PixelSize& out);

}  // namespace plat::backend
