// Checks the generated asset folder against the generator's cell table:
// every picture and sound the game names is there and decodes, every sheet
// covers its cells with something drawn in each, the sounds are short,
// normalised, faded and distinct, and the generator is deterministic.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "rules/CGameCard.h"
#include "tools/assetgen/CellTable.h"

namespace {

using assetgen::Cell;
using assetgen::kCells;
using assetgen::kSheets;
using assetgen::kSounds;
using assetgen::Sheet;

const std::string kAssets = AMBRELL_ASSET_DIR;

std::string sheetPath(const Sheet& s) { return kAssets + "/" + s.folder + s.file; }
std::string soundPath(const char* file) { return kAssets + "/" + kSoundFolder + file; }

std::vector<char> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A decoded picture as 32-bit RGBA.
struct Picture {
  SDL_Surface* surface = nullptr;
  explicit Picture(const std::string& path) {
    if (SDL_Surface* raw = IMG_Load(path.c_str())) {
      surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Picture() { SDL_FreeSurface(surface); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  const uint8_t* pixel(int x, int y) const {
    return static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
  }
};

// Share of the frame's pixels that show something: opaque enough on a PNG,
// different from the frame's first pixel on an opaque JPEG.
double inkShare(const Picture& p, int x0, int y0, int w, int h, bool opaque) {
  const uint8_t* ref = p.pixel(x0, y0);
  long ink = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const uint8_t* px = p.pixel(x, y);
      bool shows = opaque ? (std::abs(px[0] - ref[0]) + std::abs(px[1] - ref[1]) + std::abs(px[2] - ref[2]) > 12)
                          : px[3] > 24;
      ink += shows ? 1 : 0;
    }
  return double(ink) / (double(w) * h);
}

TEST(AssetSheets, EverySheetDecodesAtItsSizeAndEveryCellShowsSomething) {
  for (const Sheet& sheet : kSheets) {
    SCOPED_TRACE(sheet.file);
    Picture pic(sheetPath(sheet));
    ASSERT_NE(pic.surface, nullptr) << IMG_GetError();
    EXPECT_EQ(pic.surface->w, sheet.width);
    EXPECT_EQ(pic.surface->h, sheet.height);
    int cells = 0;
    for (const Cell& c : kCells) {
      if (!assetgen::sameName(c.file, sheet.file)) continue;
      for (int i = 0; i < c.count; ++i, ++cells) {
        SCOPED_TRACE(std::string(c.shows) + " frame " + std::to_string(i));
        int x = assetgen::frameX(c, i), y = assetgen::frameY(c, i);
        ASSERT_LE(x + c.w, pic.surface->w);
        ASSERT_LE(y + c.h, pic.surface->h);
        EXPECT_GT(inkShare(pic, x, y, c.w, c.h, sheet.jpeg), 0.03) << "cell is (nearly) empty";
      }
    }
    EXPECT_GT(cells, 0) << "no cell is cut from this sheet";
  }
}

TEST(AssetSheets, RowsSharedByTheArrowAndTheShakeMarkStayEmpty) {
  Picture pic(sheetPath(*assetgen::findSheet("game_card.png")));
  ASSERT_NE(pic.surface, nullptr);
  for (int y = assetgen::kSharedRowsTop; y < assetgen::kSharedRowsBottom; ++y)
    for (int x = 882; x < 980; ++x) ASSERT_EQ(pic.pixel(x, y)[3], 0) << x << "," << y;
}

TEST(AssetSheets, MultiFrameAnimationsChangeFromFrameToFrame) {
  for (const Cell& c : kCells) {
    if (c.count < 2 || std::string(c.file).find("game_eff_") != 0) continue;
    SCOPED_TRACE(c.shows);
    Picture pic(kAssets + "/pzImage/effect/" + c.file);
    ASSERT_NE(pic.surface, nullptr);
    for (int i = 1; i < c.count; ++i) {
      long diff = 0;
      for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
          const uint8_t* a = pic.pixel(assetgen::frameX(c, i - 1) + x, assetgen::frameY(c, i - 1) + y);
          const uint8_t* b = pic.pixel(assetgen::frameX(c, i) + x, assetgen::frameY(c, i) + y);
          diff += (std::abs(a[3] - b[3]) > 16 || std::abs(a[0] - b[0]) > 16) ? 1 : 0;
        }
      EXPECT_GT(diff, c.w * c.h / 100) << "frame " << i << " repeats frame " << i - 1;
    }
  }
}

// The bonus faces' labels are typed in the cell table; they must say the pi
// value the card catalogue gives each bonus card.
TEST(AssetSheets, BonusFacesSayTheirCataloguePiValue) {
  for (const Cell& c : kCells) {
    if (c.art != assetgen::Art::BonusFace) continue;
    for (int i = 0; i < c.count; ++i) {
      int value = kCardCatalogue[kFirstBonusPicture + i][1];
      EXPECT_EQ(assetgen::frameLabelOf(c.label, i), value == 3 ? "쓰리피" : "쌍피") << "bonus picture " << kFirstBonusPicture + i;
    }
  }
}

// The detail panel's class captions (black, 14 high, left edge at x 16,
// centred at these panel heights, y upward) must stand on one plain light
// ground: a caption over the dark title band or over a lane's edge is cut or
// crowded.
TEST(AssetSheets, DetailPanelCaptionsStandOnPlainLightGround) {
  Picture pic(sheetPath(*assetgen::findSheet("m_pop_back.png")));
  ASSERT_NE(pic.surface, nullptr);
  const int height = pic.surface->h;
  for (int centre : {410, 324, 238, 152}) {
    SCOPED_TRACE("caption at " + std::to_string(centre));
    const uint8_t* ground = pic.pixel(24, height - centre);
    EXPECT_GT(std::min({ground[0], ground[1], ground[2]}), 200) << "the ground is not light";
    int off = 0;
    for (int y = height - centre - 7; y <= height - centre + 7; ++y)
      for (int x = 16; x < 34; ++x) {
        const uint8_t* px = pic.pixel(x, y);
        bool same = std::abs(px[0] - ground[0]) <= 2 && std::abs(px[1] - ground[1]) <= 2 &&
                    std::abs(px[2] - ground[2]) <= 2;
        off += same ? 0 : 1;
      }
    EXPECT_EQ(off, 0) << "pixels under the caption differ from its ground";
  }
}

// The table background's ring frames the floor: its upper and lower edges
// lie in the gaps between the opponents' panels and the floor's top cards
// (178..205 from the top) and between the floor's bottom cards and the
// human's panel (588..628), never across a card row or a panel.
TEST(AssetSheets, TableBackgroundRingFramesTheFloor) {
  for (const char* file : {"bg_0.jpg", "bg_1.jpg", "bg_2.jpg", "bg_3.jpg"}) {
    SCOPED_TRACE(file);
    Picture pic(sheetPath(*assetgen::findSheet(file)));
    ASSERT_NE(pic.surface, nullptr);
    auto grey = [&](int x, int y) {
      const uint8_t* px = pic.pixel(x, y);
      return (px[0] + px[1] + px[2]) / 3;
    };
    // A ring row stands out from the rows 3 above and below all along the
    // ring's straight part; averaged over 35 columns, the diagonal weave and
    // the night sky's stars (each in a few columns only) fade out.
    auto ringRow = [&](int y) {
      int lift = 0;
      for (int x = 100; x < 450; x += 10) lift += grey(x, y) - std::max(grey(x, y - 3), grey(x, y + 3));
      return lift > 35 * 6;
    };
    int upper = 0, lower = 0, elsewhere = 0;
    for (int y = 3; y < pic.surface->h - 3; ++y) {
      if (!ringRow(y)) continue;
      if (y >= 178 && y <= 205) ++upper;
      else if (y >= 588 && y <= 628) ++lower;
      else ++elsewhere;
    }
    EXPECT_GT(upper, 0) << "no ring edge above the floor";
    EXPECT_GT(lower, 0) << "no ring edge below the floor";
    EXPECT_EQ(elsewhere, 0) << "a ring edge crosses the cards or a panel";
  }
}

TEST(AssetNames, EveryFileTheGameNamesIsGenerated) {
  // The pictures as the game's screens name them; the sounds of the sound table.
  const char* pictures[] = {
      "pzImage/game/game_card.png", "pzImage/game/game_object.png", "pzImage/game/mark_game.png",
      "pzImage/game/num_box.png", "pzImage/game/bg_0.jpg", "pzImage/game/bg_1.jpg", "pzImage/game/bg_2.jpg",
      "pzImage/game/bg_3.jpg", "pzImage/menu/pop_btn.png", "pzImage/menu/b_pop_back.png",
      "pzImage/menu/pop_object.png", "pzImage/menu/mark_result.png", "pzImage/menu/m_pop_back.png",
      "pzImage/menu/menu_object.png", "pzImage/menu/title_object.png", "pzImage/menu/help_text.png",
      "pzImage/menu/help_pages.png", "pzImage/menu/guide_object.png", "pzImage/menu/chart.png", "pzImage/effect/game_eff_alert.png", "pzImage/effect/game_eff_hit.png",
      "pzImage/effect/game_eff_hit_ani.png", "pzImage/effect/game_eff_empty.png",
      "pzImage/effect/game_eff_steal.png", "pzImage/effect/game_eff_jjok.png", "pzImage/effect/game_eff_bbuk.png",
      "pzImage/effect/game_eff_bomb.png", "pzImage/effect/game_eff_ssakss.png",
      "pzImage/effect/game_eff_godori.png", "pzImage/effect/game_eff_dan.png",
      "pzImage/effect/game_eff_bisang.png", "pzImage/effect/game_eff_go.png", "pzImage/effect/game_eff_kwang.png",
      "pzImage/effect/game_eff_text.png"};
  for (const char* p : pictures) EXPECT_TRUE(std::filesystem::is_regular_file(kAssets + "/" + p)) << p;
  ASSERT_EQ(std::size(kSounds), static_cast<std::size_t>(kSoundCount));
  for (int id = 0; id < kSoundCount; ++id) {
    EXPECT_EQ(kSounds[id].id, id);
    EXPECT_TRUE(std::filesystem::is_regular_file(soundPath(kSoundFiles[id].file))) << kSoundFiles[id].file;
  }
  EXPECT_EQ(std::size(kSheets), std::size(pictures));
}

TEST(AssetFont, KoreanFontIsCopiedAndHasTheGlyphsTheGameShows) {
  ASSERT_EQ(TTF_Init(), 0);
  TTF_Font* font = TTF_OpenFont((kAssets + "/" + assetgen::kFontFile).c_str(), 20);
  ASSERT_NE(font, nullptr) << TTF_GetError();
  for (uint32_t ch : {U'광', U'뻑', U'냥', U'光', U'%', U'9'}) EXPECT_TRUE(TTF_GlyphIsProvided32(font, ch)) << ch;
  TTF_CloseFont(font);
  TTF_Quit();
}

class AssetSounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }
  // Decoded samples in -1..1 (mono, 44.1 kHz as opened).
  static std::vector<float> decode(const char* file) {
    std::vector<float> out;
    Mix_Chunk* chunk = Mix_LoadWAV(soundPath(file).c_str());
    if (chunk == nullptr) return out;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    const int16_t* s = reinterpret_cast<const int16_t*>(chunk->abuf);
    size_t n = chunk->alen / 2;
    for (size_t i = 0; i < n; i += static_cast<size_t>(channels)) out.push_back(s[i] / 32768.0f);
    Mix_FreeChunk(chunk);
    return out;
  }
};

TEST_F(AssetSounds, EverySoundDecodesShortNormalisedAndFadedAtBothEnds) {
  for (const auto& sound : kSounds) {
    SCOPED_TRACE(sound.file());
    std::vector<float> s = decode(sound.file());
    ASSERT_FALSE(s.empty()) << Mix_GetError();
    double seconds = s.size() / 44100.0;
    EXPECT_GE(seconds, 0.04);
    EXPECT_LE(seconds, 2.5);
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    // Normalised: loud, yet with headroom so the decoded file never clips.
    EXPECT_GT(peak, 0.7f);
    EXPECT_LT(peak, 0.99f);
    // No click: the sound rises from silence over its first millisecond and
    // has faded out over its last two.
    const size_t ms = 44;
    ASSERT_GT(s.size(), 4 * ms);
    float headPeak = 0, tailPeak = 0;
    for (size_t i = 0; i < ms; ++i) headPeak = std::max(headPeak, std::fabs(s[i]));
    for (size_t i = 0; i < 2 * ms; ++i) tailPeak = std::max(tailPeak, std::fabs(s[s.size() - 1 - i]));
    EXPECT_LT(std::fabs(s.front()), 0.02f);
    EXPECT_LT(headPeak, 0.35f);
    EXPECT_LT(tailPeak, 0.05f);
  }
}

TEST_F(AssetSounds, SoundsAreDistinctAndCarryAnEncoderTag) {
  std::set<std::vector<char>> seen;
  for (const auto& sound : kSounds) {
    std::vector<char> bytes = readBytes(soundPath(sound.file()));
    ASSERT_GT(bytes.size(), 400u) << sound.file();
    // The first frame is the info frame with the encoder's delay/padding tag.
    std::string head(bytes.begin(), bytes.begin() + 400);
    EXPECT_TRUE(head.find("Xing") != std::string::npos || head.find("Info") != std::string::npos) << sound.file();
    EXPECT_NE(head.find("LAME"), std::string::npos) << sound.file();
    EXPECT_TRUE(seen.insert(bytes).second) << sound.file() << " repeats another sound";
  }
}

TEST(AssetGenerator, TwoRunsWriteIdenticalFiles) {
  // A directory of this run's own, so that test runs side by side do not
  // write into each other's output.
  std::string pattern = (std::filesystem::temp_directory_path() / "ambrell_assets_again.XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path dir = pattern;
  const char* files[] = {"game_card.png", "bg_3.jpg", "help_text.png", "game_eff_bomb.png", "eff_cheer.mp3"};
  std::string cmd = std::string("\"") + ASSETGEN_EXE + "\" --out \"" + dir.string() + "\"";
  for (const char* f : files) cmd += std::string(" --only ") + f;
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  for (const char* f : files) {
    std::string rel;
    for (const Sheet& s : kSheets)
      if (assetgen::sameName(s.file, f)) rel = std::string(s.folder) + f;
    if (rel.empty()) rel = std::string(kSoundFolder) + f;
    std::vector<char> a = readBytes(kAssets + "/" + rel), b = readBytes((dir / rel).string());
    EXPECT_FALSE(a.empty()) << rel;
    EXPECT_TRUE(a == b) << rel << " differs between two runs";
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
