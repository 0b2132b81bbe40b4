#pragma once
// The lobby's small options popup: game speed (popup kind 0), table
// background (1), effect sound (2), the rating information (3) or the
// computer opponents' level (4, with a note that it applies from the next
// hand). Choosing a
// row stores the option and saves the profile at once; the popup stays open
// until its button or the Back key closes it with the result 0.
//
// The background sprite and the marker are children of this layer; the raw
// pointers stay good as long as the layer.
#include "frontend/CRvLayer.h"
#include "frontend/S_SELECT_MENU.h"
#include "platform/engine/Sprite.h"

class CLayerPopOption : public CRvLayer {
 public:
  static constexpr int kKindSpeed = 0;
  static constexpr int kKindBackground = 1;
  static constexpr int kKindSound = 2;
  static constexpr int kKindRating = 3;
  static constexpr int kKindAiLevel = 4;
  static constexpr int kTagMarker = 100;
  static constexpr float kCloseDelay = 0.3f;
  enum class State { Opening = 0, Ready = 1, Closing = 2, Removed = 3 };

  // The game-speed option a speed row stands for, and back: "고속" (row 0)
  // is the fastest playback, option 2.
  static int speed_row_value(int row);
  static int speed_value_row(int value);
  // Rows of a kind (0 for the rating information).
  static int row_count(int kind);
  // The screen touch area of row r of a kind (left, right, bottom, top) and
  // its checkbox position on the background.
  struct RowPlace {
    plat::Point checkbox;  // background coordinates
    int left, right, bottom, top;  // screen coordinates
  };
  static RowPlace row_place(int kind, int row);

  bool init() override;
  void Move_Next() override;
  void openDone();
  State state() const { return state_as<State>(); }

  void make_option();
  void make_option_class();
  void set_option_posion(int row);
  void set_option_value(int row);

  int kind() const { return m_nKind; }
  plat::Sprite* background() const { return m_pBackground; }
  plat::Sprite* marker() const { return m_pMarker; }
  const S_MENU_LIST& buttons() const { return m_menu; }

 protected:
  bool onTouchBegan(const plat::Touch& touch) override;
  void onTouchEnded(const plat::Touch& touch) override;
  void onTouchCancelled(const plat::Touch&) override { m_menu.release(); }
  void onKeyReleased(plat::KeyEvent& event) override;

 private:
  // The row of the profile's current setting of this popup's kind.
  int current_row() const;

  S_MENU_LIST m_menu;
  plat::Sprite* m_pBackground = nullptr;
  plat::Sprite* m_pMarker = nullptr;
  int m_nKind = kKindSpeed;
};
