// The review of a recorded hand against the hand as it was played: hands
// are played live through the hand engine with the computer levels'
// decisions (as the table's flow takes them), the live hand kept at every
// decision and at the end; the review built from the record alone must show
// exactly those hands, move by move, forward and back, and its captions must
// tell what the live events said happened.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "flow/HandReview.h"
#include "tests/flow/LiveHand.h"
#include "flow/MoveCaption.h"
#include "flow/ReviewTexts.h"
#include "history/Verifier.h"
#include "rules/AiLevel.h"
#include "rules/HandEngine.h"

namespace {

using livehand::LiveHand;
using livehand::LiveMove;
using livehand::PlayLive;

// The hand as the table shows it and plays on from it: everything but the
// generator (level 0 reseeds it for its draws; a replay draws nothing) and
// the score memo (never saved, recomputed on demand).
void ExpectSameHand(const CGameManager& live, const CGameManager& shown) {
  EXPECT_EQ(0, std::memcmp(&live.m_table, &shown.m_table, sizeof live.m_table)) << "table";
  EXPECT_EQ(0, std::memcmp(&live.m_player, &shown.m_player, sizeof live.m_player)) << "seats";
  EXPECT_EQ(0, std::memcmp(&live.m_scoreInfo, &shown.m_scoreInfo, sizeof live.m_scoreInfo)) << "settlement";
  EXPECT_EQ(0, std::memcmp(&live.m_turn, &shown.m_turn, sizeof live.m_turn)) << "turn";
  EXPECT_EQ(0, std::memcmp(&live.m_question, &shown.m_question, sizeof live.m_question)) << "question";
  EXPECT_EQ(0, std::memcmp(&live.m_money, &shown.m_money, sizeof live.m_money)) << "money";
  EXPECT_EQ(0, std::memcmp(&live.m_engine, &shown.m_engine, sizeof live.m_engine)) << "engine";
  EXPECT_EQ(live.bookkeeping().turnSeat, shown.bookkeeping().turnSeat);
  EXPECT_EQ(0, std::memcmp(&live.m_level, &shown.m_level,
                           offsetof(CGameManager, m_randomCounter) - offsetof(CGameManager, m_level)))
      << "bookkeeping";
}

bool Contains(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& line : lines) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

// Seeded hands at levels 0, 1 and 2 (a few dozen, so that puks, bombs,
// sweeps, steals, goes and nagaris all occur).
std::vector<LiveHand> PlayedHands() {
  std::vector<LiveHand> hands;
  const int32_t levels[] = {ai_level_code(0, 0, 0), ai_level_code(1, 1, 1), ai_level_code(1, 2, 0)};
  for (int i = 0; i < 36; ++i) {
    const int32_t code = levels[i % 3];
    if (code == ai_level_code(1, 2, 0) && i > 12) continue;  // the look-ahead is slow; a few suffice
    hands.push_back(PlayLive(1767225600 + 7919 * i, code, i % 3));
  }
  return hands;
}

TEST(HandReview, EveryMoveForwardAndBackShowsTheLiveHandAtThatMove) {
  for (const LiveHand& live : PlayedHands()) {
    SCOPED_TRACE(live.record.calendar_time);
    ASSERT_EQ(history::verify_hand(live.record).result, history::Verdict::Result::Ok);
    const HandReview review(live.record);
    ASSERT_TRUE(review.complete());
    ASSERT_EQ(review.size(), live.states.size());
    ASSERT_EQ(review.size(), live.record.decisions.size() + 1);
    // Forward to the end, then back to the start, one move at a time.
    std::vector<size_t> walk;
    for (size_t i = 0; i < review.size(); ++i) walk.push_back(i);
    for (size_t i = review.size(); i-- > 0;) walk.push_back(i);
    for (size_t at : walk) {
      SCOPED_TRACE(at);
      ExpectSameHand(live.states[at], review.move(at).hand);
      if (at > 0) {
        EXPECT_EQ(static_cast<uint8_t>(review.move(at).kind), live.record.decisions[at - 1].kind);
        EXPECT_EQ(review.move(at).seat, live.record.decisions[at - 1].seat);
      }
    }
  }
}

// Each move's caption against the live events of that move: the decider is
// named first, and a puk, kiss, ddadak, bomb, sweep, go, win, nagari and
// every steal the events showed are told.
TEST(HandReview, CaptionsTellWhatTheLiveEventsShowed) {
  std::map<std::string, int> seen;
  for (const LiveHand& live : PlayedHands()) {
    SCOPED_TRACE(live.record.calendar_time);
    const HandReview review(live.record);
    ASSERT_EQ(review.size(), live.moves.size());
    for (size_t at = 0; at < review.size(); ++at) {
      SCOPED_TRACE(at);
      const ReviewMove& move = review.move(at);
      const LiveMove& events = live.moves[at];
      ASSERT_FALSE(move.caption.empty());
      if (at == 0) {
        EXPECT_EQ(move.caption[0].rfind("패를 나눔", 0), 0u) << move.caption[0];
      } else if (move.kind != DecisionKind::FloorPresident) {
        EXPECT_EQ(move.caption[0].rfind(review_seat(move.seat) + ": ", 0), 0u) << move.caption[0];
      }
      const struct {
        int count;
        const char* word;
      } told[] = {{events.puks, "뻑"},   {events.kisses, "쪽"},   {events.ddadaks, "따닥"},
                  {events.bombs, "폭탄"}, {events.sweeps, "싹쓸이"}, {events.goes, "고"},
                  {events.wins, "승리"},  {events.nagaris, "나가리"}};
      for (const auto& t : told) {
        if (t.count == 0) continue;
        ++seen[t.word];
        EXPECT_TRUE(Contains(move.caption, t.word)) << t.word << " in " << move.caption[0];
      }
      for (const auto& [from, cards] : events.stolen_from) {
        ++seen["steal"];
        const std::string line =
            review_seat(from) + "의 피 " + std::to_string(cards) + "장 ▶ " + review_seat(events.taker);
        EXPECT_TRUE(Contains(move.caption, line)) << line;
      }
      if (move.kind == DecisionKind::Card && !events.bombs) {
        const bool capture = Contains(move.caption, " 먹음");
        seen["capture"] += capture;
      }
    }
  }
  for (const char* word : {"뻑", "폭탄", "고", "승리", "steal", "capture"}) {
    EXPECT_GT(seen[word], 0) << "the seeded hands hold no " << word;
  }
}

TEST(HandReview, CardNamesAndParticlesFollowTheLastSyllable) {
  CGameManager hand;
  for (int tag = 0; tag < kCardPictures; ++tag) hand.m_table.card_deck[tag] = tag;
  const struct {
    int32_t tag;
    const char* name;
    const char* object;
    const char* means;
  } cases[] = {
      {0, "1월 광", "1월 광을", "1월 광으로"},         {1, "1월 띠", "1월 띠를", "1월 띠로"},
      {4, "2월 열끗", "2월 열끗을", "2월 열끗으로"},   {kCupPicture, "9월 국진", "9월 국진을", "9월 국진으로"},
      {kRainKwangPicture, "비광", "비광을", "비광으로"}, {47, "12월 쌍피", "12월 쌍피를", "12월 쌍피로"},
      {48, "보너스 쌍피", "보너스 쌍피를", "보너스 쌍피로"}, {50, "보너스 쓰리피", "보너스 쓰리피를", "보너스 쓰리피로"},
      {kTagFirstBombDummy, "폭탄 뒤 빈 패", "폭탄 뒤 빈 패를", "폭탄 뒤 빈 패로"},
  };
  for (const auto& c : cases) {
    const std::string name = MoveCaption::card_name(hand, c.tag);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(with_object(name), c.object);
    EXPECT_EQ(with_means(name), c.means);
  }
  EXPECT_EQ(with_means("7월"), "7월로") << "ㄹ takes 로";
  EXPECT_EQ(review_seat(0), "나");
  EXPECT_EQ(review_seat(2), "상대2");
}

// A record the replay cannot follow gives the moves up to where it stops:
// one cut short, one whose next decision is not allowed, one whose next
// decision names another seat.
TEST(HandReview, ARecordItCannotFollowGivesTheMovesUpToThere) {
  const LiveHand live = PlayLive(1767225600, ai_level_code(0, 0, 0), 0);
  ASSERT_GT(live.record.decisions.size(), 6u);
  const struct {
    const char* what;
    void (*change)(history::HandRecord&);
  } cases[] = {
      {"cut short", [](history::HandRecord& r) { r.decisions.resize(5); }},
      {"a value not allowed", [](history::HandRecord& r) { r.decisions[5].value = 99; }},
      {"another seat", [](history::HandRecord& r) { r.decisions[5].seat = (r.decisions[5].seat + 1) % 3; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    history::HandRecord record = live.record;
    c.change(record);
    const HandReview review(record);
    EXPECT_FALSE(review.complete());
    ASSERT_EQ(review.size(), 6u);
    ExpectSameHand(live.states[5], review.move(5).hand);
    EXPECT_EQ(history::verify_hand(record).check, "decision");
  }
}

}  // namespace
