// The bench scene as engine nodes: sprites, labels and a dimming rectangle
// on a layer, moved by actions (eased moves and scales, 3D turns, frame
// animations, fades) and run frame by frame by the director. What it draws
// matches the other runners in count, size and painter's order; the motion
// comes from the action system instead of from scene_at, because updating
// the actions is part of what a frame costs.
#include <cmath>
#include <numbers>
#include <vector>

#include "bench/platform/SceneRunner.h"
#include "platform/engine/Actions.h"
#include "platform/engine/DesignSize.h"
#include "platform/engine/Director.h"
#include "platform/engine/DrawNode.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"

namespace bench {
namespace {

using plat::act::ease_in_out;
using plat::act::repeat_forever;
using plat::act::sequence;

// Back and forth between the action's start and its end, eased at both ends.
plat::ActionPtr swing_move(float seconds, plat::Point delta) {
  return repeat_forever(sequence({ease_in_out(plat::act::move_by(seconds, delta), 2),
                                  ease_in_out(plat::act::move_by(seconds, {-delta.x, -delta.y}), 2)}));
}

plat::ActionPtr swing_scale(float seconds, float low, float high) {
  return repeat_forever(sequence({ease_in_out(plat::act::scale_to(seconds, high), 2),
                                  ease_in_out(plat::act::scale_to(seconds, low), 2)}));
}

class EngineScene final : public SceneRunner {
 public:
  EngineScene(plat::RenderBackend& render, plat::AudioBackend& audio, const SceneSpec& spec, const std::string& dir) {
    plat::FileUtils::set_asset_root(dir);
    plat::Director& director = plat::Director::instance();
    director.init(&render, &audio);
    // Every frame of the bench scene is compared with the other runners,
    // so its endless loops are drawn every frame too.
    director.set_loop_frame_interval(0);
    build(spec);
    director.run_scene(scene_);
  }
  ~EngineScene() override { plat::Director::instance().shutdown(); }

  void frame(double) override { plat::Director::instance().frame(1.0 / 60.0); }

  bool engine_stats(plat::FrameStats& out) const override {
    out = plat::Director::instance().frame_stats();
    return true;
  }

  int text_renders() const override {
    int total = 0;
    for (const plat::LabelPtr& l : labels_) total += l->render_count();
    return total;
  }

 private:
  void build(const SceneSpec& spec) {
    SceneFrame start;
    scene_at(spec, 0, start);
    scene_ = plat::Scene::create();
    auto layer = plat::Layer::create();
    layer->set_name("mainlayer");
    scene_->add_child(layer);

    auto background = plat::Sprite::create("background.jpg", plat::Rect{0, 0, plat::kDesignWidth, plat::kDesignHeight});
    background->set_anchor(0, 0);
    layer->add_child(background);

    plat::TexturePtr sheet = plat::Director::instance().texture_cache().get("cards.png");
    for (std::size_t i = 0; i < start.cards.size(); ++i) {
      const CardState& c = start.cards[i];
      const plat::Rect cell{float(c.cell % kSheetColumns) * kCardW, float(c.cell / kSheetColumns) * kCardH, kCardW,
                            kCardH};
      auto card = plat::Sprite::create(sheet, cell);
      card->set_anchor(0.5f, 0.5f);
      // The same sweep as scene_at: +-30 across, +-25 up and down, scale
      // 0.55 .. 1.05, started at different points of the swing.
      card->set_position(c.x - 30, c.y - 25);
      card->set_scale(0.55f);
      const float period = 0.9f + 0.05f * float(i % 7);
      card->run_action(swing_move(period, {60, 50}));
      card->run_action(swing_scale(period * 0.8f, 0.55f, 1.05f));
      if (c.turning) {
        // 240 degrees a second, as in scene_at.
        card->run_action(repeat_forever(plat::act::turn_y(1.5f, c.turn_deg, c.turn_deg + 360)));
      }
      layer->add_child(card);
    }

    for (const LabelState& l : start.labels) {
      auto label = plat::Label::create(label_texts()[std::size_t(l.index)], kFont, kLabelSize, plat::TextAlign::Center);
      if (!label) continue;
      label->set_anchor(0.5f, 0.5f);
      label->set_position(l.x, l.y);
      layer->add_child(label);
      labels_.push_back(label);
    }

    plat::TexturePtr effects = plat::Director::instance().texture_cache().get("effects.png");
    for (std::size_t i = 0; i < start.effects.size(); ++i) {
      const EffectState& e = start.effects[i];
      // 16 cells at 24 frames a second, each effect starting 3 cells on.
      auto anim = std::make_shared<plat::Animation>();
      anim->seconds_per_frame = 1.0f / 24.0f;
      for (int k = 0; k < kEffectFrames; ++k) {
        const int cell = (k + int(i) * 3) % kEffectFrames;
        anim->frames.push_back(
            {effects, plat::Rect{float(cell % 4) * kEffectCell, float(cell / 4) * kEffectCell, kEffectCell, kEffectCell}});
      }
      auto sprite = plat::Sprite::create(effects, anim->frames.front().rect);
      sprite->set_anchor(0.5f, 0.5f);
      sprite->set_position(e.x, e.y);
      sprite->run_action(repeat_forever(plat::act::animate(anim)));
      layer->add_child(sprite);
    }

    if (spec.fade) {
      // Black over everything, its opacity swinging 0 .. 254 every pi seconds.
      auto blind = plat::DrawNode::create();
      blind->add_rect(plat::Rect{0, 0, plat::kDesignWidth, plat::kDesignHeight}, plat::Color{0, 0, 0, 255});
      blind->set_opacity(127);
      const float half = float(std::numbers::pi / 2);
      blind->run_action(repeat_forever(sequence({ease_in_out(plat::act::fade_to(half, 254), 2),
                                                 ease_in_out(plat::act::fade_to(half, 0), 2)})));
      layer->add_child(blind);
    }
  }

  plat::ScenePtr scene_;
  std::vector<plat::LabelPtr> labels_;
};

}  // namespace

std::unique_ptr<SceneRunner> make_engine(plat::RenderBackend& backend, plat::AudioBackend& audio,
                                         const SceneSpec& spec, const std::string& asset_dir) {
  return std::make_unique<EngineScene>(backend, audio, spec, asset_dir);
}

}  // namespace bench
