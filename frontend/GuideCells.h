#pragma once
// Cells of the rules pages and the first hand's tip buttons (image pixels
// from the picture's top-left corner). The asset generator draws the same
// cells from its cell table; a test checks each.
#include "platform/engine/Geometry.h"

namespace guide_cells {

using plat::Rect;

// ---- the rules pages: help_text.png first, then help_pages.png ------------
inline constexpr const char* kFirstRulesPicture = "help_text.png";
inline constexpr const char* kRulesPagesPicture = "help_pages.png";
inline constexpr float kRulesPageWidth = 484;
inline constexpr float kRulesPageHeight = 724;
inline constexpr int kRulesPagesPerRow = 2;
// The first page and the four pages with pictures after it.
inline constexpr int kRulesPages = 5;

// The picture file of rules page 0..kRulesPages - 1.
constexpr const char* rulesPagePicture(int page) { return page <= 0 ? kFirstRulesPicture : kRulesPagesPicture; }
// The rectangle of rules page 0..kRulesPages - 1 in its picture.
constexpr Rect rulesPageRect(int page) {
  if (page <= 0) return Rect{0, 0, kRulesPageWidth, kRulesPageHeight};
  const int frame = (page > kRulesPages - 1 ? kRulesPages - 1 : page) - 1;
  return Rect{kRulesPageWidth * static_cast<float>(frame % kRulesPagesPerRow),
              kRulesPageHeight * static_cast<float>(frame / kRulesPagesPerRow), kRulesPageWidth, kRulesPageHeight};
}

// ---- guide_object.png: 52 high buttons --------------------------------------
inline constexpr const char* kGuideButtons = "guide_object.png";
inline constexpr Rect kPreviousPage{0, 0, 110, 52};
inline constexpr Rect kNextPage{110, 0, 110, 52};
inline constexpr Rect kTipsOff{220, 0, 180, 52};
inline constexpr Rect kTipConfirm{400, 0, 110, 52};

}  // namespace guide_cells
