#pragma once
// Set-up of the table popup tests: the screen fixture plus a fresh hand in
// the game manager (tag = picture, a seed money of 100, 1,000,000 for every
// seat, nothing pending) on a fixed calendar time, and readers for what the
// popups draw.
#include <cstdint>
#include <vector>

#include "flow/TableHand.h"
#include "frontend/S_SELECT_MENU.h"
#include "platform/engine/Sprite.h"
#include "rules/CGameManager.h"
#include "tests/frontend/ScreenFixture.h"

namespace popuptest {

inline constexpr int64_t kNow = 1767225600;  // 2026-01-01 00:00 UTC
inline constexpr uint64_t kSeedMoney = 100;
inline constexpr uint64_t kStartMoney = 1000000;

class PopupTest : public screentest::ScreenTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Back to the fresh hand described above.
  void reset_hand();
  CGameManager& game() { return *table_hand(); }
  // Puts captured cards (tag = picture) into a seat's piles by class.
  void gain(int seat, std::initializer_list<int> pictures);
  // The hand won by `winner` at its current score, settled as the table
  // settles it: the records built, the money moved, the profile's steps run.
  void settle_won_hand(int winner);
  // A pending question of `kind` with its parameters.
  void ask(int kind, const std::vector<int>& params = {});
};

// Direct sprite children of `parent` cut from `rect`, in drawing order.
std::vector<plat::Sprite*> sprites_with_rect(plat::Node* parent, plat::Rect rect);
// Every sprite under `node` whose rectangle is `rect`.
std::vector<plat::Sprite*> all_sprites_with_rect(plat::Node* node, plat::Rect rect);

// Screen point of the centre of a popup button record.
plat::Point centre_of(const S_SELECT_MENU& button);

}  // namespace popuptest
