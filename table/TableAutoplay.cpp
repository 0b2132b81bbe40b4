/*
 * Drives seat 0 by sending window events through the director, at most one tap or Back key per
 * tick. A tick looks for a notice first, then the game popup, then a hand waiting for a card, and
 * keeps no memory of earlier ticks. Hand ends reported by the table advance the count that stops
 * the ticks and ends the director.
 */
#include "table/TableAutoplay.h"

#include <algorithm>

#include "flow/HandLine.h"
#include "flow/SeatZeroPolicy.h"
#include "flow/TableHand.h"
#include "frontend/CLayerPopMenu.h"
#include "platform/engine/Director.h"
#include "rules/CGameManager.h"
#include "shell/MainLayer.h"
#include "table/CLayerPopGame.h"
#include "table/CLayerResult.h"
#include "table/CNodeCard.h"
#include "table/CSceneGame.h"
#include "table/HandColumns.h"

namespace {

constexpr int kNoticeVideoButton = 1;

// Clamps the index, so index 1 on a one-button list gives button 0; with no buttons it returns
// false and leaves x and y alone.
bool centre(const S_MENU_LIST& buttons, int index, float& x, float& y) {
  if (buttons.count <= 0) return false;
  const S_SELECT_MENU& b = buttons.menu[std::clamp(index, 0, buttons.count - 1)];
  x = (b.left + b.right) / 2.f;
  y = (b.bottom + b.top) / 2.f;
  return true;
}

}  // namespace

TableAutoplay::TableAutoplay(int64_t hands, std::FILE* out) : hands_(hands), out_(out) {
  CSceneGame::set_flow_observer(this);
}

TableAutoplay::~TableAutoplay() { CSceneGame::set_flow_observer(nullptr); }

CSceneGame* TableAutoplay::running_table() { return dynamic_cast<CSceneGame*>(FindMainLayer()); }

void TableAutoplay::tap(float x, float y) {
  plat::Director& director = plat::Director::instance();
  director.dispatch_event({plat::WindowEvent::Kind::TouchBegan, {x, y}});
  director.dispatch_event({plat::WindowEvent::Kind::TouchEnded, {x, y}});
}

void TableAutoplay::back_key() { plat::Director::instance().dispatch_event({plat::WindowEvent::Kind::BackKey, {}}); }

void TableAutoplay::tick() {
  if (done()) return;
  CSceneGame* table = running_table();
  if (table == nullptr) return;
  CGameManager& game = *table_hand();
  float x = 0, y = 0;
  if (auto* notice = dynamic_cast<CLayerPopMenu*>(table->child_by_tag(CSceneGame::kTagNoticePopup))) {
    // A notice that is not ready still ends the tick, so nothing behind it gets tapped; the next
    // tick looks again.
    if (notice->input_state() != kInputReady) return;
    if (notice->kind() == kNoticeBigGame) {
      // The video; the host's answer closes the notice with the bonus kept.
      if (centre(notice->buttons(), kNoticeVideoButton, x, y)) tap(x, y);
    } else {
      back_key();
    }
    return;
  }
  plat::Node* popup = table->child_by_tag(CSceneGame::kTagGamePopup);
  if (auto* decision = dynamic_cast<CLayerPopGame*>(popup)) {
    if (decision->input_state() != kInputReady) return;
    // The policy's answer serves directly as the button index.
    if (centre(decision->buttons(), seat_zero_answer(game), x, y)) tap(x, y);
    return;
  }
  if (auto* result = dynamic_cast<CLayerResult*>(popup)) {
    if (result->input_state() != kInputReady) return;
    if (centre(result->buttons(), 0, x, y)) tap(x, y);
    return;
  }
  if (table->chk_able_input_key() && !table->card_view()->isCompactHand()) {
    const int column = seat_zero_card(game);
    // Column 2, for example, is tapped at x = 4 + 152 + 38 = 194.
    tap(handColumnMiddle(column), kHandCardY);
  }
}

void TableAutoplay::on_boundary(FlowBoundary where, const HandReport& report) {
  if (where == FlowBoundary::HandEnd && !done()) {
    if (out_ != nullptr) {
      char line[flowline::kLineBufferSize];
      // Formatted before the increment, so the first hand is numbered 0.
      const size_t length = flowline::format_hand_line(line, sizeof(line), hands_done_, report);
      std::fwrite(line, 1, length, out_);
    }
    ++hands_done_;
    // With hands_ at 2, the second hand end makes done() true.
    if (done()) plat::Director::instance().end();
  }
  if (hook_ != nullptr) hook_(hook_context_, where, report);
}
