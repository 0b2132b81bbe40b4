#pragma once
// The first hand's tip box: a short title and text on a dark box over the
// top of the table, with "다시 보지 않기" (no more tips) and "확인" (close).
// It takes only the touches that land on it, so everything below it plays on;
// it pauses nothing. A newer tip replaces an open one.
//
// Ownership: the box is a child of the table's layer, which owns it; it holds
// a reference to the profile's guide, which outlives every table. It removes
// itself when a button closes it.
#include <string>

#include "platform/engine/Listener.h"
#include "platform/engine/Node.h"
#include "profile/FirstHandGuide.h"

class CNodeGuideTip final : public plat::Node {
 public:
  // The box, in design units: centred across the top of the table, over the
  // opponents' panels (clear of the hand, the menu button and the popups'
  // buttons).
  static constexpr float kWidth = 520;
  static constexpr float kHeight = 176;
  static constexpr plat::Point kCentre{270, 836};
  // The buttons' centres, relative to the box's centre.
  static constexpr plat::Point kTipsOffOffset{-142, -56};
  static constexpr plat::Point kConfirmOffset{188, -56};
  static constexpr float kButtonHalfWidthOff = 90, kButtonHalfWidthConfirm = 55, kButtonHalfHeight = 26;

  // Shows `tip` in `parent` at depth `z` with tag `tag` (an open box with
  // that tag is replaced). nullptr without a parent.
  static CNodeGuideTip* show(plat::Node* parent, GuideTip tip, FirstHandGuide& guide, int z, int tag);

  // The tip's title and its lines (broken with "\n" to fit the box).
  static const char* title(GuideTip tip);
  static std::string text(GuideTip tip);

  GuideTip tip() const { return tip_; }
  // Where the buttons are on the screen (design units).
  plat::Point tips_off_point() const;
  plat::Point confirm_point() const;

  CNodeGuideTip(GuideTip tip, FirstHandGuide& guide) : tip_(tip), guide_(guide) {}

 private:
  enum class Button { None, TipsOff, Confirm };
  void build();
  Button button_at(plat::Point p) const;
  bool on_began(const plat::Touch& touch);
  void on_ended(const plat::Touch& touch);

  GuideTip tip_;
  FirstHandGuide& guide_;
  Button pressed_ = Button::None;
  plat::Node* tips_off_ = nullptr;
  plat::Node* confirm_ = nullptr;
};
