#include "table/CSceneReview.h"

#include <algorithm>
#include <cmath>

#include "flow/HandReview.h"
#include "flow/ProfileSteps.h"
#include "frontend/SceneFlow.h"
#include "frontend/ScoreBreakdown.h"
#include "frontend/ScoreBreakdownPanel.h"
#include "history/CheckCode.h"
#include "history/HandVerification.h"
#include "platform/engine/Director.h"
#include "profile/AppManager.h"
#include "services/SoundId.h"
#include "shell/AppManagerUi.h"
#include "shell/CDraw.h"
#include "table/CNodeCard.h"
#include "table/CNodeGUI.h"
#include "table/TextPlate.h"

using plat::Point;

namespace {

constexpr const char* kTickKey = "review_tick";
// At the end a tap hides the breakdown (and shows it again).
constexpr const char* kBreakdownHint = "누르면 내역을 닫습니다";

constexpr text_plate::Look kControlLook{20, plat::Color{255, 255, 255, 255}, plat::Color{20, 40, 90, 235}};
constexpr text_plate::Look kCaptionLook{15, plat::Color{255, 255, 255, 255}, plat::Color{0, 0, 0, 200}};
constexpr text_plate::Look kCounterLook{16, plat::Color{255, 226, 90, 255}, plat::Color{0, 0, 0, 170}};
constexpr text_plate::Look kCodeLook{14, plat::Color{255, 255, 255, 255}, plat::Color{0, 0, 0, 220}};
constexpr text_plate::Look kVerdictLook{18, plat::Color{255, 226, 90, 255}, plat::Color{0, 0, 0, 220}};

// The controls along the bottom edge, below the player's hand.
constexpr float kControlsY = 18;
constexpr float kControlX[CSceneReview::kControls] = {72, 200, 336, 472};
constexpr float kControlHalfW = 60, kControlHalfH = 18;
// The caption in the band between the floor's lower row and the player's
// strip (kCaptionLines lines; more rise over the floor); the move counter in the middle of the
// player's strip.
constexpr float kCaptionTop = 372, kCaptionLine = 18;
constexpr size_t kCaptionLines = 3;
constexpr Point kCounterAt{270, 308};
// The check code, seed, salt and verdict above the controls at the end.
constexpr float kEndTop = 168, kEndLine = 20;

// Characters (code points) of a caption line that fit across the screen.
constexpr size_t kCaptionWidth = 34;

size_t code_points(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// The caption's lines as shown: after the first two (the play and the card
// turned up), the short ones follow each other on a line while they fit.
std::vector<std::string> packed_lines(const std::vector<std::string>& lines) {
  std::vector<std::string> shown;
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool joins = i >= 2 && shown.size() > 2 &&
                       code_points(shown.back()) + 3 + code_points(lines[i]) <= kCaptionWidth;
    if (joins) {
      shown.back() += " · " + lines[i];
    } else {
      shown.push_back(lines[i]);
    }
  }
  return shown;
}

const char* control_text(CSceneReview::Control control, bool auto_on) {
  switch (control) {
    case CSceneReview::kPrevious: return "◀ 이전 수";
    case CSceneReview::kNext: return "다음 수 ▶";
    case CSceneReview::kAuto: return auto_on ? "멈춤" : "자동 재생";
    default: return "닫기";
  }
}

// The screen the review closes to: the list of the last hands it was
// opened from.
plat::ScenePtr review_closes_to() { return SceneFlow::create_review_list_scene(); }

}  // namespace

plat::ScenePtr CSceneReview::createScene(const history::HandRecord& record) {
  return make_scene(create<CSceneReview>(record));
}

CSceneReview::CSceneReview(const history::HandRecord& record) : m_record(record) {}
CSceneReview::~CSceneReview() = default;

size_t CSceneReview::move_count() const { return m_review->size(); }

bool CSceneReview::verified() const {
  return m_verification->done() && m_verification->verdict().result == history::Verdict::Result::Ok;
}

Point CSceneReview::control_position(Control control) { return {kControlX[control], kControlsY}; }

bool CSceneReview::init() {
  m_nInputState = kInputBuilding;
  m_review = std::make_unique<HandReview>(m_record);
  m_verification = std::make_unique<history::HandVerification>(m_record);
  m_shown = m_review->move(0).hand;

  std::shared_ptr<CNodeGUI> gui = CNodeGUI::create(m_shown);
  std::shared_ptr<CNodeCard> card = CNodeCard::create(m_shown);
  if (!gui || !card) return false;
  m_pGUI = gui.get();
  m_pCard = card.get();
  add_child(std::move(gui));
  add_child(std::move(card));
  m_pGUI->set_quiet(true);
  // The table's own buttons have nothing to do here.
  if (m_pGUI->getMenuButton()) m_pGUI->getMenuButton()->set_visible(false);
  if (m_pGUI->getHintButton()) m_pGUI->getHintButton()->set_visible(false);
  m_pCard->set_open_hands(true);
  m_pCounter = text_plate::make(this, " ", kCounterAt, kCounterLook, kZControls);
  make_controls();

  bind_touch(true);
  bind_keys();
  schedule(kTickKey, [this](float dt) { tick(dt); });
  show_move(0);
  m_nInputState = kInputReady;
  return true;
}

void CSceneReview::make_controls() {
  for (int c = 0; c < kControls; ++c) {
    m_pControls[c] = text_plate::make(this, control_text(static_cast<Control>(c), false),
                                      control_position(static_cast<Control>(c)), kControlLook, kZControls);
  }
}

void CSceneReview::show_move(size_t index) {
  m_nMove = std::min(index, m_review->size() - 1);
  const ReviewMove& move = m_review->move(m_nMove);
  m_shown = move.hand;
  m_pCard->loadCard();
  m_pGUI->initGUI();
  show_caption(move.caption);
  text_plate::set_text(m_pCounter, std::to_string(m_nMove) + " / " + std::to_string(m_review->size() - 1) + " 수");
  if (m_nMove + 1 == m_review->size()) {
    show_end();
    m_bAuto = false;
  } else {
    clear_end();
  }
  text_plate::set_text(m_pControls[kAuto], control_text(kAuto, m_bAuto));
}

void CSceneReview::show_caption(const std::vector<std::string>& lines) {
  if (m_pCaption) remove_child(m_pCaption, true);
  plat::NodePtr group = plat::Node::create();
  m_pCaption = group.get();
  add_child(std::move(group), kZCaption);
  const std::vector<std::string> shown = packed_lines(lines);
  // More lines than the band holds rise over the floor's lower row.
  float y = kCaptionTop + kCaptionLine * static_cast<float>(std::max(shown.size(), kCaptionLines) - kCaptionLines);
  for (const std::string& line : shown) {
    text_plate::make(m_pCaption, line, Point{270, y}, kCaptionLook, 0);
    y -= kCaptionLine;
  }
}

// The breakdown of a won hand over the table, and the hand's proof below it.
void CSceneReview::show_end() {
  if (m_pEnd) return;
  plat::NodePtr group = plat::Node::create();
  m_pEnd = group.get();
  add_child(std::move(group), kZEnd);
  const std::vector<BreakdownLine> lines = score_breakdown(m_shown);
  m_pBreakdown = lines.empty() ? nullptr : score_panel::add_panel(m_pEnd, lines, 0, kBreakdownHint);
  const std::string code = history::hex(m_record.check_code);
  const std::string rows[] = {
      "패 확인 코드 " + code.substr(0, 32),
      code.substr(32),
      "시드 " + std::to_string(m_record.shuffle_seed) + " · 솔트 " + history::hex(m_record.salt).substr(0, 16),
      history::hex(m_record.salt).substr(16),
  };
  float y = kEndTop;
  for (const std::string& row : rows) {
    text_plate::make(m_pEnd, row, Point{270, y}, kCodeLook, 1);
    y -= kEndLine;
  }
  m_pVerdict = text_plate::make(m_pEnd, verdict_text(), Point{270, y - 6}, kVerdictLook, 1);
}

void CSceneReview::clear_end() {
  if (!m_pEnd) return;
  remove_child(m_pEnd, true);
  m_pEnd = m_pBreakdown = m_pVerdict = nullptr;
}

std::string CSceneReview::verdict_text() const {
  if (!m_verification->done()) return "검증 중 (" + std::to_string(m_verification->checked()) + " / " +
                                       std::to_string(m_record.decisions.size()) + ")";
  const history::Verdict& v = m_verification->verdict();
  switch (v.result) {
    case history::Verdict::Result::Ok: return "검증됨";
    case history::Verdict::Result::Unknown: return "검증할 수 없음: " + v.check;
    default: return "검증 실패: " + v.check;
  }
}

void CSceneReview::refresh_verdict() {
  if (m_pVerdict) text_plate::set_text(m_pVerdict, verdict_text());
}

void CSceneReview::tick(float dt) {
  if (!m_verification->done()) {
    m_verification->step(kVerifyBudget);
    refresh_verdict();
  }
  if (!m_bAuto || m_bClosing) return;
  m_fAutoWait -= dt;
  if (m_fAutoWait > 0) return;
  m_fAutoWait = kAutoSeconds / getGameSpeed(*AppManager::GetInstance());
  show_move(m_nMove + 1);
}

void CSceneReview::press(Control control) {
  if (m_bClosing) return;
  switch (control) {
    case kPrevious:
      m_bAuto = false;
      if (m_nMove > 0) show_move(m_nMove - 1);
      break;
    case kNext:
      m_bAuto = false;
      show_move(m_nMove + 1);
      break;
    case kAuto:
      m_bAuto = !m_bAuto && m_nMove + 1 < m_review->size();
      m_fAutoWait = kAutoSeconds / getGameSpeed(*AppManager::GetInstance());
      break;
    default: close(); return;
  }
  text_plate::set_text(m_pControls[kAuto], control_text(kAuto, m_bAuto));
}

int CSceneReview::control_at(Point point) {
  for (int c = 0; c < kControls; ++c) {
    if (std::abs(point.x - kControlX[c]) <= kControlHalfW && std::abs(point.y - kControlsY) <= kControlHalfH) return c;
  }
  return -1;
}

bool CSceneReview::onTouchBegan(const plat::Touch& touch) {
  if (m_nInputState != kInputReady) return false;
  m_nPressed = control_at(touch.location);
  if (m_nPressed >= 0) m_pControls[m_nPressed]->set_scale(0.9f);
  return true;
}

// A control acts when the touch that began on it ends on it; a tap
// elsewhere at the end hides or shows the breakdown.
void CSceneReview::onTouchEnded(const plat::Touch& touch) {
  const int pressed = m_nPressed;
  m_nPressed = -1;
  if (pressed >= 0) m_pControls[pressed]->set_scale(1.0f);
  if (m_nInputState != kInputReady) return;
  if (pressed >= 0 && control_at(touch.location) == pressed) {
    press(static_cast<Control>(pressed));
  } else if (pressed < 0 && m_pBreakdown) {
    m_pBreakdown->set_visible(!m_pBreakdown->visible());
  }
}

void CSceneReview::onKeyReleased(plat::KeyEvent& event) {
  if (m_nInputState != kInputReady) return;
  AppManagerUi::PlayEff(kEffButton);
  event.handled = true;
  close();
}

void CSceneReview::close() {
  if (m_bClosing) return;
  m_bClosing = true;
  m_nInputState = kInputClosing;
  Move_Next();
}

void CSceneReview::Move_Next() {
  unschedule(kTickKey);
  if (plat::ScenePtr next = review_closes_to()) {
    plat::Director::instance().replace_scene_fade(std::move(next), SceneFlow::kFadeLobby);
  }
}
