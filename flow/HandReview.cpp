#include "flow/HandReview.h"

#include "flow/MoveCaption.h"
#include "history/HandReplay.h"

HandReview::HandReview(const history::HandRecord& record) : record_(record) {
  history::HandReplay replay(record_);
  moves_.reserve(record_.decisions.size() + 1);
  for (;;) {
    const bool deal = replay.stop() == history::HandReplay::Stop::Dealt;
    // A recorded decision the hand did not ask for, or one it does not
    // allow, ends the moves there.
    if (!deal && !replay.next_fits()) break;
    ReviewMove move;
    if (!deal) {
      const history::RecordedDecision& d = record_.decisions[replay.answered()];
      move.kind = static_cast<DecisionKind>(d.kind);
      move.seat = d.seat;
      move.value = d.value;
    }
    MoveCaption caption(replay.hand());
    replay.next(caption);
    move.caption = caption.lines(move.kind, move.seat, move.value);
    move.hand = replay.hand();
    moves_.push_back(std::move(move));
  }
  complete_ = replay.stop() == history::HandReplay::Stop::Ended && replay.answered() == record_.decisions.size();
}
