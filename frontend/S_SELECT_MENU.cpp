/*
 * Keeps a screen's buttons in the order they were added and carries one press from touch to
 * release through held, so release reports the button first pressed, wherever the finger lifts.
 */
#include "frontend/S_SELECT_MENU.h"

int S_MENU_LIST::add(plat::Sprite* sprite, int l, int r, int b, int t, int feedback, float normal_scale,
                     float pressed_scale) {
  if (count >= kMax) return -1;
  menu[count] = S_SELECT_MENU{sprite, l, r, b, t, feedback, normal_scale, pressed_scale};
  return count++;
}

int S_MENU_LIST::hit(int x, int y) const {
  for (int i = 0; i < count; ++i) {
    const S_SELECT_MENU& m = menu[i];
    if (m.left <= x && x <= m.right && m.bottom <= y && y <= m.top) return i;
  }
  return -1;
}

// A touch at x = 540.9 is tested as 540 and still hits a right edge of 540.
int S_MENU_LIST::press(float x, float y) {
  // Whole design units, cut toward zero.
  const int index = hit(static_cast<int>(x), static_cast<int>(y));
  if (index < 0) return -1;
  held = index;
  const S_SELECT_MENU& m = menu[index];
  if (m.sprite && m.feedback >= 0) m.sprite->set_scale(m.pressed_scale);
  return index;
}

int S_MENU_LIST::release() {
  const int index = held;
  if (index < 0) return -1;
  held = -1;
  const S_SELECT_MENU& m = menu[index];
  if (m.sprite && m.feedback >= 0) m.sprite->set_scale(m.normal_scale);
  return index;
}
