/*
 * Builds the lobby from the kLobbyRows table and turns touches into row actions. init() lays out
 * the backdrop, the list and the title bar, binds input and ends in openDone(), which sets Ready;
 * presses, drags, releases and the Back key are ignored in other states. A press stores what is
 * held in m_nTouchedRow, a drag may change it, and the release passes it to run_row_action() or
 * Move_Next(). Opening a popup moves the state to PopupOpen until a value comes back through
 * onSendIntValue().
 */
#include "frontend/CSceneOption.h"

#include "frontend/CLayerPopBig.h"
#include "frontend/CLayerPopOption.h"
#include "frontend/MenuTitleBar.h"
#include "frontend/SceneFlow.h"
#include "frontend/UiText.h"
#include "platform/engine/Director.h"
#include "profile/AppManager.h"
#include "services/PPlatformAddon.h"
#include "shell/AppManagerUi.h"
#include "shell/CDraw.h"
#include "shell/SoundTable.h"

namespace {

constexpr const char* kMenuSheet = menu_title_bar::kSheet;
constexpr plat::Rect kRowRect{0, 76, 522, 88};
constexpr plat::Rect kBadgeRect{370, 264, 40, 24};
constexpr int kIconSize = 74;
constexpr int kIconRowY = 164;
constexpr int kTitleSize = 32;
constexpr int kFooterTitleSize = 28;
constexpr int kSubtitleSize = 20;
const RvColor4B kWhite{255, 255, 255, 255};
const RvColor4B kGrey{120, 120, 120, 255};
const RvColor4F kDim{0.2f, 0.2f, 0.2f, 1.f};

// The icons sit side by side in one strip of the sheet, 74 pixels apart: icon 3 starts at x 222, y
// 164.
plat::Rect icon_rect(int icon) {
  return plat::Rect{static_cast<float>(kIconSize * icon), kIconRowY, kIconSize, kIconSize};
}

}  // namespace

plat::ScenePtr CSceneOption::createScene() { return make_scene(create<CSceneOption>()); }

plat::Node* CSceneOption::row(int index) const { return m_rows.row(index); }

bool CSceneOption::init() {
  set_state(State::Building);
  m_menu.clear();
  init_sprite_menu_option();
  bind_list_touch();
  bind_keys();
  openDone();
  return true;
}

void CSceneOption::init_sprite_menu_option() {
  m_pDraw->make_blind(this, 0, 0, plat::kDesignWidth, plat::kDesignHeight, kDim);
  plat::Sprite* root = m_pDraw->makeDefaultSprite(this, 0, 0, true, kTagRoot, -1);
  m_rows.build(root, plat::kDesignWidth, kLobbyViewHeight, kLobbyContentHeight);
  // The title bar overlaps the top of the view; this is the height of its lower edge within the
  // view.
  m_rows.set_covered_above(kLobbyViewHeight - kLobbyTitleBarHeight);
  m_rows.view()->set_tag(kTagScroll);
  for (int i = 0; i < kLobbyRowCount; ++i) make_row(i);
  // Made after the rows and given m_menu, which is where onTouchBegan() looks for the close
  // button.
  menu_title_bar::make(*m_pDraw, root, GetUiText(36), 46, m_menu);
}

void CSceneOption::make_row(int index) {
  const LobbyRow& entry = kLobbyRows[index];
  plat::TexturePtr sheet = m_pDraw->GetTexture(kFolderMenu, kMenuSheet);
  const plat::Point at{270, static_cast<float>(lobby_row_y(index))};
  plat::Sprite* row = nullptr;
  if (entry.kind == LobbyRowKind::Button) {
    row = m_pDraw->createSpriteWithTexture(list_container(), sheet, kRowRect, at, ALIGN_CENTER_MIDDLE, true, 1.f);
  } else {
    // A row without a plate has no picture to take its size from, so it gets a size and a centred
    // anchor by hand. The child positions below then fit both kinds of row.
    row = m_pDraw->makeDefaultSprite(list_container(), at.x, at.y, true, -1, -1);
    if (row) {
      row->set_content_size(plat::Size{kLobbyRowWidth, kLobbyRowHeight});
      row->set_anchor(0.5f, 0.5f);
    }
  }
  if (!row) return;
  row->set_tag(index);
  m_rows.set_row(index, row, entry.kind == LobbyRowKind::Button);

  if (entry.icon >= 0)
    m_pDraw->createSpriteWithTexture(row, sheet, icon_rect(entry.icon), plat::Point{48, 44}, ALIGN_CENTER_MIDDLE,
                                     true, 1.f);
  // An icon pushes the text from x 26 to 94. A subtitle lifts the title to 58 and takes the line
  // at 24 itself; a title alone sits at 44, the middle of the 88-high plate.
  const float text_x = entry.icon >= 0 ? 94.f : 26.f;
  const float title_y = entry.subtitle >= 0 ? 58.f : 44.f;
  const bool footer = entry.kind == LobbyRowKind::Footer;
  m_pDraw->DrawText(row, GetUiText(entry.title), text_x, title_y, kFontFile, footer ? kFooterTitleSize : kTitleSize,
                    kWhite, ALIGN_LEFT_MIDDLE);
  if (entry.badge)
    m_pDraw->createSpriteWithTexture(row, sheet, kBadgeRect, plat::Point{494, 18}, ALIGN_CENTER_MIDDLE, true, 1.f);
  if (entry.subtitle >= 0) {
    std::string subtitle = GetUiText(entry.subtitle);
    if (footer) {
      // The version from the host's application information, in the screen's
      // 64-byte buffer.
      m_versionLine = UiTextWithString(entry.subtitle, m_pApp->app_info_text[3]);
      subtitle = m_versionLine;
    }
    const bool aiLevel = entry.action == LobbyAction::OptionsPopup && entry.popup_kind == CLayerPopOption::kKindAiLevel;
    if (aiLevel) subtitle = ai_level_subtitle_text(m_pApp->data.ai_level_option);
    plat::Label* label =
        m_pDraw->DrawText(row, subtitle, text_x, 24, kFontFile, kSubtitleSize, kGrey, ALIGN_LEFT_MIDDLE);
    // Kept so that onSendIntValue() can rewrite the text in place instead of rebuilding the row.
    if (aiLevel) m_pAiLevelSubtitle = label;
  }
}

// Routes the list's touches to this class's handlers, so the close button and the rows share one
// held value and cannot both be held.
void CSceneOption::bind_list_touch() {
  m_rows.listen({[this](const plat::Touch& t) { return onTouchBegan(t); },
                 [this](const plat::Touch& t) { onTouchMoved(t); }, [this](const plat::Touch& t) { onTouchEnded(t); },
                 [this](const plat::Touch& t) { onTouchCancelled(t); }});
}

void CSceneOption::openDone() {
  AppManagerUi::PlayEff(kEffPopup);
  set_state(State::Ready);
}

bool CSceneOption::onTouchBegan(const plat::Touch& touch) {
  if (state() != State::Ready) return false;
  m_nTouchedRow = kNoRow;
  // The close button is tried before the rows, because a scrolled row can lie under the title bar
  // at the same point.
  if (m_menu.press(touch.location.x, touch.location.y) >= 0) {
    AppManagerUi::PlayEff(kEffButton);
    m_nTouchedRow = kLobbyCloseCode;
    return true;
  }
  m_nTouchedRow = m_rows.press(touch);
  // Claimed even when nothing was hit: the touch may still scroll the list.
  return true;
}

void CSceneOption::onTouchMoved(const plat::Touch& touch) {
  // Only a held row follows the drag. Once held() answers kNoRow, the release runs no action,
  // which is how a scroll avoids triggering the row it began on.
  if (state() != State::Ready || m_nTouchedRow < 0 || m_nTouchedRow >= kLobbyRowCount) return;
  m_rows.move(touch);
  m_nTouchedRow = m_rows.held();
}

void CSceneOption::onTouchEnded(const plat::Touch&) {
  if (state() != State::Ready || m_nTouchedRow == kNoRow) return;
  const int touched = m_nTouchedRow;
  // Cleared before acting, since the action may open a popup or leave the scene and must not find
  // a row still held.
  m_nTouchedRow = kNoRow;
  if (touched == kLobbyCloseCode) {
    m_menu.release();
    m_nResult = kLobbyCloseCode;
    Move_Next();
    return;
  }
  m_rows.release();
  AppManagerUi::PlayEff(kEffButton);
  AppManagerUi::VibrateButton();
  run_row_action(touched);
}

void CSceneOption::onTouchCancelled(const plat::Touch&) {
  // The touch was taken away: whatever was held lets go without acting.
  m_rows.cancel();
  m_menu.release();
  m_nTouchedRow = kNoRow;
}

// Calls to the host and the guide switch leave the state at Ready, so the list can be used again
// at once. The review list and the popups change it, which shuts out further touches.
void CSceneOption::run_row_action(int index) {
  const LobbyRow& entry = kLobbyRows[index];
  switch (entry.action) {
    case LobbyAction::Leaderboard: PPlatformAddon::CallLeaderBoard(PPlatformAddon::kBoardLevel); break;
    case LobbyAction::Share: PPlatformAddon::CallAppShare(); break;
    case LobbyAction::MoreGames: PPlatformAddon::CallMorePage(); break;
    case LobbyAction::Privacy: PPlatformAddon::CallPrivacy(); break;
    case LobbyAction::GuideTips:
      // A hand in progress resumes without tips; the next one shows them.
      m_pApp->guide.TurnBackOn();
      PPlatformAddon::ShowToast(GetUiText(90));
      break;
    case LobbyAction::ReviewList:
      // Set before the fade begins, so a second tap during it cannot start another scene change.
      set_state(State::Leaving);
      plat::Director::instance().replace_scene_fade(SceneFlow::create_review_list_scene(), SceneFlow::kFadeLobby);
      break;
    case LobbyAction::StatsPopup:
    case LobbyAction::OptionsPopup: open_popup(entry); break;
    case LobbyAction::None: break;
  }
}

void CSceneOption::open_popup(const LobbyRow& entry) {
  // Stored before the popup is created, so the kind is already in place while the popup builds
  // itself.
  m_pApp->popup_kind = entry.popup_kind;
  std::shared_ptr<CRvLayer> popup;
  if (entry.action == LobbyAction::StatsPopup)
    popup = create<CLayerPopBig>();
  else
    popup = create<CLayerPopOption>();
  if (!popup) return;
  // The state changes only once a popup exists; if creation fails, the lobby stays Ready and
  // usable.
  set_state(State::PopupOpen);
  m_bPopupOpen = true;
  add_child(std::move(popup), 0, kTagPopup);
}

void CSceneOption::onKeyReleased(plat::KeyEvent& event) {
  // While a popup is open this returns before accepting the event, so the key does not also close
  // the lobby behind it.
  if (state() != State::Ready) return;
  accept_back_key(event);
  m_nResult = kLobbyCloseCode;
  Move_Next();
}

void CSceneOption::Move_Next() {
  // Acts on the close code alone, so the close button and the Back key must both store it in
  // m_nResult first.
  if (m_nResult != kLobbyCloseCode) return;
  set_state(State::Leaving);
  plat::ScenePtr game = SceneFlow::create_game_scene();
  if (game) plat::Director::instance().replace_scene_fade(std::move(game), SceneFlow::kFadeLobby);
}

void CSceneOption::onSendIntValue(int value) {
  // Once leaving, the lobby stays so: a late value must not reopen input.
  if (state() == State::Leaving) return;
  // Zero gives input back to the lobby. Other values leave the state as it is, yet the subtitle
  // below is refreshed for them too.
  if (value == 0) set_state(State::Ready);
  // A popup closed: the opponent level may have changed.
  if (m_pAiLevelSubtitle) m_pAiLevelSubtitle->set_text(ai_level_subtitle_text(m_pApp->data.ai_level_option));
}

// Builds the subtitle by putting the level's name into the kUiTextAiLevelSubtitle text. The names
// are consecutive texts from kUiTextAiLevelFirst, so the option is checked before it is added: a
// stored -1 becomes level 0 and shows the first name rather than an unrelated text.
std::string CSceneOption::ai_level_subtitle_text(int option) {
  const int level = option >= 0 && option < kAiLevelOptions ? option : 0;
  return UiTextWithString(kUiTextAiLevelSubtitle, GetUiText(kUiTextAiLevelFirst + level));
}
