#pragma once
// The node of one card of the card view: an empty sprite whose two children
// are the shadow (tag 100) and the picture (tag 101), and which follows the
// card's place and scale. A card that rests on its shadow (on the pile, in
// the scatter, in a hand or a pile, on the floor: everywhere but in the
// middle of a lift or a flip, or dimmed) is drawn as one copy of its cell
// laid over the shadow instead of two copies, with the marks of the picture
// over it; in every other state the two children are drawn as they are.
//
// The children are the node's own for its whole life (nothing removes them),
// so the pointers kept by bindParts stay good as long as the node.
#include "platform/engine/Sprite.h"

class CCardSprite : public plat::Sprite {
 public:
  // Keeps the shadow and picture children made by the card view and the
  // card sheet that holds the composed cell.
  void bindParts(plat::TexturePtr sheet);

  // True when the next draw can use the composed cell: the picture shows a
  // card cell that has one, untinted and fully opaque, exactly over the
  // shadow at its usual opacity, neither of them moved, turned or scaled
  // apart.
  bool restsOnShadow() const;

  void visit(plat::DrawContext& ctx, const plat::Mat3& parent_world, uint8_t parent_alpha) override;

 private:
  plat::Sprite* m_pShadow = nullptr;
  plat::Sprite* m_pPicture = nullptr;
  plat::TexturePtr m_pSheet;
};
