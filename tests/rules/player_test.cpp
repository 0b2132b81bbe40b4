// Seat records: hand entries and their facts, captured piles, pi taking and
// scoring by category with the set bonuses.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "rules/CGameCard.h"
#include "rules/CGamePlayer.h"

namespace {

// A table with tag t showing picture t and an empty floor; a fresh seat.
class SeatFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    table_ = &table_storage_;
    for (int i = 0; i < kCardPictures; ++i) table_->card_deck[i] = i;
    for (auto& slot : table_->badak)
      for (int32_t& tag : slot) tag = -1;
    seat_.init();
  }
  void deal(std::initializer_list<int> tags) {
    for (int tag : tags) seat_.cplayer_set_tag_to_own(tag, -1);
  }
  // Captures a card by its picture into the pile of its catalogue class.
  void capture(int pic) {
    const int c = CGameCard::getCardClass(pic), v = CGameCard::getCardVariant(pic);
    if (c == CARD_KWANG) seat_.insert_card_kwang(pic, v);
    if (c == CARD_TEN) seat_.insert_card_ten(pic, v);
    if (c == CARD_LINE) seat_.insert_card_line(pic, v);
    if (c == CARD_PI) seat_.insert_card_pi(pic, v);
  }

  CGameCard table_storage_;
  CGameCard* table_ = nullptr;
  CGamePlayer seat_;
};

}  // namespace

TEST_F(SeatFixture, InitClearsTheRecordForANewHand) {
  std::memset(static_cast<void*>(&seat_), 0x33, sizeof seat_);
  EXPECT_EQ(seat_.init(), 1);
  for (const S_OWN_CARD& c : seat_.own) {
    EXPECT_EQ(c.tag, -1);
    EXPECT_EQ(c.same_month, 0);
    EXPECT_EQ(c.match_slot, 0);
    EXPECT_EQ(c.kind, 0);
  }
  for (int cls = 0; cls < 4; ++cls)
    for (int i = 0; i < CGamePlayer::gain_capacity(cls); ++i) {
      EXPECT_EQ(seat_.getGainValue(cls, i, 0), -1);
      EXPECT_EQ(seat_.getGainValue(cls, i, 1), 0);
    }
  EXPECT_EQ(seat_.score.godori, 0);
  EXPECT_EQ(seat_.own_count, 0);
  EXPECT_EQ(seat_.go_count, 0);
  EXPECT_EQ(seat_.president_mul, 0);
  EXPECT_EQ(seat_.warn_flag[3], 0);
  EXPECT_EQ(seat_.first_turn, 1);
  EXPECT_EQ(seat_.padding[0], 0x33);  // kept as read from the save file
}

TEST_F(SeatFixture, HandEntriesFillPlayOutAndTakeDummies) {
  deal({3, 7, 11});
  EXPECT_EQ(seat_.cplayer_get_own_card_count(), 3);
  EXPECT_EQ(seat_.getOwnValue(2, OWN_TAG), 11);
  seat_.cplayer_remove_tag_to_own(1);
  EXPECT_EQ(seat_.cplayer_get_own_card_count(), 2);
  for (int f : {OWN_SAME_MONTH, OWN_MATCH_SLOT, OWN_KIND}) EXPECT_EQ(seat_.getOwnValue(1, f), -1);
  EXPECT_EQ(seat_.getOwnValue(1, OWN_TAG), 1000);
  // A bomb dummy takes the played entry's place and counts as a hand card.
  EXPECT_EQ(seat_.cplayer_set_tag_to_own(51, 1), 1);
  EXPECT_EQ(seat_.cplayer_get_own_card_count(), 3);
  // A played-out marker stored directly is not counted.
  EXPECT_EQ(seat_.cplayer_set_tag_to_own(1000, 5), 5);
  EXPECT_EQ(seat_.cplayer_get_own_card_count(), 3);
  // Out of range: nothing stored.
  EXPECT_EQ(seat_.cplayer_set_tag_to_own(4, 7), -1);
  EXPECT_EQ(seat_.getOwnValue(7, OWN_TAG), -1);
  EXPECT_EQ(seat_.getOwnValue(0, 4), -1);
}

TEST_F(SeatFixture, HandFactsCountMonthsFindSlotsAndMarkKinds) {
  table_->badak[4][0] = 9;  // month 2 on slot 4
  table_->badak[6][0] = 1;  // month 0 on slot 6
  deal({8, 10, 11, 0, 48, 49, 20});
  seat_.cplayer_remove_tag_to_own(6);
  seat_.cplayer_set_tag_to_own(60, 6);
  EXPECT_EQ(seat_.cplayer_set_card_info(true, *table_), -1);
  struct Expect { int same, slot, kind; };
  const Expect expected[7] = {
      {3, 4, OWN_KIND_THREE}, {3, 4, OWN_KIND_THREE}, {3, 4, OWN_KIND_THREE},
      {1, 6, OWN_KIND_PLAIN}, {2, -1, OWN_KIND_BONUS}, {2, -1, OWN_KIND_BONUS},
      {0, -1, OWN_KIND_BOMB_DUMMY},  // the played entry's -1 slot is kept
  };
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(seat_.getOwnValue(i, OWN_SAME_MONTH), expected[i].same) << "entry " << i;
    EXPECT_EQ(seat_.getOwnValue(i, OWN_MATCH_SLOT), expected[i].slot) << "entry " << i;
    EXPECT_EQ(seat_.getOwnValue(i, OWN_KIND), expected[i].kind) << "entry " << i;
  }
}

TEST_F(SeatFixture, PresidentIsReportedOnceAndOnlyToTheSeatToMove) {
  deal({16, 17, 18, 19, 2, 25, 30});
  EXPECT_EQ(seat_.cplayer_set_card_info(false, *table_), -1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(seat_.getOwnValue(i, OWN_KIND), 0) << i;  // kept
  EXPECT_EQ(seat_.cplayer_set_card_info(true, *table_), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(seat_.getOwnValue(i, OWN_KIND), OWN_KIND_PRESIDENT);
  EXPECT_EQ(seat_.cplayer_set_card_info(true, *table_), -1);
  EXPECT_EQ(seat_.getOwnValue(0, OWN_KIND), OWN_KIND_PRESIDENT);
  // One card of the month played: the rest become a plain three.
  seat_.cplayer_remove_tag_to_own(0);
  EXPECT_EQ(seat_.cplayer_set_card_info(true, *table_), -1);
  EXPECT_EQ(seat_.getOwnValue(1, OWN_KIND), OWN_KIND_THREE);
}

TEST_F(SeatFixture, SortPutsPicturesFirstThenDummiesThenPlayedOut) {
  table_->card_deck[5] = 40;  // tag 5 shows picture 40
  table_->card_deck[6] = 2;   // tag 6 shows picture 2
  deal({5, 6, 33, 34, 35, 36, 37});
  seat_.own[1].match_slot = 9;  // whole entries move
  seat_.cplayer_remove_tag_to_own(2);
  seat_.cplayer_remove_tag_to_own(3);
  seat_.cplayer_set_tag_to_own(52, 3);
  seat_.sort_own_cards(*table_);
  const int expectedTags[7] = {6, 35, 36, 37, 5, 52, 1000};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(seat_.own[i].tag, expectedTags[i]) << i;
  EXPECT_EQ(seat_.own[0].match_slot, 9);
}

TEST_F(SeatFixture, PilesFillLowestEntryAndRefuseWhenFull) {
  for (int i = 0; i < 5; ++i) EXPECT_EQ(seat_.insert_card_kwang(i, 0), i);
  EXPECT_EQ(seat_.insert_card_kwang(40, 0), -1);
  for (int i = 0; i < 28; ++i) EXPECT_EQ(seat_.insert_card_pi(i, 1), i);
  EXPECT_EQ(seat_.insert_card_pi(30, 1), -1);
  EXPECT_EQ(seat_.getGainValue(CARD_PI, 27, 0), 27);
  EXPECT_EQ(seat_.getGainValue(4, 0, 0), -1);
  EXPECT_EQ(seat_.getGainValue(CARD_PI, 28, 0), -1);
  // A hole is filled again first.
  seat_.gain_ten[0] = S_GAIN_CARD{-1, 0};
  seat_.insert_card_ten(4, 1);
  EXPECT_EQ(seat_.insert_card_ten(12, 1), 1);
}

TEST_F(SeatFixture, GivingUpPi) {
  struct Case {
    std::vector<std::pair<int, int>> pile;  // {tag, value}
    int owed;
    int expectedTag;
  };
  const Case cases[] = {
      {{{2, 1}, {41, 2}, {3, 1}}, 2, 41},    // a double for two owed
      {{{2, 1}, {41, 2}, {3, 1}}, 1, 3},     // the most recent single
      {{{50, 3}}, 1, 50},                    // only a triple: overpay
      {{{50, 3}}, 2, 50},
      {{{41, 2}, {47, 2}}, 1, 47},           // only doubles: the latest one
      {{{2, 1}, {50, 3}, {41, 2}}, 3, 50},   // the triple for three owed
      {{{2, 1}, {41, 2}}, 3, 41},            // no triple: the double
      {{{2, 1}}, 0, -1},                     // nothing owed
      {{}, 2, -1},                           // nothing left
  };
  for (const Case& c : cases) {
    seat_.init();
    for (auto [tag, value] : c.pile) seat_.insert_card_pi(tag, value);
    EXPECT_EQ(seat_.delete_card_pi(c.owed), c.expectedTag) << "owed " << c.owed;
    // The taken card leaves a hole {-1, 0}.
    for (const S_GAIN_CARD& p : seat_.gain_pi) {
      if (c.expectedTag >= 0) {
        EXPECT_NE(p.tag, c.expectedTag);
      }
      if (p.tag < 0) {
        EXPECT_EQ(p.value, 0);
      }
    }
  }
}

TEST_F(SeatFixture, ArrangePiClosesHolesInOrder) {
  for (int tag : {2, 3, 6, 7, 10}) seat_.insert_card_pi(tag, 1);
  seat_.insert_card_pi(41, 2);
  EXPECT_FALSE(seat_.arrangePi());
  seat_.gain_pi[1] = S_GAIN_CARD{-1, 0};
  seat_.gain_pi[3] = S_GAIN_CARD{-1, 0};
  EXPECT_TRUE(seat_.arrangePi());
  const int expected[4][2] = {{2, 1}, {6, 1}, {10, 1}, {41, 2}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(seat_.gain_pi[i].tag, expected[i][0]) << i;
    EXPECT_EQ(seat_.gain_pi[i].value, expected[i][1]) << i;
  }
  for (int i = 4; i < 28; ++i) {
    EXPECT_EQ(seat_.gain_pi[i].tag, -1) << i;
    EXPECT_EQ(seat_.gain_pi[i].value, 0) << i;
  }
  EXPECT_FALSE(seat_.arrangePi());
}

TEST_F(SeatFixture, CountsAndLastTags) {
  for (auto [tag, value] : {std::pair{2, 1}, {41, 2}, {50, 3}, {3, 1}}) seat_.insert_card_pi(tag, value);
  seat_.gain_pi[0] = S_GAIN_CARD{-1, 0};  // a hole after a theft
  EXPECT_EQ(seat_.get_pi_count(false, -1), 3);
  EXPECT_EQ(seat_.get_pi_count(true, -1), 6);
  EXPECT_EQ(seat_.get_pi_count(true, 50), 5);  // up to and including tag 50
  EXPECT_EQ(seat_._get_count_getcard(CARD_PI, false, 41), 1);
  EXPECT_EQ(seat_.get_last_tag(CARD_PI), -1);   // first entry is a hole
  EXPECT_EQ(seat_._get_tag_last_pi(), 3);
  seat_.insert_card_line(1, 1);
  seat_.insert_card_line(5, 1);
  EXPECT_EQ(seat_._get_count_getcard(CARD_LINE, true, -1), 2);  // not weighted outside pi
  EXPECT_EQ(seat_._get_count_getcard(CARD_LINE, false, 1), 1);
  EXPECT_EQ(seat_.get_last_tag(CARD_LINE), 5);
  EXPECT_EQ(seat_.get_last_tag(CARD_KWANG), -1);
  EXPECT_EQ(seat_._get_count_getcard(7, false, -1), 0);
  EXPECT_EQ(seat_.get_last_tag(7), -1);
}

TEST_F(SeatFixture, ScoresByCategory) {
  struct Case {
    std::vector<int> pictures;
    int cls, score, count;
  };
  const Case cases[] = {
      {{0, 8}, CARD_KWANG, 0, 2},
      {{44, 0, 8}, CARD_KWANG, 2, 3},
      {{0, 8, 28}, CARD_KWANG, 3, 3},
      {{44, 0, 8, 28}, CARD_KWANG, 4, 4},
      {{0, 8, 28, 40}, CARD_KWANG, 4, 4},
      {{0, 8, 28, 40, 44}, CARD_KWANG, 15, 5},
      {{4, 12, 29, 16}, CARD_TEN, 5, 4},              // godori only
      {{16, 20, 24, 36, 45}, CARD_TEN, 1, 5},
      {{4, 12, 29, 16, 20, 24, 36}, CARD_TEN, 8, 7},  // 3 + godori 5
      {{4, 12, 16, 20}, CARD_TEN, 0, 4},
      {{13, 17, 25, 46}, CARD_LINE, 3, 4},            // chodan
      {{1, 5, 9, 21, 33, 37}, CARD_LINE, 8, 6},       // 2 + hongdan + cheongdan
      {{1, 5, 21, 33, 46}, CARD_LINE, 1, 5},
      {{2, 3, 6, 7, 10, 11, 14, 15, 50}, CARD_PI, 2, 11},
      {{2, 3, 6, 7, 10, 11, 14, 15, 18}, CARD_PI, 0, 9},
      {{2, 3, 6, 7, 10, 11, 14, 15, 41}, CARD_PI, 1, 10},
  };
  for (const Case& c : cases) {
    seat_.init();
    for (int pic : c.pictures) capture(pic);
    EXPECT_EQ(seat_.get_score_by_type(c.cls), c.score) << "class " << c.cls << " n " << c.pictures.size();
    const int counts[4] = {seat_.score.kwang_count, seat_.score.ten_count, seat_.score.line_count,
                           seat_.score.pi_count};
    const int scores[4] = {seat_.score.kwang_score, seat_.score.ten_score, seat_.score.line_score,
                           seat_.score.pi_score};
    EXPECT_EQ(counts[c.cls], c.count);
    EXPECT_EQ(scores[c.cls], c.score);  // stored score includes the set bonuses
  }
  EXPECT_EQ(seat_.get_score_by_type(4), 0);
}

TEST_F(SeatFixture, SetBonusFieldsAndGameScore) {
  for (int pic : {4, 12, 29, 1, 5, 9, 44, 0, 8}) capture(pic);
  for (int pic : {2, 3, 6, 7, 10, 11, 14, 15, 18, 19}) capture(pic);
  seat_.go_count = 2;
  EXPECT_EQ(seat_.get_eff_gwang(), 13);
  // kwang 2 + ten 5 (godori) + line 3 (hongdan) + pi 1 + go 2.
  EXPECT_EQ(seat_.get_game_score(), 13);
  EXPECT_EQ(seat_.score.godori, 5);
  EXPECT_EQ(seat_.score.hongdan, 3);
  EXPECT_EQ(seat_.score.cheongdan, 0);
  EXPECT_EQ(seat_.score.chodan, 0);
  EXPECT_EQ(seat_.score.ten_score, 5);
  EXPECT_EQ(seat_.score.line_score, 3);
  // Capturing more keeps the bonuses.
  capture(13);
  EXPECT_EQ(seat_.get_score_line(), 3);
  EXPECT_EQ(seat_.score.hongdan, 3);
}
