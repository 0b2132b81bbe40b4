// Card catalogue, generator, deck, floor slots and the table's trackers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "flow/TableHand.h"
#include "rules/CGameCard.h"
#include "rules/Random.h"

namespace {

constexpr int64_t kSomeTime = 1767225600;  // 2026-01-01 00:00:00 UTC

// A table whose tag t shows picture t and whose floor is empty.
CGameCard identityTable() {
  // With tag and picture equal, the tests below can pass picture numbers wherever a tag is wanted,
  // and picture / 4 gives the month of a regular card.
  CGameCard t;
  for (int i = 0; i < kCardPictures; ++i) t.card_deck[i] = i;
  for (auto& slot : t.badak)
    for (int32_t& tag : slot) tag = -1;
  for (int32_t& o : t.puk_owner) o = -1;
  return t;
}

// The shuffle's draw without the final fix of deck[0].
std::array<int32_t, 51> rawShuffle(int64_t seed) {
  // Must consume the generator exactly as suffle_card does, one next() per card, or every later
  // index would differ.
  Random random;
  random.setSeed(seed);
  std::array<int32_t, 51> pool{}, deck{};
  for (int i = 0; i < 51; ++i) pool[i] = i;
  int n = 51;
  for (int i = 0; i < 51; ++i) {
    // Picks among the n pictures left, then moves the last of them into the gap. If the first k is
    // 3, deck[0] becomes 3, pool[3] becomes 50 and n drops to 50, so no picture can come twice.
    const int k = random.next() % n;
    deck[i] = pool[k];
    pool[k] = pool[n - 1];
    --n;
  }
  return deck;
}

}  // namespace

TEST(CardCatalogue, ClassAndVariantRows) {
  // The variant's meaning depends on the class: for a pi it is its worth, for a ribbon its set (0
  // for none), for a ten 1 marks a bird and 2 the cup, and for a kwang 1 marks the rain card.
  struct Row { int pic, cls, variant; };
  const Row rows[] = {
      {0, CARD_KWANG, 0}, {1, CARD_LINE, 1},  {4, CARD_TEN, 1},   {12, CARD_TEN, 1},
      {13, CARD_LINE, 3}, {21, CARD_LINE, 2}, {29, CARD_TEN, 1},  {32, CARD_TEN, 2},
      {41, CARD_PI, 2},   {44, CARD_KWANG, 1}, {46, CARD_LINE, 0}, {47, CARD_PI, 2},
      {48, CARD_PI, 2},   {49, CARD_PI, 2},   {50, CARD_PI, 3},   {43, CARD_PI, 1},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(CGameCard::getCardClass(r.pic), r.cls) << "picture " << r.pic;
    EXPECT_EQ(CGameCard::getCardVariant(r.pic), r.variant) << "picture " << r.pic;
  }
  // Pictures run from 0 to 50; a number on either side has class -1.
  EXPECT_EQ(CGameCard::getCardClass(-1), -1);
  EXPECT_EQ(CGameCard::getCardClass(51), -1);
  // Four pictures make a month, so 47 / 4 = 11 is the last regular month and the bonus cards from
  // 48 on get code 12.
  EXPECT_EQ(CGameCard::getMonthCode(47), 11);
  EXPECT_EQ(CGameCard::getMonthCode(48), 12);
}

// Counts the whole catalogue, so a change to one row that keeps the other tests happy still shows
// up in a total. The four classes add up to 5 + 9 + 10 + 27 = 51.
TEST(CardCatalogue, DeckComposition) {
  int perClass[4] = {0, 0, 0, 0};
  int piSum = 0, birds = 0, rain = 0;
  int ribbons[4] = {0, 0, 0, 0};
  for (int pic = 0; pic < 51; ++pic) {
    const int c = CGameCard::getCardClass(pic), v = CGameCard::getCardVariant(pic);
    ++perClass[c];
    if (c == CARD_PI) piSum += v;
    if (c == CARD_TEN && v == 1) ++birds;
    if (c == CARD_KWANG && v == 1) ++rain;
    if (c == CARD_LINE) ++ribbons[v];
  }
  EXPECT_EQ(perClass[CARD_KWANG], 5);
  EXPECT_EQ(perClass[CARD_TEN], 9);
  EXPECT_EQ(perClass[CARD_LINE], 10);
  EXPECT_EQ(perClass[CARD_PI], 27);
  // 22 single pi, four doubles (41, 47, 48, 49) and the triple 50 give 22 + 8 + 3 = 33. The cup is
  // classed as a ten, so it is not in this sum.
  EXPECT_EQ(piSum, 33);
  EXPECT_EQ(birds, 3);
  EXPECT_EQ(rain, 1);
  EXPECT_EQ(ribbons[0], 1);
  EXPECT_EQ(ribbons[1], 3);
  EXPECT_EQ(ribbons[2], 3);
  EXPECT_EQ(ribbons[3], 3);
  // A captured card's worth to a pi debt: the cup counts as a double.
  EXPECT_EQ(CGameCard::getPiValue(32), 2);
  EXPECT_EQ(CGameCard::getPiValue(50), 3);
  EXPECT_EQ(CGameCard::getPiValue(2), 1);
  EXPECT_EQ(CGameCard::getPiValue(0), 0);
}

TEST(RandomGenerator, KnownValuesAndMasking) {
  Random random;
  random.setSeed(0);
  // One step is state * 1103515245 + 12345, cut to 31 bits; from 0 only the increment remains.
  EXPECT_EQ(random.next(), 12345);
  random.setSeed(1);
  EXPECT_EQ(random.next(), 1103515245 + 12345);
  // Only the low 31 bits of the seed are kept.
  random.setSeed((int64_t{7} << 40) | 0x80000001LL);
  // Bits 40 to 42 and bit 31 are masked away, which leaves 1.
  EXPECT_EQ(random.getState(), 1);
  // The product overflows 32 bits; it must be taken in 64-bit arithmetic.
  random.setSeed(0x7FFFFFFF);
  const uint64_t expected = (uint64_t{0x7FFFFFFF} * 1103515245ULL + 12345ULL) & 0x7FFFFFFFULL;
  EXPECT_EQ(random.next(), static_cast<int32_t>(expected));
  // Callers take the draw modulo a count and use it as an index, so a negative value would point
  // before the array.
  for (int i = 0; i < 1000; ++i) EXPECT_GE(random.next(), 0);
}

TEST(Shuffle, ShuffleIsAPermutationEndingOnARegularCard) {
  CGameCard t;
  Random random;
  for (int round = 0; round < 200; ++round) {
    // The time is the same in every round; the shuffle counter, which goes up by one per call, is
    // what makes the seeds differ.
    t.suffle_card(random, kSomeTime);
    std::array<int32_t, 51> sorted{};
    std::copy(std::begin(t.card_deck), std::end(t.card_deck), sorted.begin());
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 51; ++i) ASSERT_EQ(sorted[i], i);
    // Index 0 is the last card drawn, and it must not be a bonus picture (48 to 50).
    ASSERT_LT(t.card_deck[0], 48);
  }
  EXPECT_EQ(t.shuffle_count, 200);
}

TEST(Shuffle, ShuffleFollowsTheSeededDrawAndCounter) {
  CGameCard a;
  Random random;
  a.shuffle_count = 5;
  a.suffle_card(random, kSomeTime);
  // The seed is the time plus the counter before the shuffle raises it, here 5.
  const auto raw = rawShuffle(kSomeTime + 5);
  ASSERT_LT(raw[0], 48);  // this clock value needs no bottom fix
  EXPECT_TRUE(std::equal(raw.begin(), raw.end(), a.card_deck));
  // Same second, next counter: a different deck.
  int32_t first[51];
  std::memcpy(first, a.card_deck, sizeof first);
  a.suffle_card(random, kSomeTime);
  EXPECT_NE(std::memcmp(first, a.card_deck, sizeof first), 0);
}

TEST(Shuffle, BonusCardAtTheBottomSwapsWithTheFirstRegularCard) {
  // A seed whose raw draw puts a bonus card (picture 50) at deck index 0.
  constexpr int64_t seed = kSomeTime + 25;
  // The new table's counter is 0, so the seed is the time passed in and the raw draw can be
  // compared directly.
  const auto raw = rawShuffle(seed);
  ASSERT_GE(raw[0], kFirstBonusPicture);
  // There are three bonus cards and one lies at index 0, so the search ends at index 3 at the
  // latest.
  int firstRegular = 1;
  while (raw[firstRegular] >= 48) ++firstRegular;

  CGameCard t;
  Random random;
  t.suffle_card(random, seed);
  // Only two entries may differ from the raw draw: index 0 and the first regular one trade places,
  // and the rest keep their order.
  for (int i = 0; i < 51; ++i) {
    if (i == 0) EXPECT_EQ(t.card_deck[0], raw[firstRegular]);
    else if (i == firstRegular) EXPECT_EQ(t.card_deck[i], raw[0]);
    else EXPECT_EQ(t.card_deck[i], raw[i]) << "index " << i;
  }
}

TEST(Shuffle, InitGameClearsTheTableAndDrawsFromTheTop) {
  CGameCard t;
  Random random;
  // Filled with junk so that a field init_game forgets to reset fails the checks below. The
  // counter is set afterwards because init_game carries it on, from 9 to 10, instead of clearing
  // it.
  std::memset(static_cast<void*>(&t), 0x5A, sizeof t);
  t.shuffle_count = 9;
  t.init_game(random, kSomeTime);
  for (auto& slot : t.badak)
    for (int32_t tag : slot) EXPECT_EQ(tag, -1);
  for (int32_t o : t.puk_owner) EXPECT_EQ(o, -1);
  for (const S_JOKBO_INFO& j : t.jokbo) {
    EXPECT_EQ(j.state, 0);
    EXPECT_EQ(j.owner, 0);
    EXPECT_EQ(j.count, 0);
    EXPECT_EQ(j.alert, 0);
  }
  for (uint8_t m : t.out_card) EXPECT_EQ(m, 0);
  EXPECT_EQ(t.shuffle_count, 10);
  // Each call returns the current tag and then steps down, so a full pile gives 50 first and 0
  // last.
  for (int expected = 50; expected >= 0; --expected) ASSERT_EQ(t.move_card_cursor(), expected);
  EXPECT_EQ(t.move_card_cursor(), -1);  // empty pile
}

TEST(CardTable, TagsWithoutAPicture) {
  CGameCard t = identityTable();
  // 51 is the first tag past the deck, and such tags must not be used to index card_deck.
  for (int tag : {-1, 51, 999, 1000}) {
    EXPECT_EQ(t.get_pic_by_tag(tag), -1) << tag;
    EXPECT_FALSE(t.isBonusCard(tag)) << tag;
  }
  EXPECT_TRUE(t.isBonusCard(48));
  EXPECT_FALSE(t.isBonusCard(47));
}

TEST(CardTable, DestinationOfACard) {
  CGameCard t = identityTable();
  // Slot 2 is the only empty one. After the two overrides below, month 3 lies only on slot 7 and
  // month 7 lies nowhere.
  for (int s = 0; s < 12; ++s) t.badak[s][0] = (s == 2) ? -1 : s * 4 + 1;  // month s on slot s
  t.badak[7][0] = 4 * 3;   // month 3 lies on slot 7
  t.badak[3][0] = 4 * 10;  // month 10 twice, so month 7 is absent
  // A skip of -1 excludes no slot. Tag 13 is month 3 and finds slot 7; with slot 7 skipped it
  // falls back to empty slot 2, or to -1 if empty slots are not allowed.
  struct Case { int tag; bool allowEmpty; int skip; int expected; };
  const Case cases[] = {
      {13, true, -1, 7},   // month on the floor beats the empty slot
      {13, false, -1, 7},
      {29, true, -1, 2},   // month absent: lowest empty slot
      {29, false, -1, -1},
      {13, true, 7, 2},    // skipped slot is never the answer
      {13, false, 7, -1},
      {48, true, -1, -1},  // bonus card
      {51, true, -1, -1},  // bomb dummy: no picture
      {-1, true, -1, -1},
      {1000, true, -1, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(t.get_dest_badak(c.tag, c.allowEmpty, c.skip), c.expected)
        << "tag " << c.tag << " allow " << c.allowEmpty << " skip " << c.skip;
}

TEST(CardTable, SlotSearchesAndCounts) {
  CGameCard t = identityTable();
  EXPECT_TRUE(t.isClean());
  // With slot -1 the card goes to the lowest empty slot and the slot number comes back; with a
  // given slot the result is the position inside it.
  EXPECT_EQ(t.set_tag_to_badak(5, -1), 0);
  EXPECT_EQ(t.set_tag_to_badak(9, -1), 1);
  EXPECT_EQ(t.set_tag_to_badak(48, 0), 1);
  EXPECT_EQ(t.set_tag_to_badak(50, 0), 2);
  EXPECT_FALSE(t.isClean());
  EXPECT_EQ(t.get_count_badak_pos_card(0), 3);
  EXPECT_EQ(t.get_count_badak_pos_card_except_bonus(0), 1);
  // Slot numbers outside 0 to 11 count as holding nothing.
  EXPECT_EQ(t.get_count_badak_pos_card(12), 0);
  EXPECT_EQ(t.get_count_badak_pos_card_except_bonus(-1), 0);
  EXPECT_EQ(t.get_empty_badak(), 2);
  EXPECT_EQ(t.get_empty_badak_array(0), 3);
  EXPECT_EQ(t.get_pic_on_badak(0, 2), 50);
  EXPECT_EQ(t.get_pic_on_badak(0, 3), -1);
  EXPECT_EQ(t.remove_tag_on_badak(0, 1), 48);
  EXPECT_EQ(t.get_tag_on_badak(0, 1), -1);
  EXPECT_EQ(t.get_empty_badak_array(0), 1);  // the hole is reused first

  // A slot counts as taken once position 0 is filled here, so with all twelve filled there is no
  // slot left to give.
  for (int s = 0; s < 12; ++s) t.badak[s][0] = s;
  EXPECT_EQ(t.get_empty_badak(), -1);
  EXPECT_EQ(t.set_tag_to_badak(20, -1), -1);
  // Fills all eight positions of slot 4. The tags repeat since only occupancy matters here.
  for (int p = 0; p < 8; ++p) t.badak[4][p] = 16 + (p % 4);
  EXPECT_EQ(t.get_empty_badak_array(4), -1);
  EXPECT_EQ(t.set_tag_to_badak(20, 4), -1);
}

TEST(CardTable, MoveBadakCard) {
  CGameCard t = identityTable();
  t.badak[1][0] = 20;
  t.badak[5][0] = 21;
  // The destination slot comes first, the source second. The card lands at position 1, which is
  // also the return value, and its old place becomes -1.
  EXPECT_EQ(t.move_badak_card(1, 5), 1);
  EXPECT_EQ(t.badak[1][1], 21);
  EXPECT_EQ(t.badak[5][0], -1);

  // Positions 1..3 taken: nothing moves.
  CGameCard full = identityTable();
  for (int p = 0; p < 4; ++p) full.badak[2][p] = 8 + p;
  full.badak[6][0] = 48;
  const CGameCard before = full;
  EXPECT_EQ(full.move_badak_card(2, 6), -1);
  // Compares the whole table, so a refused move may not leave even the source slot changed.
  EXPECT_EQ(std::memcmp(&before, &full, sizeof full), 0);
}

TEST(CardTable, ArrangeBlankPullsPositionOneDown) {
  CGameCard t = identityTable();
  t.badak[3][1] = 14;  // hole at position 0
  t.badak[4][0] = 17;
  t.badak[4][1] = 18;
  t.badak[6][2] = 26;  // position 1 empty too: left alone
  // Only a card at position 1 moves, and only into an empty position 0; the slot is not packed any
  // further.
  t.set_arrange_badak_blank();
  EXPECT_EQ(t.badak[3][0], 14);
  EXPECT_EQ(t.badak[3][1], -1);
  EXPECT_EQ(t.badak[4][0], 17);
  EXPECT_EQ(t.badak[4][1], 18);
  EXPECT_EQ(t.badak[6][0], -1);
  EXPECT_EQ(t.badak[6][2], 26);
}

TEST(CardTable, OutCardMarks) {
  CGameCard t = identityTable();
  t.set_out_card_unit(45);
  t.set_out_card_unit(49);  // bonus: ignored
  t.set_out_card_unit(-1);
  // Marks are kept per month: 45 / 4 = 11 also covers 44, while 43 belongs to month 10.
  EXPECT_EQ(t.is_out_card_unit(44), 1);  // same month
  EXPECT_EQ(t.is_out_card_unit(43), 0);
  EXPECT_EQ(t.is_out_card_unit(49), 0);
  int marked = 0;
  for (uint8_t m : t.out_card) marked += m;
  // One mark in total shows that the bonus card and tag -1 wrote nothing.
  EXPECT_EQ(marked, 1);
}

TEST(CardTable, JokboTrackers) {
  // The last four numbers are the tracker's contents after the step. State 1 means one seat has
  // all the set's captured cards so far, and -2 that two seats share them, after which owner and
  // count stay frozen. Alert turns 1 at two cards and 2 at three.
  struct Step { int seat, cls, variant, tracker, state, owner, count, alert; };
  // Applied in order on one table.
  const Step steps[] = {
      {0, CARD_LINE, 1, JOKBO_HONGDAN, 1, 0, 1, 0},
      {1, CARD_LINE, 1, JOKBO_HONGDAN, -2, 0, 1, 0},   // split between seats
      {0, CARD_LINE, 1, JOKBO_HONGDAN, -2, 0, 1, 0},   // broken stays broken
      {2, CARD_LINE, 2, JOKBO_CHEONGDAN, 1, 2, 1, 0},
      {2, CARD_LINE, 2, JOKBO_CHEONGDAN, 1, 2, 2, 1},  // one card missing
      {2, CARD_LINE, 2, JOKBO_CHEONGDAN, 1, 2, 3, 2},  // complete
      {1, CARD_TEN, 1, JOKBO_GODORI, 1, 1, 1, 0},
      {1, CARD_TEN, 2, JOKBO_GODORI, 1, 1, 1, 0},      // the cup is no bird
      {1, CARD_LINE, 0, JOKBO_CHODAN, 0, 0, 0, 0},     // ribbon of no set
      {1, CARD_PI, 1, JOKBO_CHODAN, 0, 0, 0, 0},
  };
  CGameCard t = identityTable();
  // The table carries over between steps, so their order matters: the second hongdan ribbon breaks
  // the set only because seat 0 already took the first.
  for (const Step& s : steps) {
    t.setJokboInfo(s.seat, s.cls, s.variant);
    const S_JOKBO_INFO& j = t.jokbo[s.tracker];
    EXPECT_EQ(j.state, s.state) << "seat " << s.seat << " class " << s.cls << " variant " << s.variant;
    EXPECT_EQ(j.owner, s.owner);
    EXPECT_EQ(j.count, s.count);
    EXPECT_EQ(j.alert, s.alert);
  }
  // Completed and shown (state 2) or broken and shown (-1): no change.
  t.jokbo[JOKBO_CHODAN] = S_JOKBO_INFO{2, 0, 3, 0};
  // Seat 1 taking a ribbon of seat 0's set would break a tracker in state 1, but state 2 shields
  // it.
  t.setJokboInfo(1, CARD_LINE, 3);
  EXPECT_EQ(t.jokbo[JOKBO_CHODAN].state, 2);
  EXPECT_EQ(t.jokbo[JOKBO_CHODAN].count, 3);
}

// Both calls must return the same table, since callers fetch it separately and share its state.
TEST(CardTable, SingleInstance) { EXPECT_EQ(table_cards(), table_cards()); }
