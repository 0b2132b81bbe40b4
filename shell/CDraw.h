#pragma once
// The one drawing helper of the game: loads pictures through the texture
// cache and builds sprites, text labels, frame animations, dimming rectangles
// and delayed call-backs, all placed with the ALIGN_TYPE anchor bits.
//
// Positions are design units of the 540 x 960 surface (origin bottom-left,
// y upward); texture rectangles are image pixels from the picture's top-left.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Actions.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"

// Anchor bits of everything the screens place. Centre wins over right, middle
// over top; with neither bit the anchor is the left / bottom edge.
enum ALIGN_TYPE : int {
  ALIGN_LEFT = 0x00,
  ALIGN_RIGHT = 0x01,
  ALIGN_CENTER = 0x02,
  ALIGN_BOTTOM = 0x00,
  ALIGN_TOP = 0x10,
  ALIGN_MIDDLE = 0x20,
  ALIGN_LEFT_BOTTOM = 0,
  ALIGN_RIGHT_BOTTOM = 1,
  ALIGN_LEFT_TOP = 16,
  ALIGN_LEFT_MIDDLE = 32,
  ALIGN_RIGHT_MIDDLE = 33,
  ALIGN_CENTER_MIDDLE = 34,
};

// Picture folders and the font, relative to the asset root.
inline constexpr const char* kFolderGame = "pzImage/game/";
inline constexpr const char* kFolderMenu = "pzImage/menu/";
inline constexpr const char* kFolderEffect = "pzImage/effect/";
inline constexpr const char* kFontFile = "font/font.ttf";

// Joined folder + file paths are cut to this many bytes (at a character boundary).
inline constexpr std::size_t kMaxAssetPath = 255;

// Text colour as red, green, blue, alpha bytes.
struct RvColor4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};
// Fill colour with channels in 0..1.
struct RvColor4F {
  float r = 0, g = 0, b = 0, a = 1;
};

class CDraw {
 public:
  static CDraw* GetInstance();

  // Folder and file joined (cut at kMaxAssetPath bytes) and looked up in the
  // texture cache; nullptr when the picture cannot be read or decoded.
  plat::TexturePtr GetTexture(const std::string& folder, const std::string& file);

  static plat::Point getAnchorPoint(int align);

  // A sprite of `rect` of `texture`, added to `parent`. The scale is set only
  // when it differs from 1, the tag only when it is 0 or more, the z-order
  // only when it is -998 or more. The parent owns what these helpers make, so
  // without a parent they make nothing and return nullptr (here and in
  // makeDefaultSprite, the parent form of DrawText and make_blind).
  plat::Sprite* createSpriteWithTexture(plat::Node* parent, const plat::TexturePtr& texture, plat::Rect rect,
                                        int align, int tag, int z_order, bool visible, float scale);
  // The same with no tag and no z-order, then placed at `position`.
  plat::Sprite* createSpriteWithTexture(plat::Node* parent, const plat::TexturePtr& texture, plat::Rect rect,
                                        plat::Point position, int align, bool visible, float scale);
  // An empty sprite (group node or animation carrier) added to `parent`; the
  // z-order and the tag are set only when 0 or more.
  plat::Sprite* makeDefaultSprite(plat::Node* parent, float x, float y, bool visible, int tag, int z_order);

  // A text label with lines aligned left, anchored by `align`, at (x, y); not
  // added anywhere. nullptr when the label cannot be made (missing font).
  plat::LabelPtr DrawText(const std::string& text, float x, float y, const std::string& font_file, int size,
                          RvColor4B color, int align);
  // The same label added to `parent` when it was made; nullptr without a
  // parent.
  plat::Label* DrawText(plat::Node* parent, const std::string& text, float x, float y,
                        const std::string& font_file, int size, RvColor4B color, int align);

  // Runs `action` on `node`, inside a speed wrapper of factor `speed` when
  // `use_speed` is set. Nothing for no node.
  void makeActionSpeed(plat::Node* node, plat::ActionPtr action, bool use_speed, float speed);
  // Waits `delay` seconds on `node` and then calls back (through makeActionSpeed).
  void delay_and_callfunc(plat::Node* node, float delay, std::function<void()> fn, bool use_speed = false,
                          float speed = 1.f);
  void delay_and_callfuncN(plat::Node* node, float delay, std::function<void(plat::Node*)> fn,
                           bool use_speed = false, float speed = 1.f);

  // Frames cut from a sheet row by row from (origin_x, origin_y).
  plat::AnimationPtr eff_make_animation(const plat::TexturePtr& texture, int count, float cell_w, float cell_h,
                                        int columns, int loops, float seconds_per_frame, float origin_x,
                                        float origin_y);
  // The action that plays that animation on a sprite.
  plat::ActionPtr eff_make_animate(const plat::TexturePtr& texture, int count, float cell_w, float cell_h,
                                   int columns, int loops, float seconds_per_frame, float origin_x,
                                   float origin_y);

  // A filled rectangle (x, y, width, height) added to `parent`; nullptr
  // without a parent.
  plat::DrawNode* make_blind(plat::Node* parent, float x, float y, float width, float height, RvColor4F color);

 private:
  CDraw() = default;
};

// Folder + file cut to kMaxAssetPath bytes at a UTF-8 character boundary.
std::string JoinAssetPath(const std::string& folder, const std::string& file);
