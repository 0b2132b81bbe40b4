// Turn resolution: where the played and the drawn card go, what is captured,
// what is owed, the questions a turn raises.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "flow/ProfileSteps.h"
#include "platform/os/Clock.h"
#include "platform/os/MemoryFileStore.h"
#include "flow/HandFlow.h"
#include "profile/AppManager.h"
#include "rules/CGameManager.h"

namespace {

constexpr int64_t kNow = 1767225600;

// Runs one play through the hand flow and stops where the choices would be
// examined.
class OnePlay final : private FlowScheduler, private FlowDecisions {
 public:
  explicit OnePlay(CGameManager& gm)
      : gm_(gm), flow_(gm, *AppManager::GetInstance(), cards_, panels_, bar_, host_, *this, *this) {}

  int play(int entry) {
    // The laid-out hand goes on from the turn check of the seat to move,
    // which then waits for its card.
    HandEngine::resumeHand(gm_);
    NullHandSink sink;
    EXPECT_EQ(HandEngine::advance(gm_, HandInputs{kNow, 0, 1}, sink), HandStop::Decision);
    flow_.game_play_card(entry);
    while (!steps_.empty() && steps_.front() != FlowStep::GamePlayResultPopup) {
      const FlowStep step = steps_.front();
      steps_.erase(steps_.begin());
      flow_.run(step);
    }
    EXPECT_FALSE(steps_.empty()) << "the play did not reach its resolution";
    return flow_.report().turns[flow_.report().turn_count - 1].result;
  }

 private:
  void after(float, bool, FlowStep step) override { steps_.push_back(step); }
  void set_table_input(TableInput) override {}
  void open_game_popup() override {}
  void open_result_popup() override {}
  void open_notice(int32_t) override {}
  void await_human_play() override {}
  void leave_for_advert() override {}

  CGameManager& gm_;
  CardView cards_;
  PanelView panels_;
  BarView bar_;
  TableHost host_;
  HandFlow flow_;
  std::vector<FlowStep> steps_;
};

// With the deck in picture order a tag is its own picture: month m holds
// tags 4m..4m+3 (month 2: 8 kwang, 9 ribbon, 10 and 11 pi).
class TurnFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    os::set_fixed_calendar_seconds(kNow);
    os::set_files(&store_);
    AppManager::GetInstance()->Reset();
    gm_ = std::make_unique<CGameManager>();
    gm_->init_start(getAiLevel(*AppManager::GetInstance(), -1), os::calendar_seconds());
    card_ = &gm_->m_table;
    for (int t = 0; t < kCardPictures; ++t) card_->card_deck[t] = t;
    for (auto& slot : card_->badak) std::fill(std::begin(slot), std::end(slot), -1);
    gm_->m_turnSeat = 1;
  }
  void TearDown() override {
    os::set_files(nullptr);
    os::set_fixed_calendar_seconds(std::nullopt);
  }

  void lay(int slot, std::initializer_list<int> tags) {
    for (int tag : tags) card_->set_tag_to_badak(tag, slot);
  }
  // Deals the tags into the hand of the seat to move and refreshes the facts.
  void give(std::initializer_list<int> tags) {
    for (int tag : tags) gm_->playerOwnSetTag(gm_->m_turnSeat, tag, -1);
    for (int s = 0; s < kGameSeats; ++s) gm_->playerOwnCardInfoUpdate(s);
  }
  // One play of the seat to move through the hand flow, from the chosen
  // entry to the resolution (the step before the choices and captures). The
  // pile is laid so that the bonus cards and then `drawn` come up; unless
  // `last`, a card of an unused month stays in the hand so that the play is
  // not the seat's last.
  int play(int entry, int drawn, const std::vector<int>& bonus = {}, bool last = false) {
    std::vector<int> pile = bonus;
    pile.push_back(drawn);
    layPile(pile);
    if (!last) gm_->playerOwnSetTag(gm_->m_turnSeat, filler(pile), -1);
    OnePlay one(*gm_);
    return one.play(entry);
  }
  // Pictures come up from the pile in this order: each is swapped into the
  // next tag under the cursor (the cards in play keep tag = picture).
  void layPile(const std::vector<int>& pics) {
    int tag = card_->card_cursor;
    for (int pic : pics) {
      const int holder = static_cast<int>(std::find(std::begin(card_->card_deck), std::end(card_->card_deck), pic) -
                                          std::begin(card_->card_deck));
      std::swap(card_->card_deck[tag], card_->card_deck[holder]);
      --tag;
    }
  }
  // A regular card not in play, not in the pile and of another month than
  // the played and the drawn card.
  int filler(const std::vector<int>& pile) const {
    const int played = pic(gm_->m_player[gm_->m_turnSeat].own[0].tag);
    for (int p = 47; p >= 0; --p) {
      const bool free = card_->card_deck[p] == p && p <= card_->card_cursor - static_cast<int>(pile.size()) &&
                        !inHand(p) && !onFloor(p);
      const bool other_month = p / 4 != played / 4 && p / 4 != pile.back() / 4;
      if (free && other_month) return p;
    }
    return -1;
  }
  bool inHand(int tag) const {
    for (const S_OWN_CARD& e : gm_->m_player[gm_->m_turnSeat].own) {
      if (e.tag == tag) return true;
    }
    return false;
  }
  bool onFloor(int tag) const {
    for (const auto& slot : card_->badak) {
      if (std::count(std::begin(slot), std::end(slot), tag) > 0) return true;
    }
    return false;
  }
  int pic(int tag) const { return card_->get_pic_by_tag(tag); }
  std::vector<int> captured() const {
    std::vector<int> out;
    for (int t : gm_->m_turn.played_get) if (t >= 0 && t < kCardPictures) out.push_back(pic(t));
    for (int t : gm_->m_turn.drawn_get) if (t >= 0 && t < kCardPictures) out.push_back(pic(t));
    std::sort(out.begin(), out.end());
    return out;
  }
  std::vector<int> slotTags(int slot) const {
    std::vector<int> out;
    for (int p = 0; p < CGameCard::kSlotPositions; ++p) {
      if (card_->badak[slot][p] >= 0) out.push_back(pic(card_->badak[slot][p]));
    }
    return out;
  }
  // Every tag of the floor and of the capture lists, each once.
  std::vector<int> floorAndCaptured() const {
    std::vector<int> out = captured();
    for (int s = 0; s < CGameCard::kSlots; ++s) {
      for (int t : slotTags(s)) out.push_back(t);
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  os::MemoryFileStore store_;
  std::unique_ptr<CGameManager> gm_;
  CGameCard* card_ = nullptr;
};

struct PlayCase {
  const char* name;
  std::vector<std::vector<int>> floor;  // slots 0.. in order
  std::vector<int> hand;                // entry 0 is played
  std::vector<int> bonus;               // bonus cards drawn before the regular one
  int drawn;
  bool last;
  int pukOwner;                         // puk owner mark of slot 0 before the turn
  int result;
  int piOwed;
  std::vector<int> captured;
  int checkSlot;                        // a slot whose cards are checked afterwards
  std::vector<int> slotAfter;
  int pukOwnerAfter;                    // puk owner mark of slot 0 after the turn
  bool drawnBigHit;                     // stronger landing of the drawn card
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

const std::vector<int> kElevenMonths = {0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40};

class PlayResultTable : public TurnFixture, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayResultTable, PlacesCapturesAndOwes) {
  const PlayCase& c = GetParam();
  std::vector<int> before;
  for (size_t s = 0; s < c.floor.size(); ++s) {
    for (int t : c.floor[s]) {
      lay(static_cast<int>(s), {t});
      before.push_back(t);
    }
  }
  card_->puk_owner[0] = c.pukOwner;
  for (int t : c.hand) {
    gm_->playerOwnSetTag(gm_->m_turnSeat, t, -1);
  }
  for (int s = 0; s < kGameSeats; ++s) gm_->playerOwnCardInfoUpdate(s);
  if (c.hand[0] >= kTagFirstBombDummy) gm_->m_player[1].own[0].match_slot = -1;

  EXPECT_EQ(play(0, c.drawn, c.bonus, c.last), c.result);
  EXPECT_EQ(gm_->m_turn.pi_owed, c.piOwed);
  EXPECT_EQ(captured(), c.captured);
  EXPECT_EQ(slotTags(c.checkSlot), c.slotAfter);
  EXPECT_EQ(card_->puk_owner[0], c.pukOwnerAfter);
  EXPECT_EQ(gm_->m_turn.drawn_big_hit != 0, c.drawnBigHit);

  // No card vanishes and none is doubled.
  for (const S_PLAYED_CARD& p : gm_->m_turn.played) {
    if (p.tag >= 0 && p.tag < kCardPictures) before.push_back(pic(p.tag));
  }
  before.push_back(c.drawn);
  std::sort(before.begin(), before.end());
  before.erase(std::unique(before.begin(), before.end()), before.end());
  EXPECT_EQ(floorAndCaptured(), before);
}

std::vector<std::vector<int>> allMonths() {
  std::vector<std::vector<int>> floor;
  for (int t : kElevenMonths) floor.push_back({t});
  floor.push_back({44});
  return floor;
}

std::vector<std::vector<int>> elevenMonths() {
  std::vector<std::vector<int>> floor;
  for (int t : kElevenMonths) floor.push_back({t});
  return floor;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayResultTable,
    ::testing::Values(
        PlayCase{"puk", {{8}}, {9}, {}, 10, false, -1, 1, 0, {}, 0, {8, 9, 10}, 1, false},
        PlayCase{"puk_keeps_drawn_bonus_on_floor", {{8}}, {9}, {48}, 10, false, -1, 1, 0, {}, 0, {8, 9, 48, 10}, 1, false},
        PlayCase{"puk_on_last_card", {{8}}, {9}, {}, 10, true, -1, -1, 0, {8, 9}, 0, {10}, -1, false},
        PlayCase{"kiss", {{0}}, {9}, {}, 10, false, -1, 0, 1, {9, 10}, 1, {}, -1, true},
        PlayCase{"kiss_on_last_card_owes_nothing", {{0}}, {9}, {}, 10, true, -1, -1, 0, {9, 10}, 1, {}, -1, false},
        PlayCase{"ddadak", {{8, 9}}, {10}, {}, 11, false, -1, 2, 1, {8, 9, 10, 11}, 0, {}, -1, true},
        PlayCase{"eat_own_puk", {{8, 9, 10}}, {11}, {}, 0, false, 1, 100, 1, {8, 9, 10, 11}, 1, {0}, -1, false},
        PlayCase{"eat_others_puk", {{8, 9, 10}}, {11}, {}, 0, false, 2, -1, 1, {8, 9, 10, 11}, 1, {0}, 2, false},
        PlayCase{"eat_own_puk_last_card", {{8, 9, 10}}, {11}, {}, 0, true, 1, -1, 0, {8, 9, 10, 11}, 1, {0}, 1, false},
        PlayCase{"drawn_eats_own_puk_last_card", {{8, 9, 10}}, {0}, {}, 11, true, 1, -1, 0, {8, 9, 10, 11}, 1, {0}, 1,
                 false},
        PlayCase{"drawn_eats_puk", {{8, 9, 10}}, {0}, {}, 11, false, 1, 100, 1, {8, 9, 10, 11}, 1, {0}, -1, true},
        PlayCase{"single_match_each", {{8}, {20}}, {9}, {}, 21, false, -1, -1, 0, {8, 9, 20, 21}, 0, {}, -1, false},
        PlayCase{"bonus_with_card_to_empty_slot", {{0}}, {9}, {48}, 20, false, -1, -1, 0, {48}, 1, {9}, -1, false},
        PlayCase{"drawn_without_destination", elevenMonths(), {51}, {}, 44, false, -1, -1, 0, {}, 11, {44}, -1, false},
        PlayCase{"drawn_without_destination_bonus", elevenMonths(), {51}, {48}, 44, false, -1, -1, 0, {48}, 11, {44}, -1, false},
        PlayCase{"no_played_slot_bonus_to_seat", allMonths(), {51}, {49}, 1, false, -1, -1, 0, {0, 1, 49}, 0, {}, -1, false}),
    [](const ::testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.name); });

TEST_F(TurnFixture, PukMarksTheSlotWithTheSeat) {
  lay(0, {8});
  give({9});
  ASSERT_EQ(play(0, 10), PLAY_RESULT_PUK);
  EXPECT_EQ(card_->puk_owner[0], 1);
}

TEST_F(TurnFixture, AnotherSeatEatingAPukLeavesTheMark) {
  lay(0, {8, 9, 10});
  card_->puk_owner[0] = 2;
  give({11});
  ASSERT_EQ(play(0, 0), PLAY_RESULT_NONE);
  EXPECT_EQ(card_->puk_owner[0], 2);
}

TEST_F(TurnFixture, BombTakesTheMonthLeavesEntriesAndOwesOne) {
  lay(0, {8});
  give({20, 9, 10, 11});  // the month's three cards in entries 1..3
  ASSERT_EQ(gm_->playerOwnCardInfoGet(1, 1, OWN_KIND), OWN_KIND_THREE);
  EXPECT_EQ(play(1, 0), PLAY_RESULT_NONE);
  const S_TURN_INFO& turn = gm_->m_turn;
  EXPECT_EQ(turn.played[0].tag, 9);
  EXPECT_EQ(turn.played[1].tag, 10);
  EXPECT_EQ(turn.played[1].index, 2);
  EXPECT_EQ(turn.played[2].tag, 11);
  EXPECT_EQ(turn.played[2].index, 3);
  EXPECT_TRUE(turn.bomb_flag);
  EXPECT_TRUE(turn.played_big_hit);
  EXPECT_EQ(turn.pi_owed, 1);
  EXPECT_EQ(captured(), (std::vector<int>{8, 9, 10, 11}));
  EXPECT_EQ(slotTags(1), std::vector<int>{0});
  // Left in the hand: tag 20, the card that keeps the play from being the
  // last, and bomb dummy cards in the second and third columns.
  EXPECT_EQ(gm_->playerOwnCountCard(1), 4);
  EXPECT_GE(gm_->m_player[1].own[1].tag, kTagFirstBombDummy);
}

TEST_F(TurnFixture, ChoiceBetweenTwoFloorCards) {
  lay(0, {8, 10});  // kwang and pi of month 2
  give({9});
  EXPECT_EQ(play(0, 0), PLAY_RESULT_NONE);
  EXPECT_EQ(gm_->m_turn.played_get[0], kCaptureChoicePending);
  EXPECT_EQ(slotTags(0), (std::vector<int>{8, 10}));
  ASSERT_TRUE(gm_->pop_set_select_card(0));
  EXPECT_EQ(gm_->m_question.kind, QUESTION_SELECT_CARD);
  EXPECT_EQ(gm_->m_question.param[0], 8);
  EXPECT_EQ(gm_->m_question.param[1], 10);

  gm_->m_turn.played_get[0] = -1;
  gm_->play_result_to_get(0, 0, 1);
  EXPECT_EQ(captured(), (std::vector<int>{9, 10}));
  EXPECT_EQ(slotTags(0), std::vector<int>{8});
}

TEST_F(TurnFixture, TwoPlainPiNeedNoQuestion) {
  lay(0, {10, 11});
  give({9});
  play(0, 0);
  EXPECT_FALSE(gm_->pop_set_select_card(0));
  EXPECT_EQ(gm_->m_question.kind, QUESTION_NONE);
}

TEST_F(TurnFixture, PlayedCardOnThirdPositionIsABigHit) {
  lay(0, {8, 9, 10});
  give({11});
  gm_->resetTurnInfo();
  gm_->processPlayCard(0);
  EXPECT_EQ(gm_->m_turn.played_pos, 3);
  EXPECT_TRUE(gm_->m_turn.played_big_hit);
}

TEST_F(TurnFixture, ShakeNeedsThreeOfAMonthNotOnTheFloor) {
  give({9, 30, 10, 11});
  EXPECT_FALSE(gm_->isPlayShake(1, 1));
  ASSERT_TRUE(gm_->isPlayShake(1, 0));
  EXPECT_EQ(gm_->m_question.param[0], 9);
  EXPECT_EQ(gm_->m_question.param[1], 10);
  EXPECT_EQ(gm_->m_question.param[2], 11);
  EXPECT_EQ(gm_->m_question.param[3], -1);
  lay(0, {8});
  for (int s = 0; s < kGameSeats; ++s) gm_->playerOwnCardInfoUpdate(s);
  EXPECT_FALSE(gm_->isPlayShake(1, 0));  // the fourth lies on the floor: a bomb
}

TEST_F(TurnFixture, KwangEffectCodes) {
  struct Step { int tag; int code; };
  const Step steps[] = {{44, 0}, {0, 0}, {8, 2}, {28, 4}, {40, 5}};  // rain kwang first
  for (const Step& s : steps) {
    gm_->m_kwangEffect = 0;
    gm_->playerGainSetTag(1, s.tag, s.tag, CARD_KWANG);
    EXPECT_EQ(gm_->m_kwangEffect, s.code) << "after tag " << s.tag;
  }
  gm_->m_kwangEffect = 0;
  gm_->playerGainSetTag(2, 0, 0, CARD_KWANG);
  gm_->playerGainSetTag(2, 8, 8, CARD_KWANG);
  gm_->playerGainSetTag(2, 28, 28, CARD_KWANG);
  EXPECT_EQ(gm_->m_kwangEffect, 3);
}

TEST_F(TurnFixture, CupFollowsTheChoice) {
  gm_->m_cupChoice = 2;
  ASSERT_EQ(gm_->getGainClass(kCupPicture), CARD_PI);
  EXPECT_EQ(gm_->playerGainSetTag(1, 32, 32, gm_->getGainClass(32)), 0);
  EXPECT_EQ(gm_->m_player[1].gain_pi[0].value, 2);
  EXPECT_EQ(card_->is_out_card_unit(32), 1);
  gm_->m_cupChoice = 1;
  EXPECT_EQ(gm_->getGainClass(kCupPicture), CARD_TEN);
  EXPECT_EQ(gm_->playerGainSetTag(1, 7, 7, 9), -1);  // no such class
}

TEST_F(TurnFixture, HandPresidentDoesNotReplaceFloorPresident) {
  give({12, 13, 14, 15});
  // Fresh facts: nothing reported yet, so reset the kinds and ask again.
  for (S_OWN_CARD& e : gm_->m_player[1].own) e.kind = 0;
  gm_->pop_set_president_badak(5);
  gm_->playerOwnCardInfoUpdate(1);
  EXPECT_EQ(gm_->m_question.kind, QUESTION_PRESIDENT_BADAK);
  EXPECT_EQ(gm_->m_question.param[0], 5);

  for (S_OWN_CARD& e : gm_->m_player[1].own) e.kind = 0;
  gm_->clearQuestion(QUESTION_NONE);
  gm_->playerOwnCardInfoUpdate(1);
  EXPECT_EQ(gm_->m_question.kind, QUESTION_PRESIDENT);
  EXPECT_EQ(gm_->m_question.param[0], 3);
}

TEST_F(TurnFixture, ClosingAChoiceKeepsThePendingEvent) {
  struct Case { int kind; int eventAfter; };
  const Case cases[] = {{QUESTION_SELECT_CARD, EVENT_FIRST_DDADAK},
                        {QUESTION_CUP, EVENT_FIRST_DDADAK},
                        {QUESTION_GO_STOP, EVENT_NONE},
                        {QUESTION_EVENT_FIRST_DDADAK, EVENT_NONE}};
  for (const Case& c : cases) {
    gm_->m_question = {c.kind, EVENT_FIRST_DDADAK, {1, 2, 3, 4}, 1, 0};
    gm_->clearQuestion(c.kind);
    EXPECT_EQ(gm_->m_question.event, c.eventAfter) << "kind " << c.kind;
    EXPECT_EQ(gm_->m_question.kind, -1);
    EXPECT_EQ(gm_->m_question.answer, -1);
    EXPECT_EQ(gm_->m_question.param[3], -1);
  }
}

TEST_F(TurnFixture, StatsPresidentAndFirstTurn) {
  EXPECT_EQ(gm_->updatePlayerStat(0), 1);
  EXPECT_EQ(gm_->updatePlayerStat(1), 1);
  EXPECT_EQ(gm_->updatePlayerStat(2), 1);
  EXPECT_EQ(gm_->updatePlayerStat(2), 2);
  EXPECT_EQ(gm_->updatePlayerStat(3), -1);
  EXPECT_EQ(gm_->m_player[1].puk_count, 2);
  EXPECT_EQ(gm_->m_player[0].puk_count, 0);

  gm_->setPresidentGo();
  EXPECT_EQ(gm_->m_player[1].president_mul, 2);
  gm_->setPresidentGo();
  EXPECT_EQ(gm_->m_player[1].president_mul, 4);

  EXPECT_TRUE(gm_->isFirstPlay());
  gm_->setFirst();
  EXPECT_FALSE(gm_->isFirstPlay());
  EXPECT_TRUE(gm_->m_player[2].first_turn);
}

TEST_F(TurnFixture, BombDummiesRenumberedSeatBySeatFromTheLastEntry) {
  gm_->m_player[0].own[2].tag = 300;
  gm_->m_player[0].own[5].tag = 70;
  gm_->m_player[2].own[0].tag = 52;
  gm_->m_player[1].own[6].tag = kTagPlayedOut;
  EXPECT_EQ(gm_->renumberBombCards(), 54);
  EXPECT_EQ(gm_->m_player[0].own[5].tag, 51);
  EXPECT_EQ(gm_->m_player[0].own[2].tag, 52);
  EXPECT_EQ(gm_->m_player[2].own[0].tag, 53);
  EXPECT_EQ(gm_->m_player[1].own[6].tag, kTagPlayedOut);
}

TEST_F(TurnFixture, GameSpeedFromTheOption) {
  const float speeds[] = {2.0f, 3.0f, 4.0f, 2.0f};
  for (int option = 0; option < 4; ++option) {
    AppManager::GetInstance()->data.game_speed = option;
    EXPECT_EQ(getGameSpeed(*AppManager::GetInstance()), speeds[option]);
  }
}

TEST_F(TurnFixture, StartOfHandKeepsTheFirstSeat) {
  gm_->m_firstSeat = 2;
  gm_->m_firstGoSeat = 1;
  gm_->m_cupChoice = 2;
  gm_->m_winner = 2;
  gm_->init_start(getAiLevel(*AppManager::GetInstance(), -1), os::calendar_seconds());
  EXPECT_EQ(gm_->m_turnSeat, 2);
  EXPECT_EQ(gm_->m_firstGoSeat, -1);
  EXPECT_EQ(gm_->m_winner, -1);
  EXPECT_EQ(gm_->m_cupChoice, 0);
  EXPECT_EQ(gm_->m_question.kind, -1);
  EXPECT_EQ(gm_->m_question.event, -1);
  EXPECT_EQ(card_->card_cursor, 50);
  EXPECT_EQ(gm_->playerOwnCountCard(0), 0);
}

}  // namespace
