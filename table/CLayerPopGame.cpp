/*
 * Puts the table hand's pending question on screen and writes the player's choice back into it.
 * init reads the question's kind, lets one build function fill the background and m_menu, and
 * starts the opening animation, which ends in openDone. The index of the released button in m_menu
 * becomes m_question.answer, so the order in which buttons are added defines what the answers
 * mean. After kCloseDelay, Move_Next removes the popup. The hint button stays outside m_menu, so
 * pressing it does not answer the question.
 */
#include "table/CLayerPopGame.h"

#include <algorithm>
#include <limits>

#include "flow/TableHand.h"
#include "frontend/AppManagerPop.h"
#include "frontend/ScoreTexts.h"
#include "frontend/UiText.h"
#include "rules/CGameManager.h"
#include "shell/AppManagerUi.h"
#include "shell/CDraw.h"
#include "shell/SoundTable.h"
#include "table/PopupCells.h"
#include "table/PopupMoneyRow.h"
#include "table/TextPlate.h"

namespace {

// Button pictures of the popup button sheet.
constexpr int kPictureConfirm = 0;
constexpr int kPictureGo = 1;
constexpr int kPictureStop = 2;
constexpr int kPictureCupTen = 3;
constexpr int kPictureCupDoublePi = 4;

constexpr int kCardsPerMonth = 4;

// The go/stop preview line, in the gap between the lower money row (down to
// 111) and the buttons (up to 82).
constexpr float kPreviewY = 100;  // clear of a hint frame round a button
constexpr int kPreviewSize = 16;

constexpr RvColor4B kBlack{0, 0, 0, 255};
constexpr RvColor4B kWhite{255, 255, 255, 255};

// Title text of each question kind (-1: none).
int title_text_of(int kind) {
  switch (kind) {
    case QUESTION_EVENT_FIRST_PUK: return 6;
    case QUESTION_EVENT_TWO_PUKS: return 7;
    case QUESTION_EVENT_FIRST_DDADAK: return 5;
    case QUESTION_PRESIDENT: return 12;
    case QUESTION_CUP: return 9;
    case QUESTION_SELECT_CARD: return 8;
    case QUESTION_PRESIDENT_BADAK: return 12;
    // Go/stop also ends here: build_go_stop writes its own heading, because that text contains the
    // go number.
    default: return -1;
  }
}

constexpr text_plate::Look kHintButtonLook{18, plat::Color{255, 226, 90, 255}, plat::Color{20, 40, 20, 220}};
constexpr text_plate::Look kHintMarkLook{16, plat::Color{40, 24, 0, 255}, plat::Color{255, 214, 0, 255}};
// The same yellow as the hint mark's plate (255, 214, 0), written as fractions of 1.
constexpr RvColor4F kHintFrame{1.f, 214 / 255.f, 0.f, 1.f};
constexpr float kHintFramePad = 4, kHintFrameWidth = 4;
// Lets show_hint find and remove the previous mark.
constexpr int kTagHintMark = 900;

uint64_t multiply_saturated(uint64_t a, uint64_t b) {
  // Divides instead of multiplying, so the test itself cannot overflow. With a = 2 the limit for b
  // is 2^63 - 1, and b = 2^63 gives the maximum value. The zero check comes first to avoid
  // dividing by 0.
  if (a != 0 && b > std::numeric_limits<uint64_t>::max() / a) return std::numeric_limits<uint64_t>::max();
  return a * b;
}

}  // namespace

bool CLayerPopGame::init() {
  m_pGame = table_hand();
  bind_touch(true);
  bind_keys();
  set_state(State::Opening);
  m_nKind = m_pGame->m_question.kind;
  // Has to happen before the build functions run, because answers are indexes into this list.
  m_menu.clear();

  m_pBackground = AppManagerUi::make_sprite_pop_bg(this, title_text_of(m_nKind), 0);
  switch (m_nKind) {
    case QUESTION_EVENT_FIRST_PUK:
    case QUESTION_EVENT_TWO_PUKS:
    case QUESTION_EVENT_FIRST_DDADAK: build_event_notice(); break;
    case QUESTION_GO_STOP: build_go_stop(); break;
    case QUESTION_PRESIDENT:
    case QUESTION_PRESIDENT_BADAK: build_president(); break;
    case QUESTION_CUP: build_cup(); break;
    case QUESTION_SELECT_CARD: build_card_choice(); break;
    default:
      // No question of this kind is ever asked; a confirm button still lets
      // the hand go on.
      if (m_pBackground) AppManagerUi::init_sprite_button(m_pBackground, m_menu, kPictureConfirm, -1);
      break;
  }

  if (m_pBackground)
    AppManagerUi::make_open_pop_ani(this, m_pBackground, [this] { openDone(); });
  else
    openDone();
  AppManagerUi::PlayEff(m_nKind == QUESTION_GO_STOP ? kEffPopupGoStop : kEffPopup);
  return true;
}

void CLayerPopGame::build_event_notice() {
  if (!m_pBackground) return;
  const int mover = m_pGame->m_turnSeat;
  // Seat 0 is the human: when it made the event the other seats' rows carry a plus, otherwise the
  // rows carry a minus.
  const bool gained = mover == 0;
  m_pDraw->DrawText(m_pBackground, GetUiText(gained ? 17 : 18), 200, 198, kFontFile, 18, kBlack, ALIGN_CENTER_MIDDLE);
  // A negative score is raised to 0 before the cast, since -1 would turn into a huge unsigned
  // number.
  const uint64_t amount =
      multiply_saturated(static_cast<uint64_t>(std::max(m_pGame->getEventScore(m_nKind), 0)), m_pGame->m_seedMoney);
  // The mover gets no row and uses up no height, so the rows stand at 162, then 128, without a
  // gap.
  float y = 162;
  for (int seat = 0; seat < kGameSeats; ++seat) {
    if (seat == mover) continue;
    make_sprite_money_num(amount, seat, gained ? kResultSignPlus : kResultSignMinus, 200, y, false);
    y -= 34;
  }
  AppManagerUi::init_sprite_button(m_pBackground, m_menu, kPictureConfirm, -1);
}

void CLayerPopGame::build_go_stop() {
  if (!m_pBackground) return;
  // param[0] counts the goes already made: with 1 there, the heading offers go number 2.
  const int next_go = m_pGame->m_question.param[0] + 1;
  m_pDraw->DrawText(m_pBackground, UiTextWithInts(11, {next_go}), 200, 256, kFontFile, 36, kBlack, ALIGN_CENTER_MIDDLE);
  m_pDraw->DrawText(m_pBackground, GetUiText(16), 200, 198, kFontFile, 18, kBlack, ALIGN_CENTER_MIDDLE);

  // Go-bak: the seat that went first and is not the one asking pays both
  // records, the other loser nothing.
  const bool go_bak = m_pGame->isGoBak(m_pGame->m_turnSeat);
  const int first_go = m_pGame->m_firstGoSeat;
  const uint64_t both =
      popup_row::add_saturated(m_pGame->m_scoreInfo[0].money_owed, m_pGame->m_scoreInfo[1].money_owed);
  for (int k = 0; k < 2; ++k) {
    const S_WIN_SCORE_INFO& record = m_pGame->m_scoreInfo[k];
    const int loser = record.loser_seat;
    uint64_t amount = record.money_owed;
    // If the records owe 300 and 500 and the second loser went first, the rows read 0 and 800.
    // Without go-bak they read 300 and 500.
    if (go_bak) amount = loser == first_go ? both : 0;
    make_sprite_money_num(amount, loser, kResultSignPlus, 200, k == 0 ? 162.f : 128.f, go_bak && loser == first_go);
  }
  // Between the second row and the buttons: cards left and the go-bak risk.
  m_pDraw->DrawText(m_pBackground, go_stop_preview(*m_pGame), 200, kPreviewY, kFontFile, kPreviewSize, kBlack,
                    ALIGN_CENTER_MIDDLE);
  AppManagerUi::init_sprite_button(m_pBackground, m_menu, kPictureGo, kPictureStop);
}

void CLayerPopGame::build_president() {
  if (!m_pBackground) return;
  const int month = m_pGame->m_question.param[0];
  // A month outside the range shows no cards, but the buttons below are still added.
  if (month >= 0 && month < CGameCard::kMonths) {
    const float xs[kCardsPerMonth] = {74, 158, 242, 326};
    // Pictures are numbered four to a month, so month 2 shows 8 to 11. The centres are 84 apart
    // and a card at scale 0.8 is about 78 wide, which leaves a narrow gap.
    for (int i = 0; i < kCardsPerMonth; ++i) add_card(kCardsPerMonth * month + i, xs[i], 158, 0.8f);
  }
  if (m_nKind == QUESTION_PRESIDENT_BADAK)
    AppManagerUi::init_sprite_button(m_pBackground, m_menu, kPictureConfirm, -1);
  else
    AppManagerUi::init_sprite_button(m_pBackground, m_menu, kPictureGo, kPictureStop);
}

void CLayerPopGame::build_cup() {
  if (!m_pBackground) return;
  add_card(kCupPicture, 200, 158, 0.8f);
  AppManagerUi::init_sprite_button(m_pBackground, m_menu, kPictureCupTen, kPictureCupDoublePi);
}

void CLayerPopGame::build_card_choice() {
  if (!m_pBackground) return;
  // Each card is its own button: answer 0 takes the card at slot position 0,
  // answer 1 the one at position 1.
  plat::Sprite* left = add_card(m_pGame->m_question.param[0], 140, 128, 1.f);
  plat::Sprite* right = add_card(m_pGame->m_question.param[1], 260, 128, 1.f);
  // Touch areas are in screen units, while the cards are placed on the background. Card centres
  // 140 and 260 match area centres 210 and 330, an offset of 70, so moving a card means moving its
  // area too. A card that could not be made still gets its area, which keeps the second answer at
  // index 1.
  m_menu.add(left, 160, 260, 460, 620, 0, 1.f, 0.9f);
  m_menu.add(right, 280, 380, 460, 620, 0, 1.f, 0.9f);
}

// Needs m_pBackground, which the callers check first. Bonus pictures are refused like any number
// out of range.
plat::Sprite* CLayerPopGame::add_card(int picture, float x, float y, float scale) {
  if (picture < 0 || picture >= kFirstBonusPicture) return nullptr;
  plat::SpritePtr card = AppManagerUi::make_sprite_card(picture, x, y, scale);
  if (!card) return nullptr;
  // Taken before the move, which empties the shared pointer; the background then keeps the sprite
  // alive.
  plat::Sprite* raw = card.get();
  m_pBackground->add_child(std::move(card));
  return raw;
}

void CLayerPopGame::make_sprite_money_num(uint64_t amount, int seat, int sign, float x, float y, bool highlight) {
  plat::TexturePtr sheet = m_pDraw->GetTexture(kFolderMenu, popup_cells::kObjectSheet);
  plat::Sprite* row = m_pDraw->createSpriteWithTexture(m_pBackground, sheet, popup_cells::kDecisionRowStrip,
                                                       plat::Point{x, y}, ALIGN_CENTER_MIDDLE, true, 1.f);
  if (!row) return;
  m_pDraw->createSpriteWithTexture(row, sheet, popup_cells::seatName(seat), plat::Point{37, 17}, ALIGN_CENTER_MIDDLE,
                                   true, 1.f);
  if (highlight)
    m_pDraw->createSpriteWithTexture(row, sheet, popup_cells::kGoBakBadge, plat::Point{-16, 38}, ALIGN_CENTER_MIDDLE,
                                     true, 1.f);
  // A row never shows more than the seat holds.
  const uint64_t held = seat >= 0 && seat < kGameSeats ? m_pGame->m_money[seat] : 0;
  m_pDraw->DrawText(row, popup_row::signed_money_text(sign, std::min(amount, held)), 234, 18, kFontFile, 18, kWhite,
                    ALIGN_RIGHT_MIDDLE);
}

void CLayerPopGame::openDone() { set_state(State::Waiting); }

void CLayerPopGame::enable_hint(std::function<void()> request) {
  // A second call changes nothing and keeps the first request. The kinds let through below are
  // those where the player has a real choice to make, apart from the president question.
  if (!m_pBackground || m_pHintButton) return;
  if (m_nKind != QUESTION_GO_STOP && m_nKind != QUESTION_CUP && m_nKind != QUESTION_SELECT_CARD) return;
  m_fnHint = std::move(request);
  m_pHintButton = text_plate::make(m_pBackground, "훈수", plat::Point{kHintX, kHintY}, kHintButtonLook, 1);
}

void CLayerPopGame::show_hint(int answer) {
  // answer uses the same numbering as m_question.answer. An entry without a sprite has nothing to
  // frame, so an earlier mark is left in place.
  if (!m_pBackground || answer < 0 || answer >= m_menu.count || !m_menu.menu[answer].sprite) return;
  m_pBackground->remove_child_by_tag(kTagHintMark);
  // A frame around the answer's button (or card), in the background's
  // coordinates, with a small "훈수" plate on its bottom edge (the space
  // above a button holds the amounts).
  const plat::Sprite* button = m_menu.menu[answer].sprite;
  const plat::Size size = button->content_size();
  // A card of 98 x 144 at (140, 128) and scale 1 gives w = 106, h = 152 and the lower-left corner
  // (87, 52). The strips lie outside that box, so the frame reaches from (83, 48) to (197, 208).
  const float w = size.width * button->scale() + 2 * kHintFramePad, h = size.height * button->scale() + 2 * kHintFramePad;
  const float x = button->position().x - w / 2, y = button->position().y - h / 2, t = kHintFrameWidth;
  plat::NodePtr mark = plat::Node::create();
  plat::Node* m = mark.get();
  // The bottom and top strips include the corners; the two side strips just fill the height
  // between them.
  m_pDraw->make_blind(m, x - t, y - t, w + 2 * t, t, kHintFrame);
  m_pDraw->make_blind(m, x - t, y + h, w + 2 * t, t, kHintFrame);
  m_pDraw->make_blind(m, x - t, y, t, h, kHintFrame);
  m_pDraw->make_blind(m, x + w, y, t, h, kHintFrame);
  text_plate::make(m, "훈수", plat::Point{x + w / 2, y + 6}, kHintMarkLook, 1);
  m_pBackground->add_child(mark, 2, kTagHintMark);
}

bool CLayerPopGame::hint_touched(const plat::Touch& touch) const {
  if (!m_pHintButton) return false;
  // Brings the screen position into the background's coordinates, in which the hint button was
  // placed.
  const float x = touch.location.x - kBackgroundLeft, y = touch.location.y - kBackgroundBottom;
  return x >= kHintX - kHintHalfW && x <= kHintX + kHintHalfW && y >= kHintY - kHintHalfH && y <= kHintY + kHintHalfH;
}

bool CLayerPopGame::onTouchBegan(const plat::Touch& touch) {
  // Tested before the menu, so a touch on the hint never reaches an answer button. The held flag
  // then sends the end of this touch to the hint branch.
  if (state() == State::Waiting && hint_touched(touch)) {
    m_bHintHeld = true;
    m_pHintButton->set_scale(0.9f);
    return true;
  }
  return press_button(m_menu, touch);
}

void CLayerPopGame::onTouchEnded(const plat::Touch&) {
  if (m_bHintHeld) {
    m_bHintHeld = false;
    m_pHintButton->set_scale(1.f);
    AppManagerUi::PlayEff(kEffButton);
    // Runs the request with the popup still open and the answer untouched; the player can go on to
    // choose.
    if (m_fnHint) m_fnHint();
    return;
  }
  const int index = release_button(m_menu);
  if (index < 0) return;
  // Stored before the delayed close, so the answer is already in the hand when the popup goes
  // away.
  m_pGame->m_question.answer = index;
  m_nResult = 0;
  set_state(State::Pressed);
  m_pDraw->delay_and_callfunc(this, kCloseDelay, [this] { Move_Next(); });
}

void CLayerPopGame::onTouchCancelled(const plat::Touch&) {
  m_menu.release();
  // A cancelled touch restores the button's size and makes no request. The held flag is set only
  // when m_pHintButton exists, so the pointer is good here.
  if (m_bHintHeld) m_pHintButton->set_scale(1.f);
  m_bHintHeld = false;
}

void CLayerPopGame::onKeyReleased(plat::KeyEvent& event) {
  // The question cannot be dismissed: the key is taken and does nothing.
  if (state() == State::Waiting) event.handled = true;
}

void CLayerPopGame::Move_Next() {
  set_state(State::Removing);
  close_without_result();
}

// Closes at once without the delay and leaves m_question.answer as it was.
void CLayerPopGame::closePopup() { Move_Next(); }
