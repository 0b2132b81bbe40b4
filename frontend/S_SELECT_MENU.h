#pragma once
// A button of a screen's button list: the sprite that gets the press
// feedback (none for a bare touch area) and the touch area in design units
// of the whole screen, edges included.
#include "platform/engine/Sprite.h"

struct S_SELECT_MENU {
  plat::Sprite* sprite = nullptr;
  int left = 0, right = 0, bottom = 0, top = 0;
  int feedback = 0;  // 0 or more: the sprite is scaled on press and release
  float normal_scale = 1.f;
  float pressed_scale = 0.9f;
};

// Up to 20 buttons, the number in use and the one held down (-1 none).
struct S_MENU_LIST {
  static constexpr int kMax = 20;
  S_SELECT_MENU menu[kMax];
  int count = 0;
  int held = -1;

  void clear() {
    count = 0;
    held = -1;
  }
  // Appends a button; returns its index, -1 when the list is full.
  int add(plat::Sprite* sprite, int left, int right, int bottom, int top, int feedback = 0,
          float normal_scale = 1.f, float pressed_scale = 0.9f);
  // Index of the first button whose area holds (x, y), -1 for none.
  int hit(int x, int y) const;
  // A touch began at the design position: the hit button becomes the held
  // one and shrinks. Returns its index, -1 for none (nothing changes).
  int press(float x, float y);
  // The touch ended: the held button (if any) is released and returned.
  int release();
};
