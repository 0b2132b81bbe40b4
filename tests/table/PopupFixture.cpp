/*
 * Builds a known hand for the popup tests and finds what the popups drew. SetUp() fixes the clock
 * and calls reset_hand(); a test then adds captured cards with gain() and either poses a question
 * with ask() or finishes the hand with settle_won_hand(), before it opens the popup. All of them
 * change the one shared hand behind game().
 */
#include "tests/table/PopupFixture.h"

#include <optional>

#include "flow/ProfileSteps.h"
#include "platform/os/Clock.h"
#include "profile/AppManager.h"
#include "rules/CGameCard.h"
#include "tests/table/HandLayout.h"

namespace popuptest {

namespace {

// The comparison is exact, so a rectangle off by a fraction counts as another picture.
bool same_rect(plat::Rect a, plat::Rect b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

void PopupTest::SetUp() {
  ScreenTest::SetUp();
  os::set_fixed_calendar_seconds(kNow);
  reset_hand();
}

void PopupTest::reset_hand() {
  CGameManager& gm = game();
  gm = CGameManager();
  viewtest::start_new_hand();
  // Done after start_new_hand(), so that the identity order is what remains in the deck.
  for (int tag = 0; tag < kCardPictures; ++tag) gm.m_table.card_deck[tag] = tag;
  gm.m_seedMoney = kSeedMoney;
  for (uint64_t& money : gm.m_money) money = kStartMoney;
  gm.m_firstGoSeat = -1;
  gm.m_question = S_QUESTION_INFO{-1, -1, {-1, -1, -1, -1}, -1, -1};
}

void PopupTest::TearDown() {
  ScreenTest::TearDown();
  os::set_fixed_calendar_seconds(std::nullopt);
}

// The order matters: the score is stored first, the win records are built, the payment follows,
// and the profile is updated last.
void PopupTest::settle_won_hand(int winner) {
  CGameManager& gm = game();
  AppManager& profile = *AppManager::GetInstance();
  gm.m_turnSeat = winner;
  gm.m_player[winner].current_score = gm.m_player[winner].get_game_score();
  gm.buildWinScoreInfo(winner, profile.data.big_game_multiplier);
  gm.payHandResult();
  setGameResult(gm, profile, os::calendar_seconds());
}

void PopupTest::gain(int seat, std::initializer_list<int> pictures) {
  for (int p : pictures) game().playerGainSetTag(seat, p, p, CGameCard::getCardClass(p));
}

// Parameters past the fourth are dropped. Slots not given keep their value, -1 after reset_hand().
void PopupTest::ask(int kind, const std::vector<int>& params) {
  game().m_question.kind = kind;
  int i = 0;
  for (int p : params)
    if (i < 4) game().m_question.param[i++] = p;
}

std::vector<plat::Sprite*> sprites_with_rect(plat::Node* parent, plat::Rect rect) {
  std::vector<plat::Sprite*> found;
  if (!parent) return found;
  for (const plat::NodePtr& child : parent->children())
    if (auto* sprite = dynamic_cast<plat::Sprite*>(child.get()); sprite && same_rect(sprite->texture_rect(), rect))
      found.push_back(sprite);
  return found;
}

// Depth first: a match comes before those below it. `node` itself is not tested.
std::vector<plat::Sprite*> all_sprites_with_rect(plat::Node* node, plat::Rect rect) {
  std::vector<plat::Sprite*> found;
  if (!node) return found;
  for (const plat::NodePtr& child : node->children()) {
    if (auto* sprite = dynamic_cast<plat::Sprite*>(child.get()); sprite && same_rect(sprite->texture_rect(), rect))
      found.push_back(sprite);
    std::vector<plat::Sprite*> below = all_sprites_with_rect(child.get(), rect);
    found.insert(found.end(), below.begin(), below.end());
  }
  return found;
}

plat::Point centre_of(const S_SELECT_MENU& button) {
  return plat::Point{(button.left + button.right) / 2.f, (button.bottom + button.top) / 2.f};
}

}  // namespace popuptest
