#include "table/TextPlate.h"

#include "platform/engine/DrawNode.h"
#include "platform/engine/Label.h"
#include "shell/CDraw.h"

namespace text_plate {

namespace {

constexpr int kTagFill = 1;
constexpr int kTagText = 2;
constexpr float kPadX = 8, kPadY = 3;

// The fill as a rectangle around the label's size (a backend that renders
// no text leaves a bare padding). The fill's colour is kept as the fill
// node's colour, which a DrawNode does not draw with.
void fit_fill(plat::Node* plate) {
  auto* fill = dynamic_cast<plat::DrawNode*>(plate->child_by_tag(kTagFill));
  auto* label = dynamic_cast<plat::Label*>(plate->child_by_tag(kTagText));
  if (!fill || !label) return;
  const plat::Size size = label->content_size();
  const float w = size.width + 2 * kPadX, h = size.height + 2 * kPadY;
  const plat::Color colour = fill->color();
  fill->clear();
  fill->add_rect(plat::Rect{-w / 2, -h / 2, w, h}, colour);
}

}  // namespace

plat::Node* make(plat::Node* parent, const std::string& text, plat::Point centre, const Look& look, int z, int tag) {
  if (!parent) return nullptr;
  plat::NodePtr group = plat::Node::create();
  group->set_position(centre);
  group->set_cascade_opacity(true);
  plat::DrawNodePtr fill = plat::DrawNode::create();
  fill->set_color(look.fill);
  plat::Node* raw = group.get();
  group->add_child(fill, 0, kTagFill);
  if (plat::Label* label = CDraw::GetInstance()->DrawText(raw, text, 0, 0, kFontFile, look.size,
                                                          RvColor4B{look.text.r, look.text.g, look.text.b, look.text.a},
                                                          ALIGN_CENTER_MIDDLE)) {
    label->set_tag(kTagText);
  }
  fit_fill(raw);
  parent->add_child(group, z, tag);
  return raw;
}

void set_text(plat::Node* plate, const std::string& text) {
  auto* label = plate ? dynamic_cast<plat::Label*>(plate->child_by_tag(kTagText)) : nullptr;
  if (!label || label->text() == text) return;
  label->set_text(text);
  fit_fill(plate);
}

}  // namespace text_plate
