#pragma once
// The caption of one move of a reviewed hand: fed the engine's events of
// the move (it is the replay's sink) and then asked for its lines, built
// from what the events say happened — the card played and what it took,
// the card turned up, kiss, puk, ddadak, a bomb or a shake, the pi taken
// from each seat, a sweep, a set, the bonus cards, the cup, go or stop, a
// president, and how the hand ended. It reads the hand it watches only to
// name cards and to see which card took which at the capture step.
#include <cstdint>
#include <string>
#include <vector>

#include "rules/CGameManager.h"
#include "rules/HandEngine.h"

class MoveCaption final : public HandEventSink {
 public:
  // `hand` is the hand the events are about; it must outlive the caption.
  explicit MoveCaption(const CGameManager& hand) : hand_(hand) {}

  void on_event(const HandEvent& event) override;

  // The lines of the move: the deal when `kind` is None, else the decision
  // `value` of `seat` and what followed it.
  std::vector<std::string> lines(DecisionKind kind, int32_t seat, int32_t value) const;

  // "7월 열끗", "비광", "보너스 쌍피", ... for a card tag of the hand.
  static std::string card_name(const CGameManager& hand, int32_t tag);

 private:
  struct Steal {
    int32_t from;
    int32_t cards;
  };
  std::string card(int32_t tag) const { return card_name(hand_, tag); }
  std::string names(const std::vector<int32_t>& tags) const;
  void take_captures();
  void decision_lines(DecisionKind kind, int32_t seat, int32_t value, std::vector<std::string>& out) const;
  void play_lines(int32_t seat, std::vector<std::string>& out) const;
  void capture_lines(std::vector<std::string>& out) const;
  void effect_lines(std::vector<std::string>& out) const;

  const CGameManager& hand_;
  int32_t played_tag_ = -1;
  int32_t drawn_tag_ = -1;
  int32_t result_ = PLAY_RESULT_NONE;
  int32_t played_bonus_ = -1;  // a bonus card played from the hand
  int32_t bomb_cards_ = 0;
  int32_t shaken_pic_ = -1;
  bool captures_seen_ = false;
  int32_t taker_ = -1;  // the seat to move at the capture step
  std::vector<int32_t> played_took_;  // what the played card took (itself left out)
  std::vector<int32_t> drawn_took_;
  std::vector<int32_t> bonus_drawn_;
  std::vector<int32_t> bonus_to_seat_;  // a bonus card that went straight to a seat
  int32_t bonus_seat_ = -1;
  std::vector<Steal> steals_;
  int32_t stolen_ = 0;  // cards taken from the seat being charged
  int32_t swept_ = -1;
  int32_t kwang_ = 0;
  std::vector<int32_t> sets_;
  int32_t set_seat_ = -1;
  int32_t went_ = -1;
  int32_t won_seat_ = -1;
  HandEnd won_how_ = HandEnd::None;
  bool nagari_ = false;
};
