#include "flow/HandFlow.h"

#include <cstring>

#include "profile/AppManager.h"

const char* hand_end_name(HandEnd end) {
  switch (end) {
    case HandEnd::Stop: return "stop";
    case HandEnd::President: return "president";
    case HandEnd::FloorPresident: return "floor_president";
    case HandEnd::ThreePuk: return "three_puk";
    case HandEnd::Nagari: return "nagari";
    case HandEnd::Cut: return "cut";
    case HandEnd::None: break;
  }
  return "none";
}

HandFlow::HandFlow(CGameManager& game, AppManager& profile, CardView& cards, PanelView& panels, BarView& bar,
                   TableHost& host, FlowScheduler& scheduler, FlowDecisions& decisions)
    : game_(game),
      card_(*game.m_card),
      profile_(profile),
      cards_(cards),
      panels_(panels),
      bar_(bar),
      host_(host),
      scheduler_(scheduler),
      decisions_(decisions) {}

// ---------------------------------------------------------------------------
// Scene start

void HandFlow::create_scene() {
  selected_column_ = -1;
  set_input(TableInput::Created);
  game_.loadGamePlay();
  initStartScene();
}

void HandFlow::initStartScene() {
  if (game_.isResumable()) {
    loadGameScene();
  } else {
    restartGame();
  }
}

// A saved hand laid out at once: the bomb dummy cards get fresh tags, the
// panels and the top bar show the saved hand (its stake and level), the floor
// is merged (which may find a president on it) and the saved seat's turn
// check follows.
void HandFlow::loadGameScene() {
  host_.request_advert();
  next_dummy_tag_ = game_.renumberBombCards();
  cards_.loadCard();
  init_gui();
  bar_.update_bar();
  set_arrange_badak();
  begin_report(true);
  boundary(FlowBoundary::HandStart);
  // As a step of its own, so that a run stopped at this boundary leaves the
  // hand exactly as it was taken back.
  after(0.0f, FlowStep::GamePlayTurnCheck);
}

void HandFlow::run(FlowStep step) {
  switch (step) {
    case FlowStep::RestartGame: restartGame(); return;
    case FlowStep::StartChkPopUp: start_chk_pop_up(); return;
    case FlowStep::StartChkPasan: start_chk_pasan(); return;
    case FlowStep::ToastSeat0: onPasanToastMsg(0); return;
    case FlowStep::ToastSeat1: onPasanToastMsg(1); return;
    case FlowStep::ToastSeat2: onPasanToastMsg(2); return;
    case FlowStep::StartGame: start_game(); return;
    case FlowStep::OnEndReadyCard: onEndReadyCard(); return;
    case FlowStep::SetDealCardToBadak: setDealCardToBadak(); return;
    case FlowStep::SetDealCardToUser: setDealCardToUser(); return;
    case FlowStep::OnEndDealCard: onEndDealCard(); return;
    case FlowStep::SetArrangeBonusOnBadak: set_arrange_bonus_on_badak(); return;
    case FlowStep::GamePlayTurnCheck: game_play_turn_check(); return;
    case FlowStep::PlayCardForSelCard: play_card_for_SelCard(); return;
    case FlowStep::GamePlayCardBack: game_play_card_back(); return;
    case FlowStep::GamePlayResultPopup: game_play_result_popup(); return;
    case FlowStep::GamePlayResultEff: game_play_result_eff(); return;
    case FlowStep::GamePlayResultGo: game_play_result_go(); return;
    case FlowStep::ComputerGoStop: computer_go_stop(); return;
    case FlowStep::OpenPopResult: openPopResult(); return;
    case FlowStep::StartChkNewRecord: start_chk_new_record(); return;
    case FlowStep::CheckFrontAD: checkFrontAD(); return;
    case FlowStep::ComputerThink: computer_think(); return;
  }
}

// ---------------------------------------------------------------------------
// Shared card moves

// The next pile card onto the floor: slot -1 takes position 0 of the lowest
// empty slot (that slot is returned), a given slot its lowest free position
// (that position is returned).
int32_t HandFlow::set_card_back_to_badak(float delay, int32_t slot) {
  const int32_t tag = card_.move_card_cursor();
  const int32_t placed = card_.set_tag_to_badak(tag, slot);
  const int32_t used_slot = slot < 0 ? placed : slot;
  const int32_t used_pos = slot < 0 ? 0 : placed;
  cards_.actionMoveCardBackToBadakAtDeal(delay, tag, used_slot, used_pos);
  return placed;
}

void HandFlow::set_card_back_to_player(float delay, int32_t seat, int32_t column) {
  const int32_t tag = card_.move_card_cursor();
  const int32_t used = game_.playerOwnSetTag(seat, tag, column);
  cards_.actionMoveCardBackToPlayer(delay, seat, tag, used);
}

// Mode 0 a capture, 1 a card taken from another seat's pile, 2 a bonus card
// from the hand, negative: no motion.
void HandFlow::set_card_player_get(float delay, int32_t seat, int32_t tag, int32_t mode) {
  const int32_t pic = card_.get_pic_by_tag(tag);
  const int32_t card_class = game_.getGainClass(pic);
  const int32_t index = game_.playerGainSetTag(seat, tag, pic, card_class);
  if (index < 0) return;
  if (mode == 0 || mode == 1) {
    cards_.actionMoveCardToPlayerGet(delay, seat, tag, card_class, index, mode == 1);
  } else if (mode == 2) {
    cards_.actionMoveCardToPlayerGetOwn(delay, seat, tag, index);
  }
  refresh_profile();
}

void HandFlow::set_card_badak_to_player(float delay, int32_t seat, int32_t slot, int32_t pos) {
  set_card_player_get(delay, seat, card_.remove_tag_on_badak(slot, pos), 0);
}

// The hand sorted in place (regular cards in picture order, then bomb dummy
// cards and played-out entries), then every card sprite sent to its column.
void HandFlow::set_arrange_player_own(int32_t seat, float delay) {
  CGamePlayer& player = game_.m_player[seat];
  player.sort_own_cards();
  for (int32_t column = CGamePlayer::kOwnCards - 1; column >= 0; --column) {
    const int32_t tag = player.own[column].tag;
    if (tag >= 0 && tag < kTagPlayedOut) cards_.set_sprite_player_arrange(delay, seat, tag, column);
  }
}

// Floor merge: later slots headed by an earlier slot's month move onto it;
// then the first slot holding four regular cards makes the floor president.
void HandFlow::set_arrange_badak() {
  for (int32_t s = 0; s < CGameCard::kSlots - 1; ++s) {
    const int32_t pic = card_.get_pic_on_badak(s, 0);
    if (pic < 0) continue;
    for (int32_t t = s + 1; t < CGameCard::kSlots; ++t) {
      const int32_t other = card_.get_pic_on_badak(t, 0);
      if (other < 0 || CGameCard::getMonthCode(other) != CGameCard::getMonthCode(pic)) continue;
      const int32_t pos = card_.move_badak_card(s, t);
      if (pos >= 0) cards_.set_sprite_badak_arrange(0.3f, 0.3f, card_.get_tag_on_badak(s, pos), s, pos);
    }
  }
  for (int32_t s = 0; s < CGameCard::kSlots; ++s) {
    if (card_.get_count_badak_pos_card_except_bonus(s) > 3) {
      game_.pop_set_president_badak(CGameCard::getMonthCode(card_.get_pic_on_badak(s, 0)));
      break;
    }
  }
}

int32_t HandFlow::update_score(int32_t seat) {
  const int32_t score = game_.m_player[seat].get_game_score();
  panels_.update_score(seat, score);
  return score;
}

void HandFlow::refresh_profile() {
  for (int32_t seat = 0; seat < kGameSeats; ++seat) game_.m_player[seat].get_game_score();
  panels_.refresh_profile();
}

void HandFlow::init_gui() {
  for (int32_t seat = 0; seat < kGameSeats; ++seat) game_.m_player[seat].get_game_score();
  panels_.initGUI();
}

int32_t HandFlow::update_stat(int32_t kind) {
  const int32_t count = (kind >= 1 && kind <= 3) ? game_.updatePlayerStat(kind - 1) : -1;
  panels_.update_player_stat_all();
  return count;
}

// A bomb dummy card with the next free tag goes into the hand column.
int32_t HandFlow::make_card_bomb(int32_t seat, int32_t column) {
  const int32_t tag = next_dummy_tag_++;
  game_.playerOwnSetTag(seat, tag, column);
  cards_.make_card_bomb(seat, column, tag);
  return tag;
}

// ---------------------------------------------------------------------------
// The report

void HandFlow::begin_report(bool resumed) {
  report_.first_seat = game_.m_firstSeat;
  report_.resumed = resumed;
  std::memcpy(report_.deck, card_.card_deck, sizeof(report_.deck));
  report_.turn_count = 0;
  report_.end = HandEnd::None;
  report_.winner = -1;
  report_.has_records = false;
}

void HandFlow::record_turn(int32_t seat, int32_t column, int32_t tag, int32_t drawn, int32_t result) {
  if (report_.turn_count >= kMaxTurnsPerHand) return;
  report_.turns[report_.turn_count++] = {seat, column, tag, drawn, result};
}

void HandFlow::finish_report(HandEnd end) {
  report_.end = end;
  report_.winner = (end == HandEnd::Nagari || end == HandEnd::Cut) ? -1 : game_.m_winner;
  for (int32_t seat = 0; seat < kGameSeats; ++seat) {
    report_.scores[seat] = game_.m_player[seat].current_score;
    report_.money[seat] = game_.m_money[seat];
  }
  for (int i = 0; i < 2; ++i) {
    const S_WIN_SCORE_INFO& info = game_.m_scoreInfo[i];
    report_.records[i] = {info.loser_seat, info.money_owed, info.money_paid, info.total_mul, info.winner_score};
  }
  report_.level = profile_.data.level;
  report_.big = profile_.data.big_game_multiplier;
}

void HandFlow::hand_ended(HandEnd end) {
  finish_report(end);
  boundary(FlowBoundary::HandEnd);
}
