#pragma once
// The browser page's console lines about the hands played at its table, for
// a person watching and for the browser tests:
//   ambrell: hand started {"first":F,"deck":[51 ints]}
//       after the deal, and again after a reload resumed the hand: the same
//       line for the same hand (a new deal has another deck);
//   ambrell: hand ended {the hand's line, as `ambrell-sim --jsonl` writes it}
//       once the hand has ended and been saved (a nagari is a hand).
// Ownership: one for the life of the page; it registers itself as the
// table's flow observer.
#include <cstdint>

#include "flow/FlowPorts.h"

class WebHandLines final : public FlowObserver {
 public:
  WebHandLines();
  ~WebHandLines() override;
  WebHandLines(const WebHandLines&) = delete;
  WebHandLines& operator=(const WebHandLines&) = delete;

 private:
  void on_boundary(FlowBoundary where, const HandReport& report) override;

  int64_t hands_ended_ = 0;
};
