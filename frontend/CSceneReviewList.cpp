/*
 * Shows the recent hands as rows and leads from them to a review, an export or back to the lobby.
 * init() fills m_hands, and everything after depends on that vector: row i stands for m_hands[i]
 * in the layout, the touch code and open_review(). A press is offered to the title bar's buttons
 * in m_menu first and to m_rows second, and m_nTouched carries the outcome to the release. Both
 * ways out set Leaving before the fade, so later touches and keys are ignored.
 */
#include "frontend/CSceneReviewList.h"

#include <algorithm>

#include "flow/TableHistory.h"
#include "frontend/HandListTexts.h"
#include "frontend/MenuTitleBar.h"
#include "frontend/SceneFlow.h"
#include "frontend/UiText.h"
#include "platform/engine/DesignSize.h"
#include "platform/engine/Director.h"
#include "services/PPlatformAddon.h"
#include "shell/AppManagerUi.h"
#include "shell/CDraw.h"
#include "shell/SoundTable.h"

namespace {

constexpr plat::Rect kRowRect{0, 76, 522, 88};
constexpr int kTitleSize = 40;
constexpr int kResultSize = 30;
constexpr int kAmountSize = 28;
constexpr int kSmallSize = 20;
constexpr float kTextLeft = 26, kTextRight = 496, kUpperLine = 58, kLowerLine = 24, kAmountLeft = 122,
                kResumedRight = 376;
// The export button on the title bar's right.
constexpr float kExportX = 468, kExportY = 42, kExportW = 120, kExportH = 50;
const RvColor4B kWhite{255, 255, 255, 255};
const RvColor4B kGrey{120, 120, 120, 255};
const RvColor4B kGold{255, 214, 0, 255};
const RvColor4B kLossRed{255, 128, 108, 255};
const RvColor4F kDim{0.2f, 0.2f, 0.2f, 1.f};
const RvColor4F kExportPlate{0.f, 0.f, 0.f, 0.3f};

// One action shared by all lists. As a static inside a function it is built on first use, so it
// can be set before any list exists.
CSceneReviewList::ExportAction& export_action() {
  static CSceneReviewList::ExportAction action;
  return action;
}

// A Nagari hand leaves the switch and takes the same white as the other plain text.
RvColor4B result_colour(HandOutcome outcome) {
  switch (outcome) {
    case HandOutcome::Won: return kGold;
    case HandOutcome::Lost: return kLossRed;
    case HandOutcome::Nagari: break;
  }
  return kWhite;
}

// The newest `count` hands of the history, newest first.
std::vector<history::HandRecord> newest_first(std::vector<history::HandRecord> hands, size_t count) {
  // The reversal must come before the cut, or the oldest hands would be the ones kept: of 60
  // hands, the newest 50 stay and the ten oldest go. The size test matters as well, since resizing
  // a shorter list would pad it with blank records.
  std::reverse(hands.begin(), hands.end());
  if (hands.size() > count) hands.resize(count);
  return hands;
}

}  // namespace

plat::ScenePtr CSceneReviewList::createScene() { return make_scene(create<CSceneReviewList>()); }

// init() decides whether the button is made, so an action set while a list is open adds no button
// to it.
void CSceneReviewList::set_export_action(ExportAction action) { export_action() = std::move(action); }

// With n rows there are n - 1 pitches between the first and last centres: 50 rows need 124 + 96 *
// 49 + 96 = 4924. The screen's height is the lower limit, so a short or empty list still fills the
// view.
int CSceneReviewList::content_height(int rows) {
  const int needed = rows > 0 ? kTopToFirstRow + kRowPitch * (rows - 1) + kBottomToLastRow : 0;
  return std::max(needed, static_cast<int>(plat::kDesignHeight));
}

// Heights grow upwards, so the first row has the largest value. With 50 rows, row 0 lies at 4924 -
// 124 = 4800 and row 49 at 96, which is kBottomToLastRow.
int CSceneReviewList::row_y(int index, int rows) { return content_height(rows) - kTopToFirstRow - kRowPitch * index; }

bool CSceneReviewList::init() {
  set_state(State::Building);
  m_hands = newest_first(read_table_history(), kShownHands);
  m_menu.clear();
  m_pDraw->make_blind(this, 0, 0, plat::kDesignWidth, plat::kDesignHeight, kDim);
  plat::Sprite* root = m_pDraw->makeDefaultSprite(this, 0, 0, true, kTagRoot, -1);
  make_list(root);
  // The close button enters m_menu here, ahead of the export button, and so gets index 0;
  // onTouchBegan() tells the two apart by that order.
  plat::Sprite* bar = menu_title_bar::make(*m_pDraw, root, GetUiText(kUiTextReviewList), kTitleSize, m_menu);
  if (export_action()) make_export_button(bar);
  m_rows.listen({[this](const plat::Touch& t) { return onTouchBegan(t); },
                 [this](const plat::Touch& t) { onTouchMoved(t); }, [this](const plat::Touch& t) { onTouchEnded(t); },
                 [this](const plat::Touch& t) { onTouchCancelled(t); }});
  bind_keys();
  AppManagerUi::PlayEff(kEffPopup);
  set_state(State::Ready);
  return true;
}

void CSceneReviewList::make_list(plat::Node* root) {
  const int rows = static_cast<int>(m_hands.size());
  m_rows.build(root, plat::kDesignWidth, plat::kDesignHeight, static_cast<float>(content_height(rows)));
  m_rows.set_covered_above(plat::kDesignHeight - menu_title_bar::kHeight);
  for (int i = 0; i < rows; ++i) make_row(i);
  if (rows == 0)
    m_pEmpty = m_pDraw->DrawText(m_rows.container(), GetUiText(kUiTextReviewListEmpty), 270, 480, kFontFile,
                                 kAmountSize, kWhite, ALIGN_CENTER_MIDDLE);
}

void CSceneReviewList::make_row(int index) {
  const HandListTexts t = hand_list_texts(m_hands[static_cast<size_t>(index)]);
  plat::TexturePtr sheet = m_pDraw->GetTexture(kFolderMenu, menu_title_bar::kSheet);
  // The number of rows is needed too, because the heights are measured from the bottom of content
  // that grows with it.
  const plat::Point at{270, static_cast<float>(row_y(index, static_cast<int>(m_hands.size())))};
  plat::Sprite* row =
      m_pDraw->createSpriteWithTexture(m_rows.container(), sheet, kRowRect, at, ALIGN_CENTER_MIDDLE, true, 1.f);
  if (!row) return;
  row->set_tag(index);
  m_rows.set_row(index, row, true);
  m_pDraw->DrawText(row, t.result, kTextLeft, kUpperLine, kFontFile, kResultSize, result_colour(t.outcome),
                    ALIGN_LEFT_MIDDLE);
  // A hand may come without an amount, in which case the space after the result stays bare.
  if (!t.amount.empty())
    m_pDraw->DrawText(row, t.amount, kAmountLeft, kUpperLine, kFontFile, kAmountSize, kWhite, ALIGN_LEFT_MIDDLE);
  m_pDraw->DrawText(row, t.when, kTextRight, kUpperLine, kFontFile, kSmallSize, kGrey, ALIGN_RIGHT_MIDDLE);
  m_pDraw->DrawText(row, t.winner, kTextLeft, kLowerLine, kFontFile, kSmallSize, kGrey, ALIGN_LEFT_MIDDLE);
  // The mark ends at x 376, leaving the stretch up to 496 for the hand's number on the same line.
  if (t.resumed)
    m_pDraw->DrawText(row, GetUiText(kUiTextHandResumed), kResumedRight, kLowerLine, kFontFile, kSmallSize, kGold,
                      ALIGN_RIGHT_MIDDLE);
  m_pDraw->DrawText(row, t.number, kTextRight, kLowerLine, kFontFile, kSmallSize, kGrey, ALIGN_RIGHT_MIDDLE);
}

void CSceneReviewList::make_export_button(plat::Sprite* bar) {
  if (!bar) return;
  // A dark plate with its caption; the group is what the press shrinks. The
  // bar's top-left corner is the screen's, so its coordinates are the
  // screen's, moved down by the bar's height.
  plat::Sprite* button = m_pDraw->makeDefaultSprite(bar, kExportX, kExportY, true, -1, -1);
  if (!button) return;
  // The plate is centred on the group's origin, so the press shrinks it towards its middle and the
  // caption at 0, 0 stays centred.
  m_pDraw->make_blind(button, -kExportW / 2, -kExportH / 2, kExportW, kExportH, kExportPlate);
  m_pDraw->DrawText(button, GetUiText(kUiTextExport), 0, 0, kFontFile, 24, kWhite, ALIGN_CENTER_MIDDLE);
  // Touches arrive in screen coordinates, so the area is worked out again from the bar's place: x
  // from 408 to 528, and from 17 to 67 above the bar's lower edge.
  const float bottom = plat::kDesignHeight - menu_title_bar::kHeight + kExportY - kExportH / 2;
  m_menu.add(button, static_cast<int>(kExportX - kExportW / 2), static_cast<int>(kExportX + kExportW / 2),
             static_cast<int>(bottom), static_cast<int>(bottom + kExportH), 0, 1.f, 0.9f);
  m_pExport = button;
}

bool CSceneReviewList::onTouchBegan(const plat::Touch& touch) {
  if (state() != State::Ready) return false;
  const int button = m_menu.press(touch.location.x, touch.location.y);
  if (button >= 0) {
    AppManagerUi::PlayEff(kEffButton);
    // Any index other than 0 is taken for the export button, so a third button on the bar would
    // need its own case here.
    m_nTouched = button == 0 ? kCloseCode : kExportCode;
    return true;
  }
  m_nTouched = m_rows.press(touch);
  // Claimed even when nothing was hit: the touch may still scroll the list.
  return true;
}

void CSceneReviewList::onTouchMoved(const plat::Touch& touch) {
  // The button codes are negative and stop here, so a held button stays held wherever the finger
  // moves, and the release still acts on it.
  if (state() != State::Ready || m_nTouched < 0) return;
  m_rows.move(touch);
  m_nTouched = m_rows.held();
}

void CSceneReviewList::onTouchEnded(const plat::Touch&) {
  if (state() != State::Ready || m_nTouched == ScrollRows::kNoRow) return;
  const int touched = m_nTouched;
  m_nTouched = ScrollRows::kNoRow;
  if (touched == kCloseCode || touched == kExportCode) {
    m_menu.release();
    if (touched == kCloseCode) back_to_lobby();
    else run_export();
    return;
  }
  m_rows.release();
  AppManagerUi::PlayEff(kEffButton);
  AppManagerUi::VibrateButton();
  open_review(touched);
}

// There is no state test, so a press is undone even if the touch is taken away after the list has
// begun to leave.
void CSceneReviewList::onTouchCancelled(const plat::Touch&) {
  m_rows.cancel();
  m_menu.release();
  m_nTouched = ScrollRows::kNoRow;
}

void CSceneReviewList::onKeyReleased(plat::KeyEvent& event) {
  if (state() != State::Ready) return;
  accept_back_key(event);
  back_to_lobby();
}

void CSceneReviewList::back_to_lobby() {
  set_state(State::Leaving);
  plat::Director::instance().replace_scene_fade(SceneFlow::create_lobby_scene(), SceneFlow::kFadeLobby);
}

void CSceneReviewList::open_review(int index) {
  if (index < 0 || index >= static_cast<int>(m_hands.size())) return;
  plat::ScenePtr review = SceneFlow::create_review_scene(m_hands[static_cast<size_t>(index)]);
  // Without a review scene the state is still Ready and the list goes on working, which is why
  // Leaving is set only after this test.
  if (!review) return;
  set_state(State::Leaving);
  plat::Director::instance().replace_scene_fade(std::move(review), SceneFlow::kFadeLobby);
}

// Leaves the state at Ready, so the list stays open after the message or the export.
void CSceneReviewList::run_export() {
  if (m_hands.empty()) {
    PPlatformAddon::ShowToast(GetUiText(kUiTextNothingToExport));
    return;
  }
  // Tested again because the action can be removed after the button was made, and calling an empty
  // std::function throws.
  if (export_action()) export_action()();
}
