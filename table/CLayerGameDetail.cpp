/*
 * Shows one seat's captured cards on a sliding panel and runs that view from opening to removal.
 * init picks the seat and draws the dimming, the panel and its contents, then the slide in ends by
 * calling func_normal, which puts the view in Waiting. A touch or the Back key leads to closePop,
 * whose slide out ends in Move_Next. m_nSeat has to be set before anything is drawn, because
 * start_y, the score and the cards all depend on it.
 */
#include "table/CLayerGameDetail.h"

#include <algorithm>
#include <string>

#include "flow/TableHand.h"
#include "flow/TableHistory.h"
#include "frontend/ScoreBreakdown.h"
#include "frontend/ScoreTexts.h"
#include "frontend/UiText.h"
#include "platform/engine/Actions.h"
#include "profile/AppManager.h"
#include "rules/CGameCard.h"
#include "rules/CGameManager.h"
#include "shell/AppManagerUi.h"
#include "shell/CDraw.h"
#include "shell/SoundTable.h"
#include "table/PopupCells.h"
#include "table/TableCells.h"

namespace {

constexpr RvColor4F kDim{0, 0, 0, 0.6f};
constexpr RvColor4B kWhite{255, 255, 255, 255};
constexpr RvColor4B kBlack{0, 0, 0, 255};

// Sizes kCaptionY and bounds the row loop in drawCard, so a new class needs a caption height as
// well.
constexpr int kCardClasses = 4;

// The title's centre on the panel, and the running score beside it: size 14
// (the view's captions), a light ink on the dark band.
constexpr float kTitleX = 268, kTitleY = 434;
constexpr int kRunningSize = 14;
constexpr RvColor4B kRunningInk{214, 220, 236, 255};
// With a title 60 wide, the left text ends at 268 - 30 - 14 = 224 and may be 212 wide before it
// crosses the inset of 12. The right text starts at 312 and may also be 212 wide, up to 524.
constexpr float kRunningGap = 14, kBandInset = 12, kBandRight = 524;
// The check code's line under the band, centred under the title.
constexpr float kCheckCodeY = 415;
constexpr int kCheckCodeSize = 12;
constexpr size_t kCheckCodeDigits = 8;
constexpr const char* kCheckCodeCaption = "패 확인 코드 ";

// Panel y of each class row's caption.
constexpr float kCaptionY[kCardClasses] = {410, 324, 238, 152};

// "나" for the human, "상대N" for a computer seat, with "(S점)" when the
// seat's score is above 0.
std::string title_of(int seat, const RunningScore& score) {
  std::string title = seat_display_name(seat);
  if (score.total > 0) title += UiTextWithInts(79, {score.total});
  return title;
}

}  // namespace

// Bonus pictures are numbered from kFirstBonusPicture upward and have their own cell lookup.
plat::Rect CLayerGameDetail::card_cell(int picture) {
  return picture >= kFirstBonusPicture ? cells::bonusFace(picture) : cells::cardFace(picture);
}

plat::Point CLayerGameDetail::card_corner(int row, int index) {
  // Entry 13 of row 0 is in column 2 of the second line: x = 16 + 46 * 2 = 108, y = 400 - 72 =
  // 328.
  return plat::Point{kCardLeft + kCardStep * (index % kCardsPerLine),
                     kCardTop - kRowStep * row - kLineStep * (index / kCardsPerLine)};
}

bool CLayerGameDetail::init() {
  set_state(State::Sliding);
  // A stored seat beyond the table is clamped to the last one, so m_player is never indexed out of
  // range.
  m_nSeat = std::clamp(m_pApp->detail_seat, 0, kGameSeats - 1);
  m_menu.clear();
  init_sprite_detail();
  bind_touch(true);
  bind_keys();
  return true;
}

void CLayerGameDetail::init_sprite_detail() {
  m_pBlind = m_pDraw->make_blind(this, 0, 0, plat::kDesignWidth, plat::kDesignHeight, kDim);
  if (m_pBlind) {
    m_pBlind->set_tag(kTagBlind);
    // Starts fully transparent, because the fade-in below raises it while the panel slides.
    m_pBlind->set_opacity(0);
  }

  m_pPanel = m_pDraw->createSpriteWithTexture(this, m_pDraw->GetTexture(kFolderMenu, popup_cells::kDetailPanelSheet),
                                              popup_cells::kDetailPanel,
                                              plat::Point{kPanelX, start_y()}, ALIGN_CENTER_MIDDLE, true, 1.f);
  if (m_pPanel) {
    m_pPanel->set_tag(kTagPanel);
    const RunningScore score = running_score(table_hand()->m_player[m_nSeat]);
    // The title sits at kTitleX, kTitleY; the score texts are measured from that centre, so they
    // have to move together.
    plat::Label* title =
        m_pDraw->DrawText(m_pPanel, title_of(m_nSeat, score), 268, 434, kFontFile, 20, kWhite, ALIGN_CENTER_MIDDLE);
    // The title's measured width decides where both score texts begin. Without a title the width
    // counts as 0 and only the gaps remain.
    draw_running_score(score, title ? title->content_size().width : 0);
    draw_check_code();
    drawCard(m_pPanel);

    using namespace plat::act;
    m_pPanel->run_action(sequence({
        ease_in_out(move_to(kSlideSeconds, plat::Point{kPanelX, kPanelRestY}), kSlideEaseRate),
        call([this] { func_normal(); }),
    }));
  } else {
    // Without a panel there is no slide to end the Sliding state, so the view becomes ready at
    // once and can still be closed.
    func_normal();
  }
  if (m_pBlind) m_pBlind->run_action(plat::act::fade_in(kSlideSeconds));

  // Anywhere on the screen closes the view.
  m_menu.add(nullptr, 0, static_cast<int>(plat::kDesignWidth), 0, static_cast<int>(plat::kDesignHeight), 0, 1.f, 0.9f);
}

void CLayerGameDetail::draw_running_score(const RunningScore& score, float title_width) {
  // One line read across the band: its first parts left of the centred
  // title, the rest and the total right of it. The categories go left; when
  // the right side does not fit, parts move left one by one, first with
  // spaced separators, then with tight ones.
  const float title_left = kTitleX - title_width / 2 - kRunningGap;
  const float title_right = kTitleX + title_width / 2 + kRunningGap;
  m_pRunningLeft =
      m_pDraw->DrawText(m_pPanel, "", title_left, kTitleY, kFontFile, kRunningSize, kRunningInk, ALIGN_RIGHT_MIDDLE);
  m_pRunningRight =
      m_pDraw->DrawText(m_pPanel, "", title_right, kTitleY, kFontFile, kRunningSize, kRunningInk, ALIGN_LEFT_MIDDLE);
  if (!m_pRunningLeft || !m_pRunningRight) return;
  // Measures by really setting both labels, so the texts of the last call are the ones that stay
  // on screen. The loops below can therefore return at the first split that fits.
  auto fits = [&](int split, const char* separator) {
    m_pRunningLeft->set_text(score.parts_text(0, split, separator));
    m_pRunningRight->set_text(score.rest_text(split, separator));
    return m_pRunningLeft->content_size().width <= title_left - kBandInset &&
           m_pRunningRight->content_size().width <= kBandRight - title_right;
  };
  for (const char* separator : {" · ", "·"}) {
    for (int split = score.categories; split <= score.count; ++split) {
      if (fits(split, separator)) return;
    }
  }
  // Nothing fitted, so the split with just the categories on the left is set again; otherwise the
  // last split tried would remain.
  fits(score.categories, "·");
}

void CLayerGameDetail::draw_check_code() {
  const std::string& code = table_recorder().check_code();
  if (code.empty()) return;
  // A code shorter than eight digits is shown whole.
  m_pCheckCode = m_pDraw->DrawText(m_pPanel, kCheckCodeCaption + code.substr(0, kCheckCodeDigits), kTitleX,
                                   kCheckCodeY, kFontFile, kCheckCodeSize, kBlack, ALIGN_CENTER_MIDDLE);
}

void CLayerGameDetail::drawCard(plat::Node* panel) {
  const CGamePlayer& player = table_hand()->m_player[m_nSeat];
  plat::TexturePtr sheet = m_pDraw->GetTexture(kFolderGame, AppManagerUi::kCardSheet);
  for (int row = 0; row < kCardClasses; ++row) {
    m_pDraw->DrawText(panel, GetCardClassCaption(row), 16, kCaptionY[row], kFontFile, 14, kBlack, ALIGN_LEFT_MIDDLE);
    const S_GAIN_CARD* pile = player.gain_pile(row);
    const int capacity = CGamePlayer::gain_capacity(row);
    // Walks the full capacity and passes the slot number on, so an empty slot leaves a gap and
    // later cards keep their places. A null pile leaves its caption with no cards.
    for (int i = 0; pile && i < capacity; ++i) makeCard(panel, pile[i].tag, sheet, row, i);
  }
}

void CLayerGameDetail::makeCard(plat::Node* panel, int tag, const plat::TexturePtr& sheet, int row, int index) {
  if (tag < 0) return;
  // Piles hold card tags, while the sheet is cut by picture number; a tag without a picture is
  // skipped.
  const int picture = table_cards()->get_pic_by_tag(tag);
  if (picture < 0) return;
  m_pDraw->createSpriteWithTexture(panel, sheet, card_cell(picture), card_corner(row, index), ALIGN_LEFT_TOP, true,
                                   kCardScale);
}

void CLayerGameDetail::func_normal() { set_state(State::Waiting); }

bool CLayerGameDetail::onTouchBegan(const plat::Touch& touch) { return press_button(m_menu, touch); }

void CLayerGameDetail::onTouchEnded(const plat::Touch&) {
  // The full-screen area is the sole entry in m_menu, so index 0 means it was pressed and
  // released.
  if (release_button(m_menu) == 0) closePop();
}

void CLayerGameDetail::onKeyReleased(plat::KeyEvent& event) {
  if (state() != State::Waiting) return;
  AppManagerUi::PlayEff(kEffButton);
  AppManagerUi::VibrateButton();
  stop_all_actions();
  closePop();
  event.handled = true;
}

void CLayerGameDetail::closePop() {
  // Leaving Waiting first keeps a second Back key from starting another close during the slide.
  set_state(State::Closing);
  using namespace plat::act;
  if (m_pPanel) {
    m_pPanel->run_action(sequence({
        ease_in_out(move_to(kSlideSeconds, plat::Point{kPanelX, start_y()}), kSlideEaseRate),
        call([this] { Move_Next(); }),
    }));
  } else {
    Move_Next();
    // Returns here because Move_Next closes the view, so its members are not used afterwards.
    return;
  }
  if (m_pBlind) m_pBlind->run_action(fade_out(kSlideSeconds));
}

void CLayerGameDetail::Move_Next() { close_without_result(); }
