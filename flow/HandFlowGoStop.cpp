// After a play: result events, the score check, go or stop, the wins, the
// nagari and the passing of the turn; the decision popups and their close.
#include "flow/HandFlow.h"

namespace {

// Weighted pi counts at which a seat is out of pibak danger: none at all, or
// enough that the rule no longer applies.
constexpr int32_t kPibakSafeCount = 6;

enum WinKind : int32_t { WIN_STOP = 0, WIN_PRESIDENT = 1, WIN_THREE_PUK = 2 };

}  // namespace

// The question kind (unless -1: the core's kind stays) is asked through a
// decision popup; the answer comes back through proc_pop_game_close.
void HandFlow::open_game_popup(int32_t kind) {
  if (kind != -1) game_.m_question.kind = kind;
  set_input(TableInput::DecisionOpen);
  decisions_.open_game_popup();
}

void HandFlow::proc_pop_game_close() {
  const int32_t kind = game_.m_question.kind;
  const int32_t answer = game_.m_question.answer;
  game_.clearQuestion(kind);
  set_input(TableInput::Resolving);
  switch (kind) {
    case QUESTION_EVENT_FIRST_PUK:
    case QUESTION_EVENT_TWO_PUKS:
    case QUESTION_EVENT_FIRST_DDADAK:
      panels_.update_money();
      game_play_result_go();
      return;
    case QUESTION_GO_STOP: setPopResultGo(answer); return;
    case QUESTION_PRESIDENT: setPopResultPresident(answer); return;
    case QUESTION_CUP: setPopResultDoublePi(answer); return;
    case QUESTION_SELECT_CARD: setPopResultCardSelect(answer); return;
    case QUESTION_PRESIDENT_BADAK: setPopResultPresident(3); return;
    default: return;
  }
}

void HandFlow::game_play_result_go() {
  const int32_t seat = game_.m_turnSeat;
  CGamePlayer& player = game_.m_player[seat];
  const int32_t event = game_.m_question.event;
  if (event >= EVENT_FIRST_PUK && event <= EVENT_FIRST_DDADAK) {
    // The notice is opened before the payment so that it shows what each
    // seat holds before paying, which is what caps the amount it pays.
    open_game_popup(event);
    game_.setResultEvent(event, seat);
    return;
  }
  if (event == EVENT_THREE_PUKS || event == EVENT_THREE_PUKS_ROW) {
    setWinDefault(event);
    return;
  }
  set_arrange_player_own(seat, 0.0f);
  game_deal_arrange();
  for (int32_t s = 0; s < kGameSeats; ++s) update_score(s);
  const int32_t score = player.get_game_score();
  player.current_score = score;
  chkBak_Mark(score);
  if (game_.isGoScore(seat, score)) {
    player.last_go_score = score;
    game_.setWinScoreInfo(seat);
    report_.has_records = true;
    if (game_.playerOwnCountCard(seat) <= 0) {
      setWin(WIN_STOP);
    } else if (seat != kHumanSeat) {
      // Decided on the next step, so that the snapshot the go saves holds
      // the danger flags set below.
      after(0.0f, FlowStep::ComputerGoStop);
    } else {
      game_.pop_set_go(player.go_count);
      open_game_popup(-1);
    }
    setBak_Mark_by_ScoreInfo(0);
    setBak_Mark_by_ScoreInfo(1);
  } else {
    game_play_turn_end(0.1f);
  }
  refresh_profile();
}

// Danger flags of the seat to move that no longer apply are cleared.
void HandFlow::chkBak_Mark(int32_t score) {
  const int32_t seat = game_.m_turnSeat;
  CGamePlayer& player = game_.m_player[seat];
  uint8_t* flags = player.warn_flag;
  if (flags[WARN_GWANGBAK] != 0 && player._get_count_getcard(CARD_KWANG, true, -1) > 0) flags[WARN_GWANGBAK] = 0;
  const bool go_score = game_.isGoScore(seat, score);
  if (flags[WARN_MUNGBAK] != 0 && go_score) flags[WARN_MUNGBAK] = 0;
  if (flags[WARN_GOBAK] != 0 && go_score) flags[WARN_GOBAK] = 0;
  if (flags[WARN_PIBAK] != 0) {
    const int32_t pi = player._get_count_getcard(CARD_PI, true, -1);
    if (pi <= 0 || pi >= kPibakSafeCount) flags[WARN_PIBAK] = 0;
  }
}

// Danger flags of the loser of a settlement record.
void HandFlow::setBak_Mark_by_ScoreInfo(int32_t record) {
  const S_WIN_SCORE_INFO& info = game_.m_scoreInfo[record];
  CGamePlayer* loser = game_.get_player(info.loser_seat);
  if (loser == nullptr) return;
  uint8_t* flags = loser->warn_flag;
  if (info.gwangbak_mul == 2) flags[WARN_GWANGBAK] = 1;
  if (info.mungbak_mul == 2) flags[WARN_MUNGBAK] = 1;
  if (info.pibak_mul == 2) flags[WARN_PIBAK] = 1;
  if (info.loser_seat == game_.m_firstGoSeat) flags[WARN_GOBAK] = 1;
  if (flags[WARN_PIBAK] != 0 && loser->_get_count_getcard(CARD_PI, true, -1) == 0) flags[WARN_PIBAK] = 0;
}

void HandFlow::computer_go_stop() { computer_decide(AI_DECIDE_GO, 0); }

// Answer 1 stops; any other answer goes.
void HandFlow::setPopResultGo(int32_t answer) {
  if (answer == 1) {
    setWin(WIN_STOP);
    return;
  }
  const int32_t go_count = update_stat(1);
  const int32_t score = update_score(game_.m_turnSeat);
  game_.playerSetGoSelect(score);
  const float length = cards_.effAni_Go(go_count, 0.0f);
  game_play_turn_end(length + 0.2f);
}

void HandFlow::setWin(int32_t kind) {
  float length = 0.0f;
  if (kind == WIN_STOP) {
    game_.m_nagari = 0;
    game_.setGameResult();
    length = cards_.effAni_Stop(0.0f);
    win_end_ = HandEnd::Stop;
  } else if (kind == WIN_PRESIDENT) {
    game_.setGameResult();
    length = cards_.effAni_President(0.0f);
  } else {
    game_.setGameResult();
    length = cards_.effAni_3Puk(0.0f);
    win_end_ = HandEnd::ThreePuk;
  }
  hand_ended(win_end_);
  after(length + 0.2f, FlowStep::OpenPopResult);
}

void HandFlow::setWinDefault(int32_t event) {
  game_.setWinScoreInfoDefult(game_.m_turnSeat, game_.getEventScore(event));
  report_.has_records = true;
  setWin(WIN_THREE_PUK);
}

// 0 plays on; 1 cashes a president in hand in for 10 points; the floor
// president arrives here with 3.
void HandFlow::setPopResultPresident(int32_t answer) {
  constexpr int32_t kPresidentScore = 10;
  constexpr int32_t kFloorPresidentScore = 3;
  if (answer != 0) {
    game_.setWinScoreInfoDefult(game_.m_turnSeat, answer == 1 ? kPresidentScore : kFloorPresidentScore);
    report_.has_records = true;
    win_end_ = answer == 1 ? HandEnd::President : HandEnd::FloorPresident;
    setWin(WIN_PRESIDENT);
    return;
  }
  game_.setPresidentGo();
  if (game_.m_turnSeat == kHumanSeat) cards_.setViewOwnCard(false);
  set_input(TableInput::HumanTurn);
  decisions_.await_human_play();
}

void HandFlow::game_play_turn_end(float extra) {
  bool cards_left = false;
  for (int32_t seat = 0; seat < kGameSeats; ++seat) {
    if (game_.playerOwnCountCard(seat) > 0) cards_left = true;
  }
  if (!cards_left) {
    game_.m_nagari = 1;
    const float length = cards_.effAni_Nagari(0.0f);
    game_.saveGamePlay(0);
    hand_ended(HandEnd::Nagari);
    after(length + extra + 0.5f, FlowStep::RestartGame);
    return;
  }
  game_.setFirst();
  game_.m_turnSeat = (game_.m_turnSeat + 1) % kGameSeats;
  after(extra, FlowStep::GamePlayTurnCheck);
  game_.saveGamePlay(1);
  boundary(FlowBoundary::TurnEnd);
}

// The holes of the floor slots closed, every floor card sent to its place.
void HandFlow::game_deal_arrange() {
  card_.set_arrange_badak_blank();
  for (int32_t slot = 0; slot < CGameCard::kSlots; ++slot) {
    for (int32_t pos = 0; pos < CGameCard::kSlotPositions; ++pos) {
      const int32_t tag = card_.get_tag_on_badak(slot, pos);
      if (tag >= 0) cards_.set_sprite_badak_arrange_result(tag, slot, pos);
    }
  }
}

void HandFlow::openPopResult() {
  refresh_profile();
  set_input(TableInput::ResultOpen);
  decisions_.open_result_popup();
}

void HandFlow::proc_result_close() {
  set_input(TableInput::ResultClosed);
  after(0.2f, FlowStep::StartChkNewRecord);
}
