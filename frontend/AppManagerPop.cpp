/*
 * Builds the common parts of a popup: a titled background, its button row and the opening
 * animation. The background comes first, because the buttons are its children and the animation
 * scales and fades it with everything on it. The buttons' touch records go into the caller's list,
 * where the left button precedes the right one.
 */
#include "frontend/AppManagerPop.h"

#include "frontend/UiText.h"
#include "platform/engine/Actions.h"
#include "shell/CDraw.h"

namespace AppManagerUi {

plat::Rect popup_button_cell(int picture) {
  // Picture 5 is column 5 % 3 = 2 and row 5 / 3 = 1, so its cell starts at (288, 56).
  return plat::Rect{static_cast<float>(kPopupButtonWidth * (picture % 3)),
                    static_cast<float>(kPopupButtonHeight * (picture / 3)), static_cast<float>(kPopupButtonWidth),
                    static_cast<float>(kPopupButtonHeight)};
}

plat::Sprite* make_sprite_pop_bg(plat::Node* parent, int title_text_id, float offset) {
  CDraw* draw = CDraw::GetInstance();
  plat::Sprite* bg = draw->createSpriteWithTexture(parent, draw->GetTexture(kFolderMenu, kPopupBackground),
                                                   plat::Rect{0, 0, 400, 300}, plat::Point{270, 562 + offset},
                                                   ALIGN_CENTER_MIDDLE, true, 1.f);
  if (bg && title_text_id >= 0)
    draw->DrawText(bg, GetUiText(title_text_id), 200, 256, kFontFile, 36, RvColor4B{0, 0, 0, 255},
                   ALIGN_CENTER_MIDDLE);
  return bg;
}

void init_sprite_button(plat::Sprite* background, S_MENU_LIST& list, int picture_a, int picture_b) {
  if (picture_a < 0) return;
  CDraw* draw = CDraw::GetInstance();
  plat::TexturePtr sheet = draw->GetTexture(kFolderMenu, kPopupButtons);
  auto add_button = [&](int picture, int centre_x) {
    plat::Sprite* button =
        draw->createSpriteWithTexture(background, sheet, popup_button_cell(picture),
                                      plat::Point{static_cast<float>(centre_x), 56}, ALIGN_CENTER_MIDDLE, true, 1.f);
    // The 400 x 300 background centred at (270, 562) has its lower left corner at (70, 412). A
    // button at x 116 is therefore centred at (186, 468) on the screen, and its area 112..260 by
    // 438..498 reaches 2 beyond the picture on each side.
    list.add(button, centre_x - 4, centre_x + 144, 438, 498, 0, 1.f, 0.9f);
  };
  if (picture_b < 0) {
    add_button(picture_a, 200);
  } else {
    add_button(picture_a, 116);
    add_button(picture_b, 284);
  }
}

void make_open_pop_ani(plat::Node*, plat::Sprite* sprite, std::function<void()> done) {
  // Without a sprite `done` is not called, so the caller has to go on by itself.
  if (!sprite) return;
  sprite->set_scale(0.75f);
  sprite->set_cascade_opacity(true);
  using namespace plat::act;
  sprite->run_action(sequence({
      ease_out(spawn({scale_to(0.25f, 1.f), fade_in(0.25f)}), 3.f),
      call(std::move(done)),
  }));
}

}  // namespace AppManagerUi
