/*
 * Draws a tip panel with a title, a few lines of text and two buttons, and reacts to touches on
 * it. show() puts a new box in the parent, and build() fills it and attaches the touch listener. A
 * touch passes through on_began, which stores the button under the finger in pressed_, and
 * on_ended, which acts only if the finger lifts over that same button.
 */
#include "table/CNodeGuideTip.h"

#include <cstdio>
#include <memory>

#include "frontend/GuideCells.h"
#include "platform/engine/DrawNode.h"
#include "rules/CGameManager.h"
#include "rules/ScoreTable.h"
#include "shell/AppManagerUi.h"
#include "shell/CDraw.h"
#include "shell/SoundTable.h"

namespace {

const plat::Color kBoxFill{16, 24, 40, 235};
const plat::Color kBoxEdge{255, 209, 102, 255};
const RvColor4B kTitleInk{255, 209, 102, 255};
const RvColor4B kTextInk{255, 255, 255, 255};
constexpr float kEdge = 3;
constexpr float kPressedScale = 0.9f;

// The edges count as inside. The sizes are halves: the whole box, centred at 270, 836, takes x 10
// to 530 and y 748 to 924.
bool holds(plat::Point centre, float half_w, float half_h, plat::Point p) {
  return p.x >= centre.x - half_w && p.x <= centre.x + half_w && p.y >= centre.y - half_h && p.y <= centre.y + half_h;
}

}  // namespace

const char* CNodeGuideTip::title(GuideTip tip) {
  switch (tip) {
    case GuideTip::CanCapture: return "같은 달을 맞추세요";
    case GuideTip::FirstCapture: return "먹은 패";
    case GuideTip::FirstPuk: return "뻑";
    case GuideTip::SetOneShort: return "족보까지 한 장";
    case GuideTip::FirstGoScore: return "고? 스톱?";
    case GuideTip::Result: return "판이 끝났습니다";
  }
  return "";
}

// The figures come from the rules' constants, so the text follows a change in scoring. A Hangul
// syllable takes three bytes in UTF-8, so the buffer holds about 85 of them; snprintf cuts longer
// text short.
std::string CNodeGuideTip::text(GuideTip tip) {
  char buffer[256];
  switch (tip) {
    case GuideTip::CanCapture:
      return "화살표가 붙은 손패는 바닥에 같은 달 패가 있습니다.\n"
             "그 패를 누르면 바닥 패와 함께 가져옵니다.";
    case GuideTip::FirstCapture:
      return "가져온 패는 아래 내 자리에 광·열끗·띠·피로\n"
             "나뉘어 쌓입니다. 많이 모을수록 점수가 납니다.";
    case GuideTip::FirstPuk:
      std::snprintf(buffer, sizeof buffer,
                    "같은 달 세 장이 바닥에 남았습니다(뻑).\n"
                    "네 번째 패로 먹으면 모두 가져오고 상대마다 피 %d장.",
                    kPiPerTakeEvent);
      return buffer;
    case GuideTip::SetOneShort:
      std::snprintf(buffer, sizeof buffer,
                    "고도리나 홍단·청단·초단이 한 장 남았습니다.\n"
                    "세 장을 모으면 고도리 %d점, 단은 %d점이 더해집니다.",
                    kGodoriBonus, kRibbonSetBonus);
      return buffer;
    case GuideTip::FirstGoScore:
      std::snprintf(buffer, sizeof buffer,
                    "%d점 이상이 나면 묻습니다. 스톱: 지금 점수로 받고 끝냅니다.\n"
                    "고: 더 냅니다(고마다 %d점). 고를 하고 상대가 먼저\n"
                    "나면 혼자 두 몫을 냅니다(고박).",
                    kGoScoreThreshold, kPointsPerGo);
      return buffer;
    case GuideTip::Result:
      return "'점수 내역'을 누르면 점수와 배수가\n"
             "어떻게 셈해졌는지 볼 수 있습니다.";
  }
  return "";
}

CNodeGuideTip* CNodeGuideTip::show(plat::Node* parent, GuideTip tip, FirstHandGuide& guide, int z, int tag) {
  if (!parent) return nullptr;
  // The open box goes first, so that the new one is the child this tag finds.
  if (plat::Node* open = parent->child_by_tag(tag)) open->remove_from_parent();
  auto box = std::make_shared<CNodeGuideTip>(tip, guide);
  // Taken before the move below empties the shared pointer; it is good only while the parent keeps
  // the box.
  CNodeGuideTip* raw = box.get();
  box->set_position(kCentre);
  box->build();
  parent->add_child(std::move(box), z, tag);
  return raw;
}

void CNodeGuideTip::build() {
  CDraw* draw = CDraw::GetInstance();
  plat::DrawNodePtr plate = plat::DrawNode::create();
  plate->add_rect(plat::Rect{-kWidth / 2, -kHeight / 2, kWidth, kHeight}, kBoxEdge);
  // The fill lies 3 units inside the gold plate, 514 by 170 on 520 by 176; what stays uncovered is
  // the border.
  plate->add_rect(plat::Rect{-kWidth / 2 + kEdge, -kHeight / 2 + kEdge, kWidth - 2 * kEdge, kHeight - 2 * kEdge},
                  kBoxFill);
  add_child(plate);
  draw->DrawText(this, title(tip_), -kWidth / 2 + 16, kHeight / 2 - 22, kFontFile, 22, kTitleInk, ALIGN_LEFT_MIDDLE);
  draw->DrawText(this, text(tip_), -kWidth / 2 + 16, kHeight / 2 - 40, kFontFile, 17, kTextInk, ALIGN_LEFT_TOP);
  plat::TexturePtr sheet = draw->GetTexture(kFolderMenu, guide_cells::kGuideButtons);
  tips_off_ = draw->createSpriteWithTexture(this, sheet, guide_cells::kTipsOff, kTipsOffOffset, ALIGN_CENTER_MIDDLE,
                                            true, 1.f);
  confirm_ = draw->createSpriteWithTexture(this, sheet, guide_cells::kTipConfirm, kConfirmOffset, ALIGN_CENTER_MIDDLE,
                                           true, 1.f);
  auto listener = std::make_shared<plat::TouchListener>();
  // Only touches that on_began accepts are swallowed; it refuses those outside the box, which go
  // on to the table.
  listener->swallow = true;
  listener->on_began = [this](const plat::Touch& t) { return on_began(t); };
  listener->on_ended = [this](const plat::Touch& t) { on_ended(t); };
  listener->on_cancelled = [this](const plat::Touch&) {
    if (tips_off_) tips_off_->set_scale(1.f);
    if (confirm_) confirm_->set_scale(1.f);
    pressed_ = Button::None;
  };
  add_touch_listener(std::move(listener));
}

// Adds the offset to the box's own position, which gives screen units only while the parent is
// unshifted and unscaled: 270 - 142 and 836 - 56 give 128, 780.
plat::Point CNodeGuideTip::tips_off_point() const {
  return {position().x + kTipsOffOffset.x, position().y + kTipsOffOffset.y};
}

plat::Point CNodeGuideTip::confirm_point() const {
  return {position().x + kConfirmOffset.x, position().y + kConfirmOffset.y};
}

// The areas are apart, x 38 to 218 and 403 to 513 at y 754 to 806, so the order of the tests does
// not matter.
CNodeGuideTip::Button CNodeGuideTip::button_at(plat::Point p) const {
  if (holds(tips_off_point(), kButtonHalfWidthOff, kButtonHalfHeight, p)) return Button::TipsOff;
  if (holds(confirm_point(), kButtonHalfWidthConfirm, kButtonHalfHeight, p)) return Button::Confirm;
  return Button::None;
}

bool CNodeGuideTip::on_began(const plat::Touch& touch) {
  if (!holds(position(), kWidth / 2, kHeight / 2, touch.location)) return false;
  pressed_ = button_at(touch.location);
  plat::Node* button = pressed_ == Button::TipsOff ? tips_off_ : (pressed_ == Button::Confirm ? confirm_ : nullptr);
  if (button) {
    button->set_scale(kPressedScale);
    AppManagerUi::PlayEff(kEffButton);
  }
  // Also true between the buttons, so a touch on the plate does not reach what lies under it.
  return true;
}

void CNodeGuideTip::on_ended(const plat::Touch& touch) {
  if (tips_off_) tips_off_->set_scale(1.f);
  if (confirm_) confirm_->set_scale(1.f);
  const Button pressed = pressed_;
  pressed_ = Button::None;
  // Sliding off the button, or from one button to the other, closes nothing.
  if (pressed == Button::None || button_at(touch.location) != pressed) return;
  if (pressed == Button::TipsOff) guide_.TurnOff();
  // The director keeps this node alive until the touch's callbacks are done.
  remove_from_parent();
}
