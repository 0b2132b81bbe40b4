#pragma once
// The panel that shows a score breakdown (ScoreBreakdown.h) over the result
// popup: the screen dimmed, a titled panel centred on the popup, the
// winner's points in two columns, then one block per loser: its
// multipliers, the owed line and what go-bak or a short payment changed.
// It only draws; its owner decides when it shows and removes it.
//
// Ownership: the panel is a child of `parent` and everything it draws is a
// child of the panel; the returned pointer is good until the owner removes
// the panel (or the parent goes).
#include <vector>

#include "frontend/ScoreBreakdown.h"
#include "platform/engine/Sprite.h"

namespace score_panel {

// Centre of the panel on the screen (the result popup's centre).
inline constexpr float kCentreX = 270.f;
inline constexpr float kCentreY = 562.f;
inline constexpr float kWidth = 500.f;
// The smallest text the panel draws (the game's smallest labels are 14).
inline constexpr int kSmallestText = 14;

// What a tap on the panel does, said along its bottom edge.
inline constexpr const char* kBackToResultHint = "누르면 결과로 돌아갑니다";

// Builds the panel from `lines` as a child of `parent` at z-order `z_order`,
// with `closing_hint` along its bottom edge; nullptr without a parent.
plat::Sprite* add_panel(plat::Node* parent, const std::vector<BreakdownLine>& lines, int z_order,
                        const char* closing_hint = kBackToResultHint);

}  // namespace score_panel
