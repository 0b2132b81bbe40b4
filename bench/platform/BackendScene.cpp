// The bench scene through the backend interface: corners in design units,
// as the engine hands them over.
#include <cmath>
#include <vector>

#include "bench/platform/SceneRunner.h"
#include "platform/engine/DesignSize.h"

namespace bench {
namespace {

class BackendScene final : public SceneRunner {
 public:
  // Textures are made once here, so frame() loads nothing while it is being timed. The file names
  // are the ones write_pictures() uses, and the files must already be in dir. The backend is only
  // borrowed and has to outlive the scene.
  BackendScene(plat::RenderBackend& b, const SceneSpec& spec, const std::string& dir) : b_(b), spec_(spec) {
    bg_ = b.load_image(dir + "/background.jpg");
    cards_ = b.load_image(dir + "/cards.png");
    effects_ = b.load_image(dir + "/effects.png");
    for (const std::string& text : label_texts()) {
      // Kept in the order of label_texts(), because LabelState::index counts along that list.
      labels_.push_back(b.render_text(kFont, kLabelSize, text, {}, plat::TextAlign::Center));
    }
  }

  void frame(double t) override {
    scene_at(spec_, t, state_);
    b_.begin_frame();
    rect(*bg_, 0, 0, plat::kDesignWidth, plat::kDesignHeight, plat::kDesignWidth / 2, plat::kDesignHeight / 2, plat::kDesignWidth, plat::kDesignHeight);
    for (const CardState& c : state_.cards) card(c);
    for (const LabelState& l : state_.labels) {
      const plat::Texture& tex = *labels_[l.index];
      const float w = float(tex.width()), h = float(tex.height());
      rect(tex, 0, 0, w, h, l.x, l.y, w, h);
    }
    for (const EffectState& e : state_.effects) {
      // The sheet holds four frames to a row: frame 6 is cut from column 2, row 1.
      rect(*effects_, float((e.frame % 4) * kEffectCell), float((e.frame / 4) * kEffectCell), kEffectCell,
           kEffectCell, e.x, e.y, kEffectCell, kEffectCell);
    }
    // Drawn last so that it darkens the whole picture; at alpha 0 the full-screen polygon is
    // skipped.
    if (state_.fade_alpha > 0) {
      const plat::Point screen[4] = {{0, 0}, {plat::kDesignWidth, 0}, {plat::kDesignWidth, plat::kDesignHeight}, {0, plat::kDesignHeight}};
      b_.draw_polygon(screen, plat::Color{0, 0, 0, uint8_t(state_.fade_alpha)});
    }
    b_.end_frame();
  }

 private:
  // (cx, cy) is the centre of the target. The corners start at low y, left then right, and come
  // back along high y; card() lists its turned corners in the same order.
  void rect(const plat::Texture& tex, float sx, float sy, float sw, float sh, float cx, float cy, float w, float h) {
    const plat::Point corners[4] = {
        {cx - w * 0.5f, cy - h * 0.5f}, {cx + w * 0.5f, cy - h * 0.5f}, {cx + w * 0.5f, cy + h * 0.5f},
        {cx - w * 0.5f, cy + h * 0.5f}};
    b_.draw_texture(tex, sx, sy, sw, sh, corners, {});
  }

  void card(const CardState& c) {
    const float sx = float((c.cell % kSheetColumns) * kCardW), sy = float((c.cell / kSheetColumns) * kCardH);
    const float w = kCardW * c.scale, h = kCardH * c.scale;
    if (!c.turning) {
      rect(*cards_, sx, sy, kCardW, kCardH, c.x, c.y, w, h);
      return;
    }
    const double a = c.turn_deg * M_PI / 180.0, cs = std::cos(a), sn = std::sin(a);
    // u runs 0 to 1 across the card and up is -1 or 1. The turn is about the vertical axis through
    // the centre: with a positive sine the right edge recedes (s < 1) and the left one grows. Past
    // 90 degrees the cosine is negative, so the edges swap sides and the picture is mirrored.
    const auto corner = [&](double u, double up) {
      const double x = (u - 0.5) * w, s = kTurnCamera / (kTurnCamera + x * sn);
      return plat::Point{float(c.x + x * cs * s), float(c.y + up * h * 0.5 * s)};
    };
    const plat::Point corners[4] = {corner(0, -1), corner(1, -1), corner(1, 1), corner(0, 1)};
    b_.draw_texture(*cards_, sx, sy, kCardW, kCardH, corners, {});
  }

  plat::RenderBackend& b_;
  SceneSpec spec_;
  plat::TexturePtr bg_, cards_, effects_;
  std::vector<plat::TexturePtr> labels_;
  SceneFrame state_;
};

}  // namespace

std::unique_ptr<SceneRunner> make_backend(plat::RenderBackend& backend, const SceneSpec& spec,
                                          const std::string& asset_dir) {
  return std::make_unique<BackendScene>(backend, spec, asset_dir);
}

}  // namespace bench
