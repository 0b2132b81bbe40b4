// The hand result popup over a hand settled by the rules: the won and lost
// looks, the money rows, and when it takes input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/TableHand.h"
#include "frontend/UiText.h"
#include "profile/AppManager.h"
#include "services/RvUtil.h"
#include "shell/SoundTable.h"
#include "table/CLayerResult.h"
#include "tests/table/PopupFixture.h"

namespace popuptest {
namespace {

// The tests find rows, badges and stamp looks by the cell a sprite is cut from. The two stamp
// looks have the same size and row in the picture and differ only in x, so comparing x alone tells
// them apart.
constexpr plat::Rect kRowStrip{0, 34, 188, 36};
constexpr plat::Rect kBadge{0, 98, 60, 60};
constexpr plat::Rect kStampWon{0, 0, 114, 114};
constexpr plat::Rect kStampLost{114, 0, 114, 114};

// The names stand side by side, one cell of width 68 per seat: seat 2 starts at x 136.
plat::Rect seat_name(int seat) { return plat::Rect{68.f * seat, 70, 68, 28}; }

// The phrase index the popup draws at kNow: the generator seeded with the
// time in seconds, one step, then the win or loss range.
int expected_phrase(bool won) {
  // The mask keeps the state below 2^31, so the product in the next step stays under about 2.4e18
  // and cannot overflow the signed 64 bits.
  const int64_t state = kNow & 0x7FFFFFFF;
  const int64_t next = (state * 1103515245 + 12345) & 0x7FFFFFFF;
  // A win gives 2 to 21 and a loss 22 to 31, so the ranges never meet. With next = 47, a win reads
  // phrase 9 and a loss phrase 29.
  return won ? 2 + static_cast<int>(next % 20) : 22 + static_cast<int>(next % 10);
}

// The fixture remembers each seat's money from just before the settlement, so a test can hold the
// printed amounts against the money that really moved.
class ResultPopup : public PopupTest {
 protected:
  // Three kwang (pine, cherry, pampas: 3 points) for the winner; `kwang_holder`
  // holds the paulownia kwang and so escapes the kwang-bak that doubles the
  // other loser's payment. The rules settle the hand.
  void settle(int winner, int kwang_holder) {
    gain(winner, {0, 8, 28});
    gain(kwang_holder, {40});
    // The copy has to come before settle_won_hand, which moves the money; taken afterwards, every
    // difference in moved_from would be 0. It also picks up any amount a test has set beforehand.
    for (int s = 0; s < 3; ++s) before_[s] = game().m_money[s];
    settle_won_hand(winner);
  }
  // Gives an empty list when there is no row k, so callers check the size before they index the
  // texts.
  static std::vector<std::string> row_texts(CLayerResult* popup, int k) {
    const std::vector<plat::Sprite*> rows = sprites_with_rect(popup->background(), kRowStrip);
    if (static_cast<int>(rows.size()) <= k) return {};
    return screentest::texts_under(rows[k]);
  }
  static plat::Sprite* row(CLayerResult* popup, int k) {
    const std::vector<plat::Sprite*> rows = sprites_with_rect(popup->background(), kRowStrip);
    return static_cast<int>(rows.size()) > k ? rows[k] : nullptr;
  }
  // Before minus after is positive for a seat that paid. The text has no sign of its own, so
  // callers either cut the sign off the popup's text or put a plus in front of this one.
  std::string moved_from(int seat) const {
    return RvUtil::SetDigitNumText(static_cast<int64_t>(before_[seat] - table_hand()->m_money[seat]),
                                   1, 2, true, 1);
  }
  uint64_t before_[3] = {};
};

// Row k belongs to losers[k]. At 3 points the holder of the paulownia kwang pays 300 and the other
// loser 600. A seat with only 250 pays 250, though its score text still shows the doubling. When
// seat 0 loses, both rows carry a minus, the one of seat 2 included.
TEST_F(ResultPopup, WonAndLostHandsReadAsTheSettlementMovedTheMoney) {
  const struct {
    const char* what;
    int winner, kwang_holder;
    uint64_t poor_money;  // money of seat 2 before the hand
    bool won;
    std::vector<int> losers;
    std::vector<std::string> scores, money;
  } cases[] = {
      {"won", 0, 1, kStartMoney, true, {1, 2}, {"3점", "3점x2배"}, {"+300냥", "+600냥"}},
      {"won, a loser short of money", 0, 1, 250, true, {1, 2}, {"3점", "3점x2배"}, {"+300냥", "+250냥"}},
      {"lost", 1, 0, kStartMoney, false, {0, 2}, {"3점", "3점x2배"}, {"-300냥", "-600냥"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset_hand();
    // Has to be set before settle, which copies the money and then lets the rules take the
    // payments from it.
    game().m_money[2] = c.poor_money;
    settle(c.winner, c.kwang_holder);
    // The counts run on from case to case, so they are read just before the popup opens and only
    // the difference is checked.
    const int win_sounds = plays_of(24), loss_sounds = plays_of(23);
    CLayerResult* popup = open_popup<CLayerResult>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->won(), c.won);
    EXPECT_EQ(plays_of(24) - win_sounds, c.won ? 1 : 0);
    EXPECT_EQ(plays_of(23) - loss_sounds, c.won ? 0 : 1);
    EXPECT_EQ(popup->phrase_index(), expected_phrase(c.won));
    EXPECT_TRUE(screentest::has_text(popup->background(), GetResultPhrase(expected_phrase(c.won))));
    ASSERT_EQ(popup->background()->tag(), CLayerResult::kTagBackground);

    auto* stamp = dynamic_cast<plat::Sprite*>(popup->background()->child_by_tag(CLayerResult::kTagStamp));
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(stamp->texture_rect().x, (c.won ? kStampWon : kStampLost).x);
    // By 0.2 seconds the stamp must have come to rest at its normal size and full opacity.
    harness->step(0.2);
    EXPECT_TRUE(stamp->visible());
    EXPECT_FLOAT_EQ(stamp->scale(), 1.f);
    EXPECT_EQ(stamp->opacity(), 255);

    for (int k = 0; k < 2; ++k) {
      SCOPED_TRACE(k);
      ASSERT_NE(row(popup, k), nullptr);
      EXPECT_FLOAT_EQ(row(popup, k)->x(), 280.f);
      // The second row lies 64 below the first: y 178, then 114.
      EXPECT_FLOAT_EQ(row(popup, k)->y(), 178.f - 64.f * k);
      EXPECT_EQ(sprites_with_rect(row(popup, k), seat_name(c.losers[k])).size(), 1u);
      EXPECT_TRUE(sprites_with_rect(row(popup, k), kBadge).empty());
      const std::vector<std::string> texts = row_texts(popup, k);
      ASSERT_EQ(texts.size(), 2u);
      EXPECT_EQ(texts[0], c.scores[k]);
      EXPECT_EQ(texts[1], c.money[k]);
      // substr(1) drops the one-byte sign, so "+600냥" is compared as "600냥". This ties the text to
      // the settled money and not just to the table above.
      EXPECT_EQ(texts[1].substr(1), moved_from(c.losers[k])) << "the money that really moved";
    }
    owner->remove_all_children();
  }
}

TEST_F(ResultPopup, GoBakPutsBothPaymentsOnTheFirstGoSeatWithTheBadge) {
  // The seat must be set before settle, because the rules decide there who pays.
  game().m_firstGoSeat = 1;
  settle(0, 1);
  CLayerResult* popup = open_popup<CLayerResult>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(table_hand()->m_money[2], kStartMoney) << "seat 2 paid nothing";
  const std::vector<std::string> first = row_texts(popup, 0), second = row_texts(popup, 1);
  ASSERT_EQ(first.size(), 2u);
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(first[1], "+" + moved_from(1));
  // Without this the line above would also pass if seat 1 had paid nothing and both sides read
  // zero.
  EXPECT_NE(first[1], "+0냥");
  EXPECT_EQ(second[1], "+0냥");
  // The row cannot be null here, since its two texts were already found above.
  EXPECT_EQ(sprites_with_rect(row(popup, 0), kBadge).size(), 1u);
  EXPECT_TRUE(sprites_with_rect(row(popup, 1), kBadge).empty());
}

// The phrase depends on the clock's second and not on a generator that runs on, so closing and
// reopening the popup must not change it.
TEST_F(ResultPopup, TheSameHandInTheSameSecondReadsTheSame) {
  settle(0, 1);
  const int first = open_popup<CLayerResult>()->phrase_index();
  owner->remove_all_children();
  EXPECT_EQ(open_popup<CLayerResult>()->phrase_index(), first);
}

TEST_F(ResultPopup, InputOnlyAfterTheStampAndThenTheButtonOrTheBackKeyCloses) {
  // Vibration is switched on because the closing cases below count one Vibrate call for each
  // press.
  AppManager::GetInstance()->data.vibration_on = 1;
  settle(0, 1);
  const struct {
    const char* what;
    float x, y;  // a touch, or the Back key when x < 0
    bool closes;
  } inputs[] = {
      {"button", 270, 468, true},
      {"button corner", 344, 498, true},
      {"Back key", -1, -1, true},
      {"beside the button", 350, 468, false},
      {"on the stamp", 162, 568, false},
  };
  for (const auto& in : inputs) {
    SCOPED_TRACE(in.what);
    CLayerResult* popup = open_popup<CLayerResult>();
    ASSERT_NE(popup, nullptr);
    // During the stamp's entrance nothing is taken.
    harness->step(CLayerResult::kEntranceWait - 2 * plat::testing::Harness::kFrame);
    // The owner's counters show who got the input: what the popup refuses goes on to the owner and
    // raises them. The popup is now two frames short of the end of its entrance.
    const int touches = owner->touches, backs = owner->backs;
    harness->touch(270, 468);
    harness->back();
    EXPECT_EQ(owner->touches, touches + 1);
    EXPECT_EQ(owner->backs, backs + 1);
    EXPECT_EQ(popup->state(), CLayerResult::State::Opening);
    harness->step(2 * plat::testing::Harness::kFrame);
    ASSERT_EQ(popup->state(), CLayerResult::State::Waiting);

    const int clicks = plays_of(kEffButton), vibrations = calls("Vibrate");
    if (in.x < 0)
      harness->back();
    else
      harness->touch(in.x, in.y);
    if (!in.closes) {
      // One touch from the entrance and one from this case, both passed on by the popup.
      EXPECT_EQ(owner->touches, touches + 2);
      harness->step(0.5);
      EXPECT_FALSE(popup_gone());
      owner->remove_all_children();
      continue;
    }
    EXPECT_EQ(owner->backs, backs + 1) << "the popup took the key";
    EXPECT_EQ(plays_of(kEffButton), clicks + 1);
    EXPECT_EQ(calls("Vibrate"), vibrations + 1);
    EXPECT_EQ(popup->result(), 0);
    EXPECT_EQ(popup->state(), CLayerResult::State::Pressed);
    // Stops one frame before the delay runs out, so the popup must still be there and the next
    // single frame must remove it.
    harness->step(CLayerResult::kCloseDelay - plat::testing::Harness::kFrame);
    EXPECT_FALSE(popup_gone());
    harness->frames(1);
    EXPECT_TRUE(popup_gone());
    EXPECT_FALSE(owner->popup_open());
  }
}

// The breakdown button opens the panel over the popup; over the panel a
// touch (even on the confirm button) or the Back key only closes the panel,
// and the popup then closes as before. The confirm button stays button 0.
TEST_F(ResultPopup, TheBreakdownOpensOverThePopupAndReturnsToIt) {
  settle(0, 1);
  CLayerResult* popup = open_popup<CLayerResult>();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->buttons().count, 2);
  const plat::Point confirm = centre_of(popup->buttons().menu[CLayerResult::kButtonConfirm]);
  const plat::Point breakdown = centre_of(popup->buttons().menu[CLayerResult::kButtonBreakdown]);
  EXPECT_FLOAT_EQ(confirm.x, 270.f);
  EXPECT_FLOAT_EQ(confirm.y, 468.f);
  // Clear of the confirm button's touch area (x 266..414).
  EXPECT_GT(popup->buttons().menu[CLayerResult::kButtonBreakdown].left,
            popup->buttons().menu[CLayerResult::kButtonConfirm].right);

  // This touch comes before any time has been stepped, so the button must not react yet.
  harness->touch(breakdown.x, breakdown.y);
  EXPECT_EQ(popup->breakdown(), nullptr) << "nothing is taken during the stamp's entrance";
  harness->step(CLayerResult::kEntranceWait + 0.1);

  const struct {
    const char* what;
    bool back;  // closed with the Back key, else with a touch on the confirm button
  } closings[] = {{"a touch", false}, {"the Back key", true}};
  // The second round also shows that the panel can be opened again after it was closed.
  for (const auto& c : closings) {
    SCOPED_TRACE(c.what);
    harness->touch(breakdown.x, breakdown.y);
    ASSERT_NE(popup->breakdown(), nullptr);
    EXPECT_TRUE(screentest::has_text(popup->breakdown(), "합계 3점"));
    const int backs = owner->backs;
    if (c.back)
      harness->back();
    else
      harness->touch(confirm.x, confirm.y);
    EXPECT_EQ(owner->backs, backs) << "the popup took the key";
    EXPECT_EQ(popup->breakdown(), nullptr);
    // The touch landed where the confirm button lies, yet the popup must still be waiting and not
    // pressed.
    EXPECT_EQ(popup->state(), CLayerResult::State::Waiting);
    harness->step(1.0);
    EXPECT_FALSE(popup_gone());
  }
  harness->touch(confirm.x, confirm.y);
  EXPECT_EQ(popup->state(), CLayerResult::State::Pressed);
  harness->step(CLayerResult::kCloseDelay + 0.1);
  EXPECT_TRUE(popup_gone());
}

}  // namespace
}  // namespace popuptest
