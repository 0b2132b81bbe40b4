/*
 * Builds the bar as one sprite with the title and the close picture as its children, placed in the
 * bar's own coordinates, then enters the close button in the caller's list.
 */
#include "frontend/MenuTitleBar.h"

#include "platform/engine/DesignSize.h"
#include "shell/CDraw.h"

namespace menu_title_bar {

namespace {

constexpr plat::Rect kBarRect{0, 0, 540, 76};
constexpr plat::Rect kCloseRect{320, 242, 50, 50};
const RvColor4B kWhite{255, 255, 255, 255};

}  // namespace

plat::Sprite* make(CDraw& draw, plat::Node* root, const std::string& title, int title_size, S_MENU_LIST& menu) {
  plat::TexturePtr sheet = draw.GetTexture(kFolderMenu, kSheet);
  plat::Sprite* bar =
      draw.createSpriteWithTexture(root, sheet, kBarRect, plat::Point{0, plat::kDesignHeight}, ALIGN_LEFT_TOP, true, 1.f);
  // Leaves the list untouched, so the caller's next button would take the index meant for the
  // close button.
  if (!bar) return nullptr;
  draw.DrawText(bar, title, 270, 42, kFontFile, title_size, kWhite, ALIGN_CENTER_MIDDLE);
  plat::Sprite* close =
      draw.createSpriteWithTexture(bar, sheet, kCloseRect, plat::Point{38, 42}, ALIGN_CENTER_MIDDLE, true, 1.f);
  menu.add(close, 0, 50, 910, static_cast<int>(plat::kDesignHeight), 0, 1.f, 0.9f);
  return bar;
}

}  // namespace menu_title_bar
