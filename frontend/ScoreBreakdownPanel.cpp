#include "frontend/ScoreBreakdownPanel.h"

#include <algorithm>
#include <string>

#include "platform/engine/DesignSize.h"
#include "shell/CDraw.h"

namespace score_panel {
namespace {

constexpr RvColor4F kDim{0, 0, 0, 0.6f};
constexpr RvColor4F kFrame{0x2B / 255.f, 0x2D / 255.f, 0x42 / 255.f, 1.f};
constexpr RvColor4F kGround{0xF5 / 255.f, 0xF0 / 255.f, 0xE6 / 255.f, 1.f};
constexpr RvColor4F kRule{0xC8 / 255.f, 0xBC / 255.f, 0xA6 / 255.f, 1.f};
constexpr RvColor4B kWhite{255, 255, 255, 255};
constexpr RvColor4B kInk{34, 34, 34, 255};
constexpr RvColor4B kSeatInk{46, 94, 170, 255};
constexpr RvColor4B kMultiplierInk{150, 60, 20, 255};
constexpr RvColor4B kShortInk{192, 40, 40, 255};
constexpr RvColor4B kHintInk{110, 110, 110, 255};

constexpr float kBand = 40;     // title band height
constexpr float kFrameEdge = 5;  // frame around the light ground
constexpr float kPad = 22;      // text inset from the panel's sides
constexpr float kRow = 28;      // height of one text row
constexpr float kSmallRow = 24;
constexpr float kGap = 10;      // space between blocks
constexpr float kColumn = (kWidth - 2 * kPad) / 2;
constexpr float kMinHeight = 320;

constexpr int kTitleSize = 20;
constexpr int kTextSize = 18;
constexpr int kNoteSize = 16;

// Writes rows top-down into a content node whose origin is the panel's
// top-left corner (y upward, so rows go to negative y).
class Rows {
 public:
  Rows(CDraw* draw, plat::Node* content) : draw_(draw), content_(content) {}

  float height() const { return y_; }
  void skip(float h) { y_ += h; }

  plat::Label* text(const std::string& s, float x, int size, RvColor4B colour, int align, float row) {
    return draw_->DrawText(content_, s, x, -(y_ + row / 2), kFontFile, size, colour, align);
  }
  void line(const std::string& s, int size, RvColor4B colour, float row = kRow) {
    text(s, kPad, size, colour, ALIGN_LEFT_MIDDLE, row);
    y_ += row;
  }
  // Items one after another, " · " between them, wrapped before the right
  // edge; starts at `x` on the current row.
  void flow(const std::vector<std::string>& items, float x, int size, RvColor4B colour) {
    const float right = kWidth - kPad;
    float at = x;
    for (size_t i = 0; i < items.size(); ++i) {
      const std::string item = i + 1 < items.size() ? items[i] + " ·" : items[i];
      plat::Label* label = text(item, at, size, colour, ALIGN_LEFT_MIDDLE, kRow);
      const float w = label ? label->content_size().width : 0;
      if (label && at > x && at + w > right) {
        y_ += kRow;
        at = kPad;
        label->set_position(at, -(y_ + kRow / 2));
      }
      at += w + 5;
    }
    y_ += kRow;
  }
  void rule() {
    draw_->make_blind(content_, kPad, -(y_ + kGap / 2) - 1, kWidth - 2 * kPad, 1.5f, kRule);
    y_ += kGap;
  }

 private:
  CDraw* draw_;
  plat::Node* content_;
  float y_ = 0;
};

std::vector<std::string> texts_of(const std::vector<BreakdownLine>& lines, size_t& i, BreakdownKind kind) {
  std::vector<std::string> out;
  for (; i < lines.size() && lines[i].kind == kind; ++i) out.push_back(lines[i].text);
  return out;
}

// The winner's block: categories in two columns, sets and go in one row,
// or the fixed score; then the total.
void write_winner(Rows& rows, const std::vector<BreakdownLine>& lines, size_t& i) {
  const std::vector<std::string> categories = texts_of(lines, i, BreakdownKind::Category);
  for (size_t c = 0; c < categories.size(); ++c) {
    rows.text(categories[c], kPad + kColumn * static_cast<float>(c % 2), kTextSize, kInk, ALIGN_LEFT_MIDDLE, kRow);
    if (c % 2 == 1 || c + 1 == categories.size()) rows.skip(kRow);
  }
  std::vector<std::string> extras = texts_of(lines, i, BreakdownKind::Set);
  for (const std::string& go : texts_of(lines, i, BreakdownKind::Go)) extras.push_back(go);
  if (!extras.empty()) rows.flow(extras, kPad, kTextSize, kInk);
  for (const std::string& fixed : texts_of(lines, i, BreakdownKind::Fixed)) rows.line(fixed, kTextSize, kInk);
  for (const std::string& total : texts_of(lines, i, BreakdownKind::Total)) rows.line(total, kTitleSize, kShortInk);
}

// One loser's block: its name with the multipliers beside it, the owed
// line, then go-bak and a short payment.
void write_loser(Rows& rows, const std::vector<BreakdownLine>& lines, size_t& i) {
  rows.rule();
  plat::Label* name = rows.text(lines[i].text, kPad, kTextSize, kSeatInk, ALIGN_LEFT_MIDDLE, kRow);
  ++i;
  const float after_name = kPad + (name ? name->content_size().width : 40) + 14;
  std::vector<std::string> muls = texts_of(lines, i, BreakdownKind::Multiplier);
  if (muls.empty()) muls.push_back("배수 없음");
  rows.flow(muls, after_name, kNoteSize, kMultiplierInk);
  for (; i < lines.size() && lines[i].kind != BreakdownKind::Loser; ++i) {
    switch (lines[i].kind) {
      case BreakdownKind::Owed: rows.line(lines[i].text, kTextSize, kInk); break;
      case BreakdownKind::GoBak: rows.line(lines[i].text, kNoteSize, kSeatInk, kSmallRow); break;
      case BreakdownKind::Paid: rows.line(lines[i].text, kNoteSize, kShortInk, kSmallRow); break;
      default: break;
    }
  }
}

}  // namespace

plat::Sprite* add_panel(plat::Node* parent, const std::vector<BreakdownLine>& lines, int z_order,
                        const char* closing_hint) {
  CDraw* draw = CDraw::GetInstance();
  plat::Sprite* root = draw->makeDefaultSprite(parent, 0, 0, true, -1, z_order);
  if (!root) return nullptr;
  draw->make_blind(root, 0, 0, plat::kDesignWidth, plat::kDesignHeight, kDim);
  plat::Sprite* panel = draw->makeDefaultSprite(root, 0, 0, true, -1, 1);
  plat::Sprite* content = draw->makeDefaultSprite(panel, 0, 0, true, -1, 1);

  Rows rows(draw, content);
  rows.skip(kBand + 8);
  size_t i = 0;
  const std::string winner = i < lines.size() && lines[i].kind == BreakdownKind::Winner ? lines[i++].text : "";
  write_winner(rows, lines, i);
  while (i < lines.size() && lines[i].kind == BreakdownKind::Loser) write_loser(rows, lines, i);
  rows.skip(kSmallRow + 10);  // the closing hint along the bottom edge

  // The frame and the ground under the rows, now that their height is known;
  // the panel stays on the screen however many rows there are.
  // At least as tall as the popup it covers (300, and a margin).
  const float height = std::max(rows.height(), kMinHeight);
  const float top = std::min(plat::kDesignHeight - 8, std::max(kCentreY + height / 2, height + 8));
  const float left = kCentreX - kWidth / 2;
  panel->set_position(left, top - height);
  content->set_position(0, height);
  draw->make_blind(panel, 0, 0, kWidth, height, kFrame);
  draw->make_blind(panel, kFrameEdge, kFrameEdge, kWidth - 2 * kFrameEdge, height - kBand - kFrameEdge, kGround);
  draw->DrawText(panel, closing_hint, kWidth / 2, kFrameEdge + kSmallRow / 2 + 2, kFontFile, kSmallestText,
                 kHintInk, ALIGN_CENTER_MIDDLE);
  draw->DrawText(panel, "점수 내역 · " + winner, kWidth / 2, height - kBand / 2, kFontFile, kTitleSize, kWhite,
                 ALIGN_CENTER_MIDDLE);
  return root;
}

}  // namespace score_panel
