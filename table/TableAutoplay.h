#pragma once
// Seat 0 played by touches, for the table's autoplay and its tests: every
// frame it looks at the running table and, where the human would act, taps
// what the simulator's seat-0 policy (flow/SeatZeroPolicy.h) picks: the hand
// card where it is drawn, the popup's button for the answer, the Back key for
// the review, share and record notices, the video button of the big-game
// notice. It also watches the boundaries of every table's hand, counts the
// hands (a nagari is one), prints each hand's line when asked and ends the
// run after the last one.
//
// Ownership: one per run; it must outlive every table it watches (it
// registers itself with CSceneGame::set_flow_observer and unregisters in its
// destructor). Taps go through the director as window events.
#include <cstdint>
#include <cstdio>

#include "flow/FlowPorts.h"

class CSceneGame;

class TableAutoplay final : public FlowObserver {
 public:
  // `hands` to play (0 or less: no end); lines go to `out` when not nullptr.
  TableAutoplay(int64_t hands, std::FILE* out);
  ~TableAutoplay() override;
  TableAutoplay(const TableAutoplay&) = delete;
  TableAutoplay& operator=(const TableAutoplay&) = delete;

  // Acts for seat 0 on the running table, if it waits for seat 0.
  void tick();

  int64_t hands_done() const { return hands_done_; }
  bool done() const { return hands_ > 0 && hands_done_ >= hands_; }
  // Called at every boundary of a hand, after the autoplay's own counting.
  using BoundaryHook = void (*)(void* context, FlowBoundary where, const HandReport& report);
  void set_boundary_hook(BoundaryHook hook, void* context) {
    hook_ = hook;
    hook_context_ = context;
  }

  // The running table, or nullptr.
  static CSceneGame* running_table();

 private:
  void on_boundary(FlowBoundary where, const HandReport& report) override;
  static void tap(float x, float y);
  static void back_key();

  int64_t hands_;
  std::FILE* out_;
  int64_t hands_done_ = 0;
  BoundaryHook hook_ = nullptr;
  void* hook_context_ = nullptr;
};
