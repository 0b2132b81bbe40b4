#include "table/CCardSprite.h"

#include "table/CNodeCard.h"
#include "table/TableCells.h"

namespace {

bool white(plat::Color c) { return c.r == 255 && c.g == 255 && c.b == 255; }

// Both parts sit on the node the same way.
bool samePlacement(const plat::Node& a, const plat::Node& b) {
  return a.position().x == b.position().x && a.position().y == b.position().y && a.scale_x() == b.scale_x() &&
         a.scale_y() == b.scale_y() && a.rotation() == b.rotation() && a.turn() == b.turn() &&
         a.anchor().x == b.anchor().x && a.anchor().y == b.anchor().y;
}

}  // namespace

void CCardSprite::bindParts(plat::TexturePtr sheet) {
  m_pShadow = dynamic_cast<plat::Sprite*>(child_by_tag(CNodeCard::kTagShadow));
  m_pPicture = dynamic_cast<plat::Sprite*>(child_by_tag(CNodeCard::kTagPicture));
  m_pSheet = std::move(sheet);
}

bool CCardSprite::restsOnShadow() const {
  if (!m_pShadow || !m_pPicture || !m_pSheet || child_count() != 2) return false;
  if (!m_pShadow->visible() || !m_pPicture->visible()) return false;
  if (m_pShadow->opacity() != CNodeCard::kShadowOpacity || m_pPicture->opacity() != 255) return false;
  // Marks on the picture are drawn over the composed copy; one below it
  // (a negative z-order) would have to go between shadow and card.
  if (m_pShadow->child_count() != 0) return false;
  for (const plat::NodePtr& mark : m_pPicture->children())
    if (mark->local_z_order() < 0) return false;
  if (!white(m_pPicture->color()) || !white(m_pShadow->color())) return false;
  if (m_pPicture->texture() != m_pSheet || m_pShadow->texture() != m_pSheet) return false;
  if (!cells::hasOnShadow(m_pPicture->texture_rect())) return false;
  return samePlacement(*m_pShadow, *m_pPicture);
}

void CCardSprite::visit(plat::DrawContext& ctx, const plat::Mat3& parent_world, uint8_t parent_alpha) {
  if (!visible()) return;
  if (!restsOnShadow()) {
    plat::Sprite::visit(ctx, parent_world, parent_alpha);
    return;
  }
  if (!ctx.backend) return;
  // The children's alpha, as the ordinary walk would give it.
  const uint8_t own = static_cast<uint8_t>((opacity() * parent_alpha + 127) / 255);
  const uint8_t alpha = cascade_opacity() ? own : 255;
  if (alpha == 0) return;
  const plat::Mat3 world = parent_world * local_transform() * m_pPicture->local_transform();
  const plat::Rect cell = cells::onShadow(m_pPicture->texture_rect());
  const float w = cell.width, h = cell.height;
  const plat::Point corners[4] = {world.apply({0, 0}), world.apply({w, 0}), world.apply({w, h}), world.apply({0, h})};
  ctx.backend->draw_texture(*m_pSheet, cell.x, cell.y, w, h, corners, plat::Color{255, 255, 255, alpha});
  // The picture's marks, as the picture's own walk would draw them.
  const uint8_t marks_alpha = m_pPicture->cascade_opacity() ? alpha : 255;
  for (const plat::NodePtr& mark : m_pPicture->children()) mark->visit(ctx, world, marks_alpha);
}
