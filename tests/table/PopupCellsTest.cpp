// Every rectangle the popups cut is a cell (or a frame of a cell row) that
// the asset generator draws into the same picture.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/AppManagerPop.h"
#include "frontend/GuideCells.h"
#include "table/CLayerGameDetail.h"
#include "table/PopupCells.h"
#include "tools/assetgen/CellTable.h"

namespace {

TEST(PopupCells, EveryCellThePopupsCutIsDrawnByTheGenerator) {
  struct Used {
    const char* file;
    plat::Rect rect;
  };
  using namespace popup_cells;
  std::vector<Used> used = {
      {kObjectSheet, kDecisionRowStrip}, {kObjectSheet, kResultRowStrip}, {kObjectSheet, kGoBakBadge},
      {kStampSheet, kStampWon},          {kStampSheet, kStampLost},       {kDetailPanelSheet, kDetailPanel},
      {AppManagerUi::kPopupBackground, plat::Rect{0, 0, 400, 300}},
  };
  for (int seat = 0; seat < 3; ++seat) used.push_back({kObjectSheet, seatName(seat)});
  // Button pictures 0..10 of the popups, 12 and 13 of the exit confirmation.
  for (int picture = 0; picture < 15; ++picture)
    used.push_back({AppManagerUi::kPopupButtons, AppManagerUi::popup_button_cell(picture)});
  for (int picture = 0; picture < 51; ++picture) used.push_back({"game_card.png", CLayerGameDetail::card_cell(picture)});
  for (int page = 0; page < guide_cells::kRulesPages; ++page)
    used.push_back({guide_cells::rulesPagePicture(page), guide_cells::rulesPageRect(page)});
  for (plat::Rect button : {guide_cells::kPreviousPage, guide_cells::kNextPage, guide_cells::kTipsOff,
                            guide_cells::kTipConfirm})
    used.push_back({guide_cells::kGuideButtons, button});
  for (const Used& u : used) {
    EXPECT_TRUE(assetgen::isDrawnCell(u.file, int(u.rect.x), int(u.rect.y), int(u.rect.width), int(u.rect.height)))
        << u.file << " (" << u.rect.x << ", " << u.rect.y << ", " << u.rect.width << ", " << u.rect.height << ")";
  }
}

}  // namespace
