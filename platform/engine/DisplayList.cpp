#include "platform/engine/DisplayList.h"

#include <algorithm>

namespace plat {
namespace {

bool has_area(const Rect& r) { return r.width > 0 && r.height > 0; }

bool same_rect(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool same_color(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool same_point(Point a, Point b) { return a.x == b.x && a.y == b.y; }

Rect intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect unite(const Rect& a, const Rect& b) {
  if (!has_area(a)) return b;
  if (!has_area(b)) return a;
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect widened(const Rect& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

Rect bounds_of(const Point* p, std::size_t n) {
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (std::size_t i = 1; i < n; ++i) {
    x0 = std::min(x0, p[i].x);
    x1 = std::max(x1, p[i].x);
    y0 = std::min(y0, p[i].y);
    y1 = std::max(y1, p[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void DisplayList::clear() {
  items_.clear();
  points_.clear();
  clip_ = {};
}

void DisplayList::add(Item& item, const Point* points, std::size_t count) {
  item.clip = clip_;
  const Rect box = bounds_of(points, count);
  item.footprint = has_area(clip_) ? intersect(box, clip_) : box;
  items_.push_back(item);
}

void DisplayList::draw_texture(const Texture& tex, float sx, float sy, float sw, float sh, const Point corners[4],
                               Color tint) {
  Item item;
  item.texture = &tex;
  item.serial = tex.serial();
  item.sx = sx;
  item.sy = sy;
  item.sw = sw;
  item.sh = sh;
  std::copy(corners, corners + 4, item.corners);
  item.color = tint;
  add(item, corners, 4);
}

void DisplayList::draw_polygon(std::span<const Point> points, Color color) {
  if (points.empty()) return;
  Item item;
  item.color = color;
  item.first = static_cast<uint32_t>(points_.size());
  item.count = static_cast<uint32_t>(points.size());
  points_.insert(points_.end(), points.begin(), points.end());
  add(item, points.data(), points.size());
}

void DisplayList::set_clip(float x, float y, float w, float h) {
  clip_ = (w > 0 && h > 0) ? Rect{x, y, w, h} : Rect{};
}

bool DisplayList::same_item(const Item& a, const DisplayList& other, const Item& b) const {
  if (a.serial != b.serial || !same_color(a.color, b.color) || !same_rect(a.clip, b.clip)) return false;
  if (a.texture) {
    if (a.sx != b.sx || a.sy != b.sy || a.sw != b.sw || a.sh != b.sh) return false;
    for (int i = 0; i < 4; ++i) {
      if (!same_point(a.corners[i], b.corners[i])) return false;
    }
    return true;
  }
  if (a.count != b.count) return false;
  for (uint32_t i = 0; i < a.count; ++i) {
    if (!same_point(points_[a.first + i], other.points_[b.first + i])) return false;
  }
  return true;
}

bool DisplayList::same_as(const DisplayList& other) const {
  if (items_.size() != other.items_.size()) return false;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!same_item(items_[i], other, other.items_[i])) return false;
  }
  return true;
}

// Adds `r`, widened by the margin, to the rectangles: into one it overlaps (repeatedly, as a grown
// rectangle may reach others), else as a new one; past the limit the two
// whose union grows least are merged.
void DisplayList::add_area(std::vector<Rect>& areas, Rect r) {
  if (has_area(r)) merge_area(areas, widened(r, kFootprintMargin));
}

void DisplayList::merge_area(std::vector<Rect>& areas, Rect r) {
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t k = 0; k < areas.size(); ++k) {
      if (!has_area(intersect(areas[k], r))) continue;
      r = unite(r, areas[k]);
      areas.erase(areas.begin() + std::ptrdiff_t(k));
      merged = true;
      break;
    }
  }
  areas.push_back(r);
  if (areas.size() <= kMaxAreas) return;
  std::size_t best_a = 0, best_b = 1;
  float best_growth = -1;
  for (std::size_t a = 0; a < areas.size(); ++a) {
    for (std::size_t b = a + 1; b < areas.size(); ++b) {
      const Rect u = unite(areas[a], areas[b]);
      const float growth = u.width * u.height - areas[a].width * areas[a].height - areas[b].width * areas[b].height;
      if (best_growth >= 0 && growth >= best_growth) continue;
      best_growth = growth;
      best_a = a;
      best_b = b;
    }
  }
  const Rect u = unite(areas[best_a], areas[best_b]);
  areas.erase(areas.begin() + std::ptrdiff_t(best_b));
  areas.erase(areas.begin() + std::ptrdiff_t(best_a));
  merge_area(areas, u);
}

// Aligns the two lists in order: draws that match keep their place on both
// sides, and only the draws left without a partner (changed, come or gone)
// count. A pixel that none of those covers is drawn by the same matched
// draws in the same order in both frames, so it cannot differ. A lost
// partner is looked for a few draws ahead, enough for a mark that blinks in
// and out between others.
bool DisplayList::changed_areas(const DisplayList& before, std::vector<Rect>& out) const {
  constexpr std::size_t kLookAhead = 16;
  const std::size_t n_new = items_.size(), n_old = before.items_.size();
  std::size_t i = 0, j = 0;
  bool differ = false;
  out.clear();
  while (i < n_new || j < n_old) {
    if (i < n_new && j < n_old && same_item(items_[i], before, before.items_[j])) {
      ++i;
      ++j;
      continue;
    }
    differ = true;
    std::size_t skip_new = 0, skip_old = 0;
    for (std::size_t d = 1; d <= kLookAhead && skip_new == 0 && skip_old == 0; ++d) {
      if (j < n_old && i + d < n_new && same_item(items_[i + d], before, before.items_[j])) {
        skip_new = d;
      } else if (i < n_new && j + d < n_old && same_item(items_[i], before, before.items_[j + d])) {
        skip_old = d;
      }
    }
    if (skip_new == 0 && skip_old == 0) skip_new = skip_old = 1;  // a changed pair (or the tail of one list)
    for (std::size_t k = 0; k < skip_new && i < n_new; ++k, ++i) add_area(out, items_[i].footprint);
    for (std::size_t k = 0; k < skip_old && j < n_old; ++k, ++j) add_area(out, before.items_[j].footprint);
  }
  return differ;
}

std::size_t DisplayList::replay(RenderBackend& backend, const Rect* area) const {
  std::size_t handed = 0;
  Rect current;  // the clip set on the backend (none at the start of a frame)
  for (const Item& item : items_) {
    Rect clip = item.clip;
    if (area) {
      if (!has_area(intersect(widened(item.footprint, kFootprintMargin), *area))) continue;
      if (has_area(clip)) {
        clip = intersect(clip, *area);
        if (!has_area(clip)) continue;
      }
    }
    if (!same_rect(clip, current)) {
      backend.set_clip(clip.x, clip.y, clip.width, clip.height);
      current = clip;
    }
    if (item.texture) {
      backend.draw_texture(*item.texture, item.sx, item.sy, item.sw, item.sh, item.corners, item.color);
    } else {
      backend.draw_polygon(std::span<const Point>(points_.data() + item.first, item.count), item.color);
    }
    ++handed;
  }
  if (has_area(current)) backend.set_clip(0, 0, 0, 0);
  return handed;
}

}  // namespace plat
