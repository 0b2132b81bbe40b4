#include "flow/HeadlessTable.h"

#include "flow/SeatZeroPolicy.h"

HeadlessTable::HeadlessTable(CGameManager& game, AppManager& profile)
    : flow_(game, profile, cards_, panels_, bar_, host_, *this, *this) {
  flow_.set_observer(this);
}

void HeadlessTable::start_session() {
  count_ = 0;
  new_scene_ = true;
}

HandEnd HeadlessTable::play_hand(int64_t& turns_left) {
  turns_left_ = &turns_left;
  end_ = HandEnd::None;
  while (end_ == HandEnd::None) {
    if (new_scene_) {
      // Leaving the scene drops whatever it still had pending.
      new_scene_ = false;
      count_ = 0;
      flow_.create_scene();
      continue;
    }
    if (count_ == 0) {
      // A chain that stopped without asking anything: a fault of the flow.
      flow_.finish_cut_report();
      end_ = HandEnd::Cut;
      break;
    }
    const Entry entry = queue_[head_];
    head_ = (head_ + 1) % kQueueSize;
    --count_;
    run(entry);
  }
  turns_left_ = nullptr;
  // A cut hand is taken back by the next table, as after a kill.
  if (end_ == HandEnd::Cut) new_scene_ = true;
  return end_;
}

void HeadlessTable::after(float /*seconds*/, bool /*scaled*/, FlowStep step) { push({Item::Step, step}); }

void HeadlessTable::push(Entry entry) {
  if (count_ >= kQueueSize) return;  // more pending steps than a hand ever has
  queue_[(head_ + count_) % kQueueSize] = entry;
  ++count_;
}

void HeadlessTable::run(const Entry& entry) {
  CGameManager& game = flow_.game();
  switch (entry.item) {
    case Item::Step: flow_.run(entry.step); return;
    case Item::GamePopup:
      if (wait_for_hint(entry)) return;
      game.m_question.answer = seat_zero_->answer(game, &flow_.decision_times());
      flow_.proc_pop_game_close();
      return;
    case Item::ResultPopup: flow_.proc_result_close(); return;
    // Review and share: closed with the Back key; big game: the video is
    // watched, so the multiplier stays; records: closed.
    case Item::Notice: flow_.proc_pop_menu_close(); return;
    case Item::HumanPlay:
      if (wait_for_hint(entry)) return;
      flow_.game_play_card(seat_zero_->card(game, &flow_.decision_times()));
      return;
  }
}

bool HeadlessTable::wait_for_hint(const Entry& entry) {
  if (!press_hints_) return false;
  if (!hint_asked_) {
    if (!flow_.ask_hint()) return false;  // nothing to hint for this choice
    hint_asked_ = true;
  }
  if (!flow_.hint_thinking()) {
    hint_asked_ = false;
    return false;
  }
  push(entry);
  return true;
}

void HeadlessTable::show_hint(DecisionKind kind, int32_t answer) {
  ++hints_shown_;
  last_hint_kind_ = kind;
  last_hint_answer_ = answer;
}

void HeadlessTable::on_boundary(FlowBoundary where, const HandReport& report) {
  if (end_ != HandEnd::None || turns_left_ == nullptr) return;
  int64_t& turns_left = *turns_left_;
  switch (where) {
    case FlowBoundary::HandStart:
      call_hook(where);
      break;
    case FlowBoundary::TurnEnd:
      if (turns_left > 0) --turns_left;
      call_hook(where);
      break;
    case FlowBoundary::HandEnd:
      if (report.end == HandEnd::Nagari && turns_left > 0) --turns_left;
      end_ = report.end;
      call_hook(where);
      return;
  }
  if (turns_left == 0) {
    flow_.finish_cut_report();
    end_ = HandEnd::Cut;
  }
}
