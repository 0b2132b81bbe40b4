/*
 * Draws a message as a label on a dark strip and gives that strip an action sequence that fades it
 * and removes it again. With no running scene the text is parked in one file-level string, and
 * ShowPendingDesktopToast later sends it back through ShowDesktopToast.
 */
#include "shell/DesktopToast.h"

#include "platform/engine/Actions.h"
#include "platform/engine/Director.h"
#include "shell/CDraw.h"

namespace {

std::string g_pending_toast;

}  // namespace

void ShowPendingDesktopToast() {
  if (g_pending_toast.empty() || !plat::Director::instance().running_scene()) return;
  // The slot is emptied before showing, so the next frame finds nothing to repeat.
  const std::string text = std::move(g_pending_toast);
  g_pending_toast.clear();
  ShowDesktopToast(text);
}

void ShowDesktopToast(const std::string& text) {
  if (text.empty()) return;
  plat::Scene* scene = plat::Director::instance().running_scene();
  if (!scene) {
    // There is one slot: a second message before the first scene replaces the first.
    g_pending_toast = text;
    return;
  }
  CDraw* draw = CDraw::GetInstance();

  // A dark strip behind centred lines, low on the screen.
  plat::SpritePtr box = plat::Sprite::create_empty();
  box->set_name(kToastName);
  plat::LabelPtr label = draw->DrawText(text, 270, 180, kFontFile, 26, RvColor4B{255, 255, 255, 255},
                                        ALIGN_CENTER_MIDDLE);
  if (label) {
    label->set_alignment(plat::TextAlign::Center);
    const plat::Size size = label->content_size();
    // A 200 by 30 label gets a 240 by 54 strip with its corner at (150, 153).
    const float w = size.width + 40, h = size.height + 24;
    draw->make_blind(box.get(), 270 - w / 2, 180 - h / 2, w, h, RvColor4F{0, 0, 0, 0.75f});
    box->add_child(label);
  }
  // Lets the fade on the strip reach the label, which is its child.
  box->set_cascade_opacity(true);
  using namespace plat::act;
  box->run_action(sequence({delay(kToastSeconds - 0.25f), fade_out(0.25f), remove_self()}));
  scene->add_child(box, kToastZOrder);
}
