/*
 * Shows one profile setting as a popup, with the rows taken from a table indexed by popup kind.
 * init builds the background, the button and the rows, but input counts only once the opening
 * animation has called openDone. A released row goes through set_option_value, which changes the
 * profile, saves it and moves the marker. Drawing and touch areas both take their places from
 * row_place. The menu holds the closing button at index 0 and row r at index r + 1.
 */
#include "frontend/CLayerPopOption.h"

#include <iterator>

#include "frontend/AppManagerPop.h"
#include "frontend/UiText.h"
#include "profile/AppManager.h"
#include "shell/AppManagerUi.h"
#include "shell/CDraw.h"
#include "shell/SoundTable.h"

namespace {

constexpr const char* kMenuSheet = "menu_object.png";
constexpr const char* kRatingPicture = "chart.png";
constexpr plat::Rect kCheckboxRect{370, 242, 22, 22};
constexpr plat::Rect kMarkerRect{392, 242, 22, 22};
constexpr int kSwatchX = 414;
constexpr int kSwatchY = 242;
constexpr int kSwatchSize = 22;
// The background made at offset 0 has its bottom-left corner here on screen.
constexpr int kBackgroundLeft = 70;
constexpr int kBackgroundBottom = 412;
// A row's touch area reaches this far above and below its centre.
constexpr int kRowReach = 20;

struct KindLayout {
  int title;        // UI text id
  int rows;
  bool two_columns;
  int first_y;      // background y of the first row (pair)
  int step;         // per row (one column) or per pair
  int texts[4];     // UI text ids of the rows
};

// Indexed directly by popup kind, so the order must follow the kKind constants 0 to 4. Text slots
// beyond the row count hold -1 and are not reached, because the loops stop at rows.
constexpr KindLayout kLayouts[] = {
    {41, 3, false, 196, 36, {28, 29, 30, -1}},
    {43, 4, true, 182, 42, {31, 32, 33, 34}},
    {45, 2, false, 178, 36, {26, 27, -1, -1}},
    {52, 0, false, 0, 0, {-1, -1, -1, -1}},
    // Four units higher than the speed rows, to leave the note below them
    // clear of the OK button.
    {kUiTextAiLevelTitle, 3, false, 200, 36, {kUiTextAiLevelFirst, kUiTextAiLevelFirst + 1, kUiTextAiLevelFirst + 2, -1}},
};
// The opponent-level kind's note under its rows (background coordinates).
constexpr float kNoteX = 200;
// The lowest level row is centred at 200 - 2 * 36 = 128 and its touch area ends at 108, so the
// note is centred just below it.
constexpr float kNoteY = 100;
// The position is the row and the entry is the stored option. Both conversions below read this one
// table, which keeps them inverse to each other.
constexpr int kSpeedRowValues[] = {2, 1, 0};

// Null for a kind outside the table; callers then treat the popup as having no rows.
const KindLayout* layout_of(int kind) {
  return kind >= 0 && kind < static_cast<int>(std::size(kLayouts)) ? &kLayouts[kind] : nullptr;
}

}  // namespace

int CLayerPopOption::speed_row_value(int row) {
  return row >= 0 && row < static_cast<int>(std::size(kSpeedRowValues)) ? kSpeedRowValues[row] : -1;
}

// A stored speed that is not in the table gives -1, which set_option_posion ignores.
int CLayerPopOption::speed_value_row(int value) {
  for (int r = 0; r < static_cast<int>(std::size(kSpeedRowValues)); ++r)
    if (kSpeedRowValues[r] == value) return r;
  return -1;
}

int CLayerPopOption::row_count(int kind) {
  const KindLayout* l = layout_of(kind);
  return l ? l->rows : 0;
}

// Two-column kinds fill left to right and then down: row % 2 picks the column and row / 2 the
// line. For kind 1, row 3, y is 182 - 42 = 140 and the checkbox x is 174 + 162 = 336, so the
// screen area runs from 356 to 456 across and from 532 to 572 upwards. An unknown kind gives a
// zeroed place; the row itself is not checked here.
CLayerPopOption::RowPlace CLayerPopOption::row_place(int kind, int row) {
  const KindLayout* l = layout_of(kind);
  RowPlace place{};
  if (!l) return place;
  int y = 0, checkbox_x = 0;
  if (l->two_columns) {
    const int c = row % 2 == 1 ? 174 : 0;
    y = l->first_y - (row / 2) * l->step;
    checkbox_x = c + 162;
  } else {
    y = l->first_y - row * l->step;
    checkbox_x = 300;
  }
  place.checkbox = plat::Point{static_cast<float>(checkbox_x), static_cast<float>(y)};
  place.left = kBackgroundLeft + checkbox_x - 50;
  place.right = kBackgroundLeft + checkbox_x + 50;
  place.bottom = kBackgroundBottom + y - kRowReach;
  place.top = kBackgroundBottom + y + kRowReach;
  return place;
}

bool CLayerPopOption::init() {
  m_menu.clear();
  // Copied once, so a later change of the shared popup_kind does not alter a popup that is already
  // open.
  m_nKind = m_pApp->popup_kind;
  set_state(State::Opening);
  const KindLayout* l = layout_of(m_nKind);

  m_pBackground = AppManagerUi::make_sprite_pop_bg(this, l ? l->title : -1, 0);
  // This must come before make_option: onTouchEnded takes menu index 0 as the closing button and
  // the following indexes as rows.
  AppManagerUi::init_sprite_button(m_pBackground, m_menu, 0, -1);
  if (m_nKind == kKindRating)
    make_option_class();
  else
    make_option();

  AppManagerUi::make_open_pop_ani(this, m_pBackground, [this] { openDone(); });
  AppManagerUi::PlayEff(kEffPopup);
  // Bound while the state is still Opening, so touches are kept from the lobby during the
  // animation although no button can be pressed yet.
  bind_touch(true);
  bind_keys();
  return true;
}

void CLayerPopOption::make_option() {
  const KindLayout* l = layout_of(m_nKind);
  if (!l || !m_pBackground) return;
  plat::TexturePtr sheet = m_pDraw->GetTexture(kFolderMenu, kMenuSheet);
  const RvColor4B black{0, 0, 0, 255};
  for (int r = 0; r < l->rows; ++r) {
    const RowPlace place = row_place(m_nKind, r);
    const float y = place.checkbox.y;
    float text_x = 88;
    if (l->two_columns) {
      const float c = r % 2 == 1 ? 174.f : 0.f;
      // The swatches lie side by side on the sheet: row 2 is cut from x = 414 + 22 * 2 = 458.
      m_pDraw->createSpriteWithTexture(
          m_pBackground, sheet,
          plat::Rect{static_cast<float>(kSwatchX + kSwatchSize * r), kSwatchY, kSwatchSize, kSwatchSize},
          plat::Point{c + 62, y}, ALIGN_CENTER_MIDDLE, true, 1.f);
      text_x = c + 78;
    }
    m_pDraw->DrawText(m_pBackground, GetUiText(l->texts[r]), text_x, y, kFontFile, 22, black, ALIGN_LEFT_MIDDLE);
    plat::Sprite* checkbox = m_pDraw->createSpriteWithTexture(m_pBackground, sheet, kCheckboxRect, place.checkbox,
                                                              ALIGN_CENTER_MIDDLE, true, 1.f);
    m_menu.add(checkbox, place.left, place.right, place.bottom, place.top, 0, 1.f, 0.9f);
  }
  // The marker starts on the last row and is moved at the end of this method. If the stored
  // setting matches no row, the move is refused and the marker stays there.
  m_pMarker = m_pDraw->createSpriteWithTexture(m_pBackground, sheet, kMarkerRect,
                                               row_place(m_nKind, l->rows - 1).checkbox, ALIGN_CENTER_MIDDLE, true,
                                               1.f);
  if (m_pMarker) m_pMarker->set_tag(kTagMarker);
  if (m_nKind == kKindAiLevel) {
    // The hand in play keeps the level it was dealt with.
    m_pDraw->DrawText(m_pBackground, GetUiText(kUiTextAiLevelNextHand), kNoteX, kNoteY, kFontFile, 18,
                      RvColor4B{90, 90, 90, 255}, ALIGN_CENTER_MIDDLE);
  }
  set_option_posion(current_row());
}

void CLayerPopOption::make_option_class() {
  if (!m_pBackground) return;
  m_pDraw->createSpriteWithTexture(m_pBackground, m_pDraw->GetTexture(kFolderMenu, kRatingPicture),
                                   plat::Rect{0, 0, 350, 142}, plat::Point{200, 160}, ALIGN_CENTER_MIDDLE, true, 1.f);
}

int CLayerPopOption::current_row() const {
  const S_PROFILE_MAIN& d = m_pApp->data;
  switch (m_nKind) {
    case kKindSpeed: return speed_value_row(d.game_speed);
    case kKindBackground: return d.table_background;
    case kKindSound: return d.sound_on ? 0 : 1;
    // A stored level outside the known options is shown as row 0; the profile is left as it is
    // until a row is chosen.
    case kKindAiLevel: return d.ai_level_option < kAiLevelOptions ? d.ai_level_option : 0;
    default: return -1;
  }
}

void CLayerPopOption::set_option_posion(int row) {
  if (row < 0 || row >= row_count(m_nKind) || !m_pMarker) return;
  m_pMarker->set_position(row_place(m_nKind, row).checkbox);
}

// An invalid row, or a kind without rows such as the rating information, returns before anything
// is written or saved.
void CLayerPopOption::set_option_value(int row) {
  if (row < 0 || row >= row_count(m_nKind)) return;
  S_PROFILE_MAIN& d = m_pApp->data;
  switch (m_nKind) {
    case kKindSpeed: d.game_speed = speed_row_value(row); break;
    case kKindBackground: d.table_background = row; break;
    case kKindSound:
      // The button sound of this kind is the one of "켜기", played before
      // the flag changes: heard only when the sound was already on.
      if (row == 0) AppManagerUi::PlayEff(kEffButton);
      d.sound_on = row == 0 ? 1 : 0;
      break;
    case kKindAiLevel: d.ai_level_option = static_cast<uint8_t>(row); break;
    default: return;
  }
  m_pApp->Save();
  set_option_posion(row);
}

void CLayerPopOption::openDone() { set_state(State::Ready); }

bool CLayerPopOption::onTouchBegan(const plat::Touch& touch) {
  // The sound kind stays silent on a press, because set_option_value decides whether its click is
  // played.
  if (state() == State::Ready && m_menu.press(touch.location.x, touch.location.y) >= 0 &&
      m_nKind != kKindSound)
    AppManagerUi::PlayEff(kEffButton);
  // Every touch is kept from the lobby below.
  return true;
}

void CLayerPopOption::onTouchEnded(const plat::Touch&) {
  if (state() != State::Ready) return;
  const int index = m_menu.release();
  if (index < 0) return;
  if (index == 0) {
    m_nResult = 0;
    // Leaving Ready here makes further releases and the Back key count for nothing during the 0.3
    // s delay, so the close is scheduled only once.
    set_state(State::Closing);
    m_pDraw->delay_and_callfunc(this, kCloseDelay, [this] { Move_Next(); });
    return;
  }
  // Menu index 2 is row 1, which in the speed kind stores option 1.
  set_option_value(index - 1);
}

// Closes at once, without the button's delay. While the popup is opening or closing the key is not
// marked handled.
void CLayerPopOption::onKeyReleased(plat::KeyEvent& event) {
  if (state() != State::Ready) return;
  accept_back_key(event);
  m_nResult = 0;
  set_state(State::Closing);
  Move_Next();
}

// close_with_result sets the input state to kInputClosing, whose value 3 reads as State::Removed
// in this class.
void CLayerPopOption::Move_Next() { close_with_result(0); }
