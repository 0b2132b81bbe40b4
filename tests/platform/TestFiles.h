#pragma once
// Small picture and sound files made byte by byte, whole or damaged, for the
// tests that run the engine on the real decoders.
#include <cstdint>
#include <string>

namespace plat::fake {

// A w x h RGB PNG, every pixel `rgb` (0xRRGGBB), with its image data in a
// stored (uncompressed) deflate stream.
std::string png_file(int w, int h, uint32_t rgb);
// The same header, then an image-data chunk of junk with a correct checksum:
// the picture only fails once the decoder inflates it.
std::string png_with_junk_data(int w, int h);
// A mono 16-bit WAV of a square wave.
std::string wav_file(double seconds);

// Writes `bytes` to `path`; false when it cannot.
bool write_file(const std::string& path, const std::string& bytes);

}  // namespace plat::fake
