#pragma once
// A scrolling list of row plates under a screen's title bar, as the lobby and
// the list of the last hands show theirs: a scroll view over the whole
// screen with the rows in its container, and the press of a row. A row is
// held (shrunk) from the touch's start; once the finger has moved more than
// kDragThreshold the touch scrolls the list instead and the row lets go
// without acting; at the release the held row is the one to act on. Rows
// scrolled under the title bar are not there to be touched.
//
// The scroll view belongs to the node it was added to; the raw pointers stay
// good as long as that node lives.
#include <functional>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/ScrollView.h"

class ScrollRows {
 public:
  static constexpr int kNoRow = -1;
  // A press further than this from where it began is a scroll, not a tap.
  static constexpr int kDragThreshold = 80;
  static constexpr float kRowPressedScale = 0.95f;

  // The scroll view (`width` x `view_height`), added to `parent`, its content
  // `content_height` high and shown from its top.
  void build(plat::Node* parent, float width, float view_height, float content_height);
  // Listens to the touches on the rows (not swallowing: the scroll view
  // sees the same touch and scrolls) and passes them on.
  struct Handlers {
    std::function<bool(const plat::Touch&)> began;
    std::function<void(const plat::Touch&)> moved, ended, cancelled;
  };
  void listen(Handlers handlers);

  // Row `index` is `node`; only button rows take presses.
  void set_row(int index, plat::Node* node, bool button);
  plat::Node* row(int index) const;
  int row_count() const { return static_cast<int>(rows_.size()); }

  // The first button row whose box, moved by the scroll, holds the point;
  // kNoRow above the covered height (the title bar's lower edge).
  int hit(float x, float y) const;
  // Holds the row at the touch's point, if any; returns it (kNoRow none).
  int press(const plat::Touch& touch);
  // The finger moved: past the threshold the held row lets go.
  void move(const plat::Touch& touch);
  // The touch ended: the held row (back at its size), kNoRow when none.
  int release();
  // The touch was taken away: the held row lets go without acting.
  void cancel() { release(); }
  int held() const { return held_; }

  // A touch above this screen height lands on the title bar, never on a row.
  void set_covered_above(float y) { covered_above_ = y; }

  plat::ScrollView* view() const { return view_; }
  plat::Node* container() const { return view_ ? view_->container() : nullptr; }

 private:
  struct Row {
    plat::Node* node = nullptr;
    bool button = false;
  };
  plat::ScrollView* view_ = nullptr;
  std::vector<Row> rows_;
  int held_ = kNoRow;
  int press_y_ = 0;
  float covered_above_ = 0;
};
