#pragma once
// A text node: UTF-8 text rendered with a font file at a pixel size, lines
// broken at "\n" and aligned left or centred. The rendered picture is kept
// and made again only when the text, the size, the colour or the alignment
// changes; its size is the label's content size.
#include <string>

#include "platform/engine/Node.h"

namespace plat {

class Label;
using LabelPtr = std::shared_ptr<Label>;

class Label : public Node {
 public:
  // nullptr when the font file (relative to the asset root) does not exist
  // or does not open as a font.
  static LabelPtr create(const std::string& text, const std::string& font_path, int size_px,
                         TextAlign align = TextAlign::Left);

  const std::string& text() const { return text_; }
  void set_text(const std::string& text);
  int font_size() const { return size_px_; }
  void set_font_size(int size_px);
  Color text_color() const { return text_color_; }
  void set_text_color(Color c);
  TextAlign alignment() const { return align_; }
  void set_alignment(TextAlign align);

  // The rendered text's size (renders it first when needed); 0 x 0 for empty text.
  Size content_size() const override;
  void draw(DrawContext& ctx, const Mat3& world, uint8_t alpha) override;

  // How many times the text was rendered (for tests of the cache).
  int render_count() const { return render_count_; }

 private:
  void render_if_needed() const;

  std::string text_;
  std::string font_full_path_;
  int size_px_ = 0;
  Color text_color_;
  TextAlign align_ = TextAlign::Left;
  mutable TexturePtr texture_;
  mutable bool dirty_ = true;
  mutable int render_count_ = 0;
};

}  // namespace plat
