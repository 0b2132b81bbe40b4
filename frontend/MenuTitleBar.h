#pragma once
// The title bar of the menu screens (the lobby, the list of the last hands):
// the bar of "menu_object.png" across the top of the screen with its title
// in the middle and the close button at its left, which becomes the first
// button of the screen's button list (its touch area the bar's left corner).
#include <string>

#include "frontend/S_SELECT_MENU.h"
#include "platform/engine/Sprite.h"

class CDraw;

namespace menu_title_bar {

inline constexpr int kHeight = 76;
inline constexpr const char* kSheet = "menu_object.png";

// The bar, added to `root` (nullptr when it cannot be made).
plat::Sprite* make(CDraw& draw, plat::Node* root, const std::string& title, int title_size, S_MENU_LIST& menu);

}  // namespace menu_title_bar
