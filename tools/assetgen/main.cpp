// assetgen: draws every picture, synthesises every sound and copies the font
// of the game into an asset folder.
//
//   assetgen --out DIR [--only FILE ...]   write the asset folder (or some files)
//   assetgen --contact-sheet OUT.png       every sheet with its cells outlined
//   assetgen --card-strip OUT.png          the card faces at the game's scales
//   assetgen --page-icon SIZE OUT.png      the web page's icon, SIZE pixels square
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/assetgen/CellTable.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Paint.h"

#ifndef ASSETGEN_FONT_DIR
#define ASSETGEN_FONT_DIR "/usr/share/fonts/truetype/nanum"
#endif

namespace {

struct Options {
  std::string out, contactSheet, cardStrip, pageIcon, fontDir = ASSETGEN_FONT_DIR;
  std::vector<std::string> only;
  int pageIconSize = 0;
};

bool wanted(const Options& o, const char* file) {
  if (o.only.empty()) return true;
  for (const std::string& f : o.only)
    if (f == file) return true;
  return false;
}

int usage() {
  std::fprintf(stderr,
               "usage: assetgen --out DIR [--only FILE ...] [--font-dir DIR]\n"
               "       assetgen --contact-sheet OUT.png | --card-strip OUT.png | --page-icon SIZE OUT.png\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool hasValue = i + 1 < argc;
    if (a == "--out" && hasValue) o.out = argv[++i];
    else if (a == "--only" && hasValue) o.only.push_back(argv[++i]);
    else if (a == "--font-dir" && hasValue) o.fontDir = argv[++i];
    else if (a == "--contact-sheet" && hasValue) o.contactSheet = argv[++i];
    else if (a == "--card-strip" && hasValue) o.cardStrip = argv[++i];
    else if (a == "--page-icon" && i + 2 < argc) {
      char* end = nullptr;
      const long size = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || size < 16 || size > 4096) return usage();
      o.pageIconSize = static_cast<int>(size);
      o.pageIcon = argv[++i];
    } else return usage();
  }
  if (o.out.empty() && o.contactSheet.empty() && o.cardStrip.empty() && o.pageIcon.empty()) return usage();
  if (!assetgen::loadFonts(o.fontDir)) {
    std::fprintf(stderr, "assetgen: cannot load the fonts from %s\n", o.fontDir.c_str());
    return 1;
  }
  int failures = 0;
  auto report = [&](bool ok, const std::string& what) {
    if (!ok) {
      std::fprintf(stderr, "assetgen: failed to write %s\n", what.c_str());
      ++failures;
    }
  };
  if (!o.out.empty()) {
    for (const assetgen::Sheet& s : assetgen::kSheets)
      if (wanted(o, s.file)) report(assetgen::writeSheet(s, o.out), s.file);
    for (const assetgen::Sound& s : assetgen::kSounds)
      if (wanted(o, s.file())) report(assetgen::writeSound(s, o.out), s.file());
    if (wanted(o, "font.ttf")) report(assetgen::copyFont(o.fontDir + "/NanumGothic.ttf", o.out), "font.ttf");
  }
  if (!o.contactSheet.empty()) report(assetgen::writeContactSheet(o.contactSheet), o.contactSheet);
  if (!o.cardStrip.empty()) report(assetgen::writeCardStrip(o.cardStrip), o.cardStrip);
  if (!o.pageIcon.empty()) report(assetgen::writePageIcon(o.pageIconSize, o.pageIcon), o.pageIcon);
  assetgen::releaseFonts();
  return failures == 0 ? 0 : 1;
}
