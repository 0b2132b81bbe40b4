/*
 * Writes finished cairo surfaces and a buffer of float samples to disk, each function working
 * alone and returning false on the failures it checks. PNG goes straight through cairo, while JPEG
 * is fed to libjpeg one converted row at a time. MP3 is encoded wholly in memory, because its
 * first frame is rewritten once the stream is complete; an encoding failure therefore returns
 * before the output path is opened.
 */
#include "tools/assetgen/Output.h"

#include <algorithm>
#include <cstdio>

#include <jpeglib.h>
#include <lame/lame.h>

#include <cstdint>
#include <vector>

#include "tools/assetgen/Synth.h"

namespace assetgen {

bool writePng(cairo_surface_t* surface, const std::string& path) {
  cairo_surface_flush(surface);
  return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool writeJpeg(cairo_surface_t* surface, const std::string& path, int quality) {
  // Cairo may hold drawing back, so flush before the pixels are read through the data pointer.
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  // The handler must be in place before the compressor is created, since creation can already
  // report errors.
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = w;
  cinfo.image_height = h;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so they come after it, and before the quality and
  // coding settings they would otherwise reset.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  cinfo.optimize_coding = TRUE;
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(w) * 3);
  // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
  while (cinfo.next_scanline < cinfo.image_height) {
    const uint32_t* src = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(cinfo.next_scanline) * stride);
    for (int x = 0; x < w; ++x) {
      // Each pixel is a native-endian 32-bit word with red above green above blue: 0xFF336699
      // yields 0x33, 0x66, 0x99.
      row[x * 3 + 0] = (src[x] >> 16) & 0xFF;
      row[x * 3 + 1] = (src[x] >> 8) & 0xFF;
      row[x * 3 + 2] = src[x] & 0xFF;
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return std::fclose(f) == 0;
}

bool writeMp3(const std::vector<float>& samples, const std::string& path) {
  lame_global_flags* lame = lame_init();
  if (lame == nullptr) return false;
  lame_set_in_samplerate(lame, kSampleRate);
  lame_set_out_samplerate(lame, kSampleRate);
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_VBR(lame, vbr_default);
  lame_set_VBR_quality(lame, 4);
  lame_set_bWriteVbrTag(lame, 1);
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    return false;
  }
  std::vector<unsigned char> out;
  // LAME's worst-case bound, taken over the whole input, so it covers any single chunk as well as
  // the final flush.
  std::vector<unsigned char> buf(static_cast<size_t>(1.25 * samples.size() + 7200));
  const int chunk = 4096;
  for (size_t i = 0; i < samples.size(); i += chunk) {
    // The last chunk may be short: 10000 samples go in as 4096, 4096 and 1808.
    int n = static_cast<int>(std::min<size_t>(chunk, samples.size() - i));
    int got = lame_encode_buffer_ieee_float(lame, samples.data() + i, nullptr, n, buf.data(),
                                            static_cast<int>(buf.size()));
    if (got < 0) {
      lame_close(lame);
      return false;
    }
    out.insert(out.end(), buf.begin(), buf.begin() + got);
  }
  int got = lame_encode_flush(lame, buf.data(), static_cast<int>(buf.size()));
  if (got > 0) out.insert(out.end(), buf.begin(), buf.begin() + got);
  // The first frame of the stream was reserved for the tag; fill it in now
  // that the encoder knows the totals.
  unsigned char tag[2880];
  // The totals are complete only after the flush, and the encoder must still be open to hand them
  // over.
  size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
  lame_close(lame);
  if (tagSize == 0 || tagSize > out.size()) return false;
  std::copy(tag, tag + tagSize, out.begin());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // Closing comes first in the test so the file is closed even after a short write.
  return std::fclose(f) == 0 && ok;
}

}  // namespace assetgen
