#pragma once
// What one frame draws, recorded in painter's order instead of drawn. The
// director visits the scene into a list, compares it with the list of the
// last frame it drew, and hands the backend nothing (nothing changed), only
// the draws that touch the changed rectangle, or every draw.
//
// The list stands in for the backend during the visit, so every node that
// draws through its draw context is recorded, whatever it draws. Items keep
// raw texture pointers, good only while the nodes that drew them keep those
// textures: a list is replayed in the frame that recorded it, and an older
// one is only compared. Comparison goes by texture serial (never reused), so
// a label rendered again is a change even when its new picture lands at the
// old one's address.
#include <cstddef>
#include <vector>

#include "platform/gfx/Backend.h"

namespace plat {

class DisplayList final : public RenderBackend {
 public:
  struct Item {
    const Texture* texture = nullptr;  // nullptr: a filled polygon
    uint64_t serial = 0;
    float sx = 0, sy = 0, sw = 0, sh = 0;
    Point corners[4];
    Color color;
    uint32_t first = 0, count = 0;  // a polygon's points in the list's point store
    Rect clip;                      // the clip in force (width <= 0: none)
    Rect footprint;                 // what it may cover: its bounding box inside its clip
  };

  void clear();
  std::size_t size() const { return items_.size(); }
  const Item& operator[](std::size_t i) const { return items_[i]; }

  // True when both lists draw exactly the same.
  bool same_as(const DisplayList& other) const;
  // Up to kMaxAreas rectangles that together hold every pixel that can
  // differ between what `before` drew and what this list draws: the
  // footprints of the draws that changed, came or went, widened by the
  // margin and merged where they overlap. False when the lists draw the same.
  bool changed_areas(const DisplayList& before, std::vector<Rect>& out) const;
  static constexpr std::size_t kMaxAreas = 4;

  // Hands the draws to `backend`: every one, or with `area` only those whose
  // footprint touches it, each clipped to it. Returns how many were handed.
  std::size_t replay(RenderBackend& backend, const Rect* area) const;

  // Recording (the visit draws here).
  TexturePtr load_image(const std::string&) override { return nullptr; }
  TexturePtr render_text(const std::string&, int, const std::string&, Color, TextAlign) override { return nullptr; }
  void begin_frame() override { clear(); }
  void draw_texture(const Texture& tex, float sx, float sy, float sw, float sh, const Point corners[4],
                    Color tint) override;
  void draw_polygon(std::span<const Point> points, Color color) override;
  void set_clip(float x, float y, float w, float h) override;
  void end_frame() override {}
  bool save_png(const std::string&) override { return false; }
  bool poll_event(WindowEvent&) override { return false; }

  // Footprints are widened by this much (design units) before they are
  // compared with a changed area: drawing rounds to whole pixels.
  static constexpr float kFootprintMargin = 2.f;

 private:
  static void add_area(std::vector<Rect>& areas, Rect r);
  static void merge_area(std::vector<Rect>& areas, Rect r);
  bool same_item(const Item& a, const DisplayList& other, const Item& b) const;
  void add(Item& item, const Point* points, std::size_t count);

  std::vector<Item> items_;
  std::vector<Point> points_;
  Rect clip_;
};

}  // namespace plat
