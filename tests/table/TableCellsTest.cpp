// Every rectangle the table's views cut is a cell (or a frame of a cell row)
// that the asset generator draws into the same picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/TableCells.h"
#include "tools/assetgen/CellTable.h"

namespace {

// The file name is a borrowed pointer, so it must point to a string that outlives the list, such
// as a literal or a sheet's constant.
struct Used {
  const char* file;
  plat::Rect rect;
};

// Compares whole numbers and wants position and size to match one generated frame exactly. A
// rectangle that merely lies inside a larger cell does not count.
bool generated(const Used& used) {
  for (const assetgen::Cell& c : assetgen::kCells) {
    if (!assetgen::sameName(c.file, used.file)) continue;
    for (int i = 0; i < c.count; ++i) {
      if (assetgen::frameX(c, i) == int(used.rect.x) && assetgen::frameY(c, i) == int(used.rect.y) &&
          c.w == int(used.rect.width) && c.h == int(used.rect.height))
        return true;
    }
  }
  return false;
}

// Lists the frames row by row, from the left. With 4 columns, frame 5 is in column 1 of row 1, at
// x = w and y = origin_y + h. The remainder and the division are done on integers before the
// conversion, and columns must not be 0.
void add_frames(std::vector<Used>& out, const cells::FrameSheet& s) {
  for (int i = 0; i < s.count; ++i)
    out.push_back({s.file, {s.w * float(i % s.columns), s.origin_y + s.h * float(i / s.columns), s.w, s.h}});
}

TEST(TableCells, EveryCellTheViewsCutIsDrawnByTheGenerator) {
  std::vector<Used> used;
  // Picture numbers below kFirstBonusPicture are cut with cardFace and the rest, up to
  // kCardPictures, with bonusFace; the same split is used for the copies over the shadow.
  for (int p = 0; p < kFirstBonusPicture; ++p) used.push_back({"game_card.png", cells::cardFace(p)});
  for (int p = kFirstBonusPicture; p < kCardPictures; ++p) used.push_back({"game_card.png", cells::bonusFace(p)});
  for (plat::Rect r : {cells::kBombDummyFace, cells::kBombMark, cells::kCardBack, cells::kCardShadow,
                       cells::kCornerMarkTop, cells::kCornerMarkBottom, cells::kArrowMark0, cells::kArrowMark1,
                       cells::kShakeMark})
    used.push_back({"game_card.png", r});
  // Every cell a card node shows, and its copy over the shadow.
  for (int p = 0; p < kFirstBonusPicture; ++p) used.push_back({"game_card.png", cells::onShadow(cells::cardFace(p))});
  for (int p = kFirstBonusPicture; p < kCardPictures; ++p) used.push_back({"game_card.png", cells::onShadow(cells::bonusFace(p))});
  for (plat::Rect r : {cells::kBombDummyFace, cells::kCardBack}) used.push_back({"game_card.png", cells::onShadow(r)});
  used.push_back({cells::kBadgeSheet, cells::kCountBadge});
  used.push_back({cells::kBadgeSheet, cells::kScoreBadge});
  for (plat::Rect r : {cells::kInfoBar, cells::kUpperStrip, cells::kLowerStrip, cells::kMenuButton, cells::kTurnRing,
                       cells::seatIcon(0), cells::seatIcon(1), cells::seatIcon(2), cells::kHighlightBarHuman,
                       cells::kHighlightBarOpponent})
    used.push_back({cells::kObjectSheet, r});
  // Each column has a normal and a compact mark, and both must be drawn.
  for (int column = 0; column < 20; ++column) {
    used.push_back({cells::kMarkSheet, cells::seatMark(column)});
    used.push_back({cells::kMarkSheet, cells::seatMarkCompact(column)});
  }
  for (int set = 0; set < 4; ++set) {
    used.push_back({cells::kAlertSheet, cells::alertMark(set)});
    used.push_back({cells::kMissingSheet, cells::missingBanner(set)});
  }
  used.push_back({cells::kAlertSheet, cells::kAlertBroken});
  used.push_back({cells::kHitSheet, cells::kHitFlash});  // kHitFlashInk lies inside it (tested below)
  used.push_back({cells::kHitSparkSheet, cells::kHitSpark});
  used.push_back({cells::kEmptyHitSheet, cells::kEmptyHit});
  used.push_back({cells::kGodoriSheet, cells::kGodoriBanner});
  for (int cell = 0; cell < 9; ++cell) used.push_back({cells::kGoSheet, cells::goText(cell)});
  for (int k = 0; k < 3; ++k) used.push_back({cells::kKwangSheet, cells::kwangBig(k)});
  used.push_back({cells::kKwangSheet, cells::kKwangCaption});
  used.push_back({cells::kKwangSheet, cells::kKwangSmall});
  for (int cell : {cells::kTextStop, cells::kTextLevelUp, cells::kTextPresident, cells::kTextNagari,
                   cells::kTextThreePuk, cells::kTextBigGame})
    used.push_back({cells::kTextSheet, cells::tableText(cell)});
  // These are animations, so every frame is checked and not just the first.
  for (const cells::FrameSheet& s : {cells::kStealBurst, cells::kKissBurst, cells::kPukBurst, cells::kBombBlast,
                                     cells::kSweepBanner, cells::ribbonBanner(0), cells::ribbonBanner(1),
                                     cells::ribbonBanner(2)})
    add_frames(used, s);
  // EXPECT lets the loop go on after a miss, so one run names every rectangle the generator lacks.
  for (const Used& u : used) {
    EXPECT_TRUE(generated(u)) << u.file << " (" << u.rect.x << ", " << u.rect.y << ", " << u.rect.width << ", "
                              << u.rect.height << ")";
  }
}

// The flash is drawn from its inked middle only: nothing of the cell lies
// outside it.
TEST(TableCells, TheLandingFlashHasNoInkOutsideItsMiddle) {
  SDL_Surface* raw = IMG_Load((std::string(AMBRELL_TEST_ASSET_DIR) + "/pzImage/effect/" + cells::kHitSheet).c_str());
  ASSERT_NE(raw, nullptr);
  // The fixed format puts the bytes in the order red, green, blue, alpha on every machine, which
  // the alpha read below relies on. The conversion makes a new surface, so the loaded one can be
  // freed at once.
  SDL_Surface* flash = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(flash, nullptr);
  const plat::Rect ink = cells::kHitFlashInk, cell = cells::kHitFlash;
  // The middle must share its centre with the whole cell, or drawing only the middle would shift
  // the flash.
  EXPECT_FLOAT_EQ(ink.x + ink.width / 2, cell.x + cell.width / 2);
  EXPECT_FLOAT_EQ(ink.y + ink.height / 2, cell.y + cell.height / 2);
  int outside = 0, inside = 0;
  for (int y = 0; y < flash->h; ++y)
    for (int x = 0; x < flash->w; ++x) {
      // Rows are stepped by pitch and not by width times 4, because a surface may pad its rows.
      // Alpha is the fourth byte of each pixel.
      const uint8_t alpha = static_cast<const uint8_t*>(flash->pixels)[y * flash->pitch + x * 4 + 3];
      // Testing the pixel's centre keeps pixels along a whole-numbered edge clearly on one side:
      // with an edge at x = 10, pixel 9 is tested at 9.5 and pixel 10 at 10.5.
      const bool in = ink.contains({float(x) + 0.5f, float(y) + 0.5f});
      (in ? inside : outside) += alpha > 0;
    }
  SDL_FreeSurface(flash);
  EXPECT_EQ(outside, 0);
  // An entirely transparent picture would also have no ink outside, so a fair amount of ink inside
  // is required.
  EXPECT_GT(inside, 1000);
}

}  // namespace
