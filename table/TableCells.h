#pragma once
// Picture files and cells that the table's views cut (image pixels from the
// picture's top-left corner). The asset generator draws the same cells from
// its cell table; a test checks that every rectangle here is one of its cells
// or frames.
#include "platform/engine/Geometry.h"
#include "rules/CGameCard.h"

namespace cells {

using plat::Rect;

inline constexpr float kCardW = 98, kCardH = 144;

// ---- game_card.png ---------------------------------------------------------
constexpr Rect cardFace(int picture) {
  return Rect{kCardW * static_cast<float>(picture % 8), kCardH * static_cast<float>(picture / 8), kCardW, kCardH};
}
// Bonus pictures (kFirstBonusPicture and up) in the ninth column.
constexpr Rect bonusFace(int picture) {
  return Rect{784, kCardH * static_cast<float>(picture - kFirstBonusPicture), kCardW, kCardH};
}
inline constexpr Rect kBombDummyFace{784, 432, kCardW, kCardH};
inline constexpr Rect kBombMark{784, 576, kCardW, kCardH};
inline constexpr Rect kCardBack{784, 720, kCardW, kCardH};
inline constexpr Rect kCardShadow{882, 0, kCardW, kCardH};
inline constexpr Rect kCornerMarkTop{882, 144, 50, 72};
inline constexpr Rect kCornerMarkBottom{882, 216, 50, 72};
inline constexpr Rect kArrowMark0{882, 290, 98, 72};
inline constexpr Rect kArrowMark1{882, 362, 98, 72};
inline constexpr Rect kShakeMark{882, 432, kCardW, kCardH};
// Below the card cells the sheet repeats every face, the bomb dummy face and
// the back laid over the shadow (opacity 150): a card that rests on its
// shadow is drawn with one copy instead of two.
inline constexpr float kOnShadowRows = 864;
constexpr Rect onShadow(Rect card) { return Rect{card.x, card.y + kOnShadowRows, card.width, card.height}; }
// True for the cells that have such a copy: faces, bonus faces, the bomb
// dummy face and the back (not the bomb mark, which shares their column).
constexpr bool hasOnShadow(Rect r) {
  const bool grid = r.width == kCardW && r.height == kCardH && r.x >= 0 && r.x <= 784 && r.y >= 0 &&
                    r.y + r.height <= kOnShadowRows && static_cast<int>(r.x) % 98 == 0 &&
                    static_cast<int>(r.y) % 144 == 0;
  return grid && !(r.x == kBombMark.x && r.y == kBombMark.y);
}

// ---- num_box.png -----------------------------------------------------------
inline constexpr const char* kBadgeSheet = "num_box.png";
inline constexpr Rect kCountBadge{0, 0, 26, 26};
inline constexpr Rect kScoreBadge{26, 0, 26, 26};

// ---- game_object.png -------------------------------------------------------
inline constexpr const char* kObjectSheet = "game_object.png";
inline constexpr Rect kInfoBar{0, 0, 540, 36};
inline constexpr Rect kUpperStrip{0, 36, 540, 142};
inline constexpr Rect kLowerStrip{0, 178, 540, 330};
inline constexpr Rect kMenuButton{0, 508, 76, 36};
inline constexpr Rect kTurnRing{152, 508, 56, 30};
constexpr Rect seatIcon(int seat) { return Rect{208 + 56 * static_cast<float>(seat), 508, 56, 30}; }
inline constexpr Rect kHighlightBarHuman{0, 544, 540, 38};
inline constexpr Rect kHighlightBarOpponent{0, 582, 268, 58};

// ---- mark_game.png ---------------------------------------------------------
inline constexpr const char* kMarkSheet = "mark_game.png";
constexpr Rect seatMark(int column) { return Rect{44 * static_cast<float>(column), 0, 44, 20}; }
constexpr Rect seatMarkCompact(int column) { return Rect{32 * static_cast<float>(column), 20, 32, 20}; }

// ---- pzImage/effect/ -------------------------------------------------------
inline constexpr const char* kAlertSheet = "game_eff_alert.png";
constexpr Rect alertMark(int set) { return Rect{80 * static_cast<float>(set), 0, 80, 80}; }
inline constexpr Rect kAlertBroken{320, 0, 80, 80};

inline constexpr const char* kHitSheet = "game_eff_hit.png";
inline constexpr Rect kHitFlash{0, 0, 400, 400};
// The part of the flash cell that holds any ink, centred like the cell: the
// flash is drawn at scale 2 and 3, and copying the empty rest of the cell
// would blend most of the screen for nothing.
inline constexpr Rect kHitFlashInk{110, 110, 180, 180};
inline constexpr const char* kHitSparkSheet = "game_eff_hit_ani.png";
inline constexpr Rect kHitSpark{0, 0, 52, 52};
inline constexpr const char* kEmptyHitSheet = "game_eff_empty.png";
inline constexpr Rect kEmptyHit{0, 0, 44, 44};

// Frame sheets: frame size, frame count, frames per row.
struct FrameSheet {
  const char* file;
  float w, h;
  int count, columns;
  float origin_y = 0;
};
inline constexpr FrameSheet kStealBurst{"game_eff_steal.png", 102, 158, 3, 3};
inline constexpr FrameSheet kKissBurst{"game_eff_jjok.png", 122, 116, 6, 3};
inline constexpr FrameSheet kPukBurst{"game_eff_bbuk.png", 122, 116, 6, 3};
inline constexpr FrameSheet kBombBlast{"game_eff_bomb.png", 158, 138, 8, 3};
inline constexpr FrameSheet kSweepBanner{"game_eff_ssakss.png", 170, 220, 2, 2};
// Ribbon set 0..2: one row of two frames each.
constexpr FrameSheet ribbonBanner(int set) {
  return FrameSheet{"game_eff_dan.png", 162, 208, 2, 2, 208 * static_cast<float>(set)};
}

inline constexpr const char* kGodoriSheet = "game_eff_godori.png";
inline constexpr Rect kGodoriBanner{0, 0, 254, 206};
inline constexpr const char* kMissingSheet = "game_eff_bisang.png";
constexpr Rect missingBanner(int set) { return Rect{0, 54 * static_cast<float>(set), 128, 54}; }
inline constexpr const char* kGoSheet = "game_eff_go.png";
constexpr Rect goText(int cell) {
  return Rect{200 * static_cast<float>(cell % 3), 114 * static_cast<float>(cell / 3), 200, 114};
}
inline constexpr const char* kKwangSheet = "game_eff_kwang.png";
constexpr Rect kwangBig(int k) { return Rect{138 * static_cast<float>(k), 0, 138, 138}; }
inline constexpr Rect kKwangCaption{94, 138, 196, 62};
inline constexpr Rect kKwangSmall{0, 138, 94, 170};
inline constexpr const char* kTextSheet = "game_eff_text.png";
constexpr Rect tableText(int cell) {
  return Rect{244 * static_cast<float>(cell % 2), 102 * static_cast<float>(cell / 2), 244, 102};
}
// Cells of the big table texts.
inline constexpr int kTextStop = 0, kTextLevelUp = 1, kTextPresident = 2, kTextNagari = 3, kTextThreePuk = 5,
                     kTextBigGame = 6;

}  // namespace cells
