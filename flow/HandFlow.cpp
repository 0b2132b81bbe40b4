#include "flow/HandFlow.h"

#include <cstring>

#include "flow/ProfileSteps.h"
#include "platform/os/Clock.h"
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
      card_(game.m_table),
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
  loadGamePlay(game_, profile_);
  initStartScene();
}

void HandFlow::initStartScene() {
  if (isResumable(profile_)) {
    loadGameScene();
  } else {
    if (recorder_ != nullptr) recorder_->record_ended_before(game_, profile_);
    restartGame();
  }
}

// A saved hand laid out at once: the bomb dummy cards get fresh tags, the
// panels and the top bar show the saved hand (its stake and level), the floor
// is merged (which may find a president on it) and the saved seat's turn
// check follows.
void HandFlow::loadGameScene() {
  host_.request_advert();
  HandEngine::resumeHand(game_);
  if (recorder_ != nullptr) recorder_->resumed(game_);
  cards_.loadCard();
  init_gui();
  bar_.update_bar();
  HandEngine::mergeFloor(game_, static_cast<HandEventSink&>(*this));
  begin_report(true);
  tips_this_hand_ = false;
  boundary(FlowBoundary::HandStart);
  // As a step of its own, so that a run stopped at this boundary leaves the
  // hand exactly as it was taken back.
  after(0.0f, FlowStep::GamePlayTurnCheck);
}

void HandFlow::init_gui() {
  for (CGamePlayer& player : game_.m_player) player.get_game_score();
  panels_.initGUI();
}

HandInputs HandFlow::inputs() const {
  return {os::calendar_seconds(), getAiLevel(profile_, new_hand_ai_level_), profile_.data.big_game_multiplier};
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
    case FlowStep::OpenPopResult: openPopResult(); return;
    case FlowStep::StartChkNewRecord: start_chk_new_record(); return;
    case FlowStep::CheckFrontAD: checkFrontAD(); return;
    case FlowStep::ComputerThink:
      think_step_pending_ = false;
      computer_think();
      return;
    case FlowStep::PlayCardForSelCard:
      drive();
      selected_column_ = -1;
      return;
    // The hand's own steps: the engine knows which one is next.
    case FlowStep::SetDealCardToBadak:
    case FlowStep::SetDealCardToUser:
    case FlowStep::OnEndDealCard:
    case FlowStep::SetArrangeBonusOnBadak:
    case FlowStep::GamePlayTurnCheck:
    case FlowStep::GamePlayCardBack:
    case FlowStep::GamePlayResultPopup:
    case FlowStep::GamePlayResultEff:
    case FlowStep::GamePlayResultGo:
    case FlowStep::ComputerGoStop: drive(); return;
  }
}

// ---------------------------------------------------------------------------
// Driving the engine

void HandFlow::drive() {
  // No time passes while the engine runs: one reading of the inputs serves
  // the whole drive.
  const HandInputs now = inputs();
  for (;;) {
    switch (HandEngine::advance(game_, now, static_cast<HandEventSink&>(*this))) {
      case HandStop::Step: schedule_step(); return;
      case HandStop::Save: on_save(); break;
      case HandStop::Settle: on_settle(); break;
      case HandStop::Decision: ask_decision(); return;
      case HandStop::HandOver: return;
    }
  }
}

void HandFlow::on_save() {
  const HandPhase next = HandEngine::phase(game_);
  if (recorder_ != nullptr) {
    if (next == HandPhase::AfterDealSave) recorder_->dealt(game_, profile_);
    if (next == HandPhase::AfterTurnSave || next == HandPhase::AfterBonusSave) recorder_->snapshot_coming(game_);
    if (next == HandPhase::AfterNagari) recorder_->ending_coming(game_);
  }
  saveGamePlay(game_, profile_, HandEngine::saveState(game_));
  switch (next) {
    case HandPhase::AfterDealSave:
      begin_report(false);
      tips_this_hand_ = profile_.guide.tips_on();
      boundary(FlowBoundary::HandStart);
      return;
    case HandPhase::AfterTurnSave: boundary(FlowBoundary::TurnEnd); return;
    case HandPhase::AfterNagari:
      if (recorder_ != nullptr) recorder_->ended(game_, profile_);
      hand_ended(HandEnd::Nagari);
      after(ending_ + extra_ + 0.5f, FlowStep::RestartGame);
      return;
    default: return;
  }
}

// The money has moved; the profile's part of the result is saved, the win's
// effect shown and the result popup follows it.
void HandFlow::on_settle() {
  const HandEnd end = game_.m_engine.end;
  if (recorder_ != nullptr) recorder_->ending_coming(game_);
  setGameResult(game_, profile_, os::calendar_seconds());
  if (recorder_ != nullptr) recorder_->ended(game_, profile_);
  float length = 0.0f;
  if (end == HandEnd::Stop) {
    length = cards_.effAni_Stop(0.0f);
  } else if (end == HandEnd::ThreePuk) {
    length = cards_.effAni_3Puk(0.0f);
  } else {
    length = cards_.effAni_President(0.0f);
  }
  hand_ended(end);
  after(length + 0.2f, FlowStep::OpenPopResult);
}

// A popup for the human's questions and the notices, the human's turn to
// play, or a computer seat's decision.
void HandFlow::ask_decision() {
  const S_PENDING_DECISION& decision = HandEngine::decision(game_);
  if (decision.popup != 0) {
    set_input(TableInput::DecisionOpen);
    decisions_.open_game_popup();
    if (decision.kind == DecisionKind::GoStop && decision.seat == kHumanSeat) guide_moment(GuideTip::FirstGoScore);
    return;
  }
  if (decision.kind == DecisionKind::Card && decision.seat == kHumanSeat) {
    cards_.setViewOwnCard(false);
    set_input(TableInput::HumanTurn);
    decisions_.await_human_play();
    if (human_can_capture()) guide_moment(GuideTip::CanCapture);
    return;
  }
  if (decision.kind == DecisionKind::Card) cards_.setViewOwnCard(true);
  computer_decide(decision.kind, decision.which);
}

void HandFlow::game_play_card(int32_t column) {
  drop_hint();
  set_input(TableInput::Resolving);
  selected_column_ = column;
  answer_decision(column);
  drive();
  // A shake is shown before the card is played: the column stays chosen.
  if (HandEngine::phase(game_) != HandPhase::ShakeShown) selected_column_ = -1;
}

void HandFlow::proc_pop_game_close() {
  drop_hint();
  set_input(TableInput::Resolving);
  answer_decision(game_.m_question.answer);
  drive();
}

void HandFlow::answer_decision(int32_t value) {
  if (recorder_ != nullptr) recorder_->decided(HandEngine::decision(game_), value);
  HandEngine::answer(game_, value);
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
