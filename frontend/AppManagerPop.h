#pragma once
// The three popup-building helpers every popup shares: the background with
// its title text, the one or two buttons under it, and the opening animation.
#include <functional>

#include "frontend/S_SELECT_MENU.h"
#include "platform/engine/Sprite.h"

namespace AppManagerUi {

inline constexpr const char* kPopupBackground = "b_pop_back.png";
inline constexpr const char* kPopupButtons = "pop_btn.png";
inline constexpr int kPopupButtonWidth = 144;
inline constexpr int kPopupButtonHeight = 56;

// The cell of button picture p in the button sheet (three per row).
plat::Rect popup_button_cell(int picture);

// The popup background centred at (270, 562 + offset), with the text of
// `title_text_id` (when 0 or more) at (200, 256) of it; added to `parent`.
plat::Sprite* make_sprite_pop_bg(plat::Node* parent, int title_text_id, float offset);

// Adds no button (picture_a < 0), one (picture_a at background x 200) or two
// (picture_a at 116, picture_b at 284), all at background y 56, and appends
// their records to `list`. The touch areas are screen coordinates of a
// background at offset 0.
void init_sprite_button(plat::Sprite* background, S_MENU_LIST& list, int picture_a, int picture_b);

// Scale 0.75, opacity cascading; then scale to 1 and fade in together over
// 0.25 s with an ease-out of rate 3, then `done`.
void make_open_pop_ani(plat::Node* owner, plat::Sprite* sprite, std::function<void()> done);

}  // namespace AppManagerUi
