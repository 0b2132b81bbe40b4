#pragma once
// A vertically scrolling window onto a container node. The view occupies
// (0, 0, view width, view height) of its own coordinates and clips its
// content to that rectangle; the container sits at the content offset. A
// touch that begins inside the view and moves scrolls it, never past the
// ends (no bounce); so does the mouse wheel over the view. Its listener does
// not swallow, so listeners of the rows see the same touch.
#include "platform/engine/Node.h"

namespace plat {

class ScrollView;
using ScrollViewPtr = std::shared_ptr<ScrollView>;

class ScrollView : public Node {
 public:
  // A view of the given size whose content is `container` (a new plain node
  // when nullptr).
  static ScrollViewPtr create(Size view_size, NodePtr container = nullptr);

  Node* container() const { return container_; }
  Size view_size() const { return content_size(); }
  // Size of the scrolled content (sets the container's content size).
  void set_inner_size(Size size);
  Size inner_size() const;

  // Where the container sits; y is held between min_offset_y() (view height
  // minus content height: the top of the content shows) and 0 (its bottom).
  Point content_offset() const;
  void set_content_offset(Point offset);
  // Lowest and highest allowed y offset.
  float min_offset_y() const;
  float max_offset_y() const { return 0; }

  void visit(DrawContext& ctx, const Mat3& parent_world, uint8_t parent_alpha) override;
  void on_enter() override;

 private:
  Node* container_ = nullptr;
  bool dragging_ = false;
};

}  // namespace plat
