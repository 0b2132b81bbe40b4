#pragma once
// Picture files and cells that the table's popups cut (image pixels from the
// picture's top-left corner), besides the card faces of the table's own cell
// list and the popup background and buttons of the front end. The asset
// generator draws the same cells from its cell table; a test checks each.
#include "platform/engine/Geometry.h"

namespace popup_cells {

using plat::Rect;

// ---- pop_object.png: money rows ---------------------------------------------
inline constexpr const char* kObjectSheet = "pop_object.png";
inline constexpr Rect kDecisionRowStrip{0, 0, 248, 34};
inline constexpr Rect kResultRowStrip{0, 34, 188, 36};
inline constexpr Rect kGoBakBadge{0, 98, 60, 60};
// The name of seat 0..2 (another seat shows seat 0's or 2's).
constexpr Rect seatName(int seat) {
  const int shown = seat < 0 ? 0 : (seat > 2 ? 2 : seat);
  return Rect{68 * static_cast<float>(shown), 70, 68, 28};
}

// ---- mark_result.png: the result stamps ------------------------------------
inline constexpr const char* kStampSheet = "mark_result.png";
inline constexpr Rect kStampWon{0, 0, 114, 114};
inline constexpr Rect kStampLost{114, 0, 114, 114};

// ---- m_pop_back.png: the detail view's panel --------------------------------
inline constexpr const char* kDetailPanelSheet = "m_pop_back.png";
inline constexpr Rect kDetailPanel{0, 0, 536, 450};

}  // namespace popup_cells
