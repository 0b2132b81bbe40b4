#pragma once
// A short text on a dark plate sized to it: the table's captions (pi taken,
// the sweeper), its count badges and the hint's marks and buttons.
//
// Ownership: the plate is a group node added to `parent`, which owns it; the
// returned pointer stays good until the plate or its parent is removed.
#include <string>

#include "platform/engine/Node.h"

namespace text_plate {

// The look of a plate: its text size and colour, and the plate's fill.
struct Look {
  int size;
  plat::Color text;
  plat::Color fill;
};

// A plate centred at `centre` in `parent`'s coordinates, with `z` and `tag`
// (tag -1: none). nullptr without a parent.
plat::Node* make(plat::Node* parent, const std::string& text, plat::Point centre, const Look& look, int z, int tag = -1);

// Shows `text` on the plate (the plate follows its width); nothing when the
// text is the one shown already.
void set_text(plat::Node* plate, const std::string& text);

}  // namespace text_plate
