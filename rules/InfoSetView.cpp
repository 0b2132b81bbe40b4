/*
 * Reduces a full hand to what one seat can know of it, hashes that reduction, and deals random
 * full hands that agree with it. The link between the two directions is a table from card tag to
 * picture, where -1 marks a tag whose picture the seat has not seen. Building fills it from the
 * piles, the floor, the seat's own hand and the running turn. Sampling shuffles the unseen
 * pictures over the -1 tags, gives hidden tags to the other hands, and leaves the hand engine
 * waiting at the same decision.
 */
#include "rules/InfoSetView.h"

#include <cstring>

#include "rules/AiRandom.h"
#include "rules/HandEngine.h"

namespace {

// The seat's hand as another seat sees it: its cards hidden, its bomb dummies
// (public: the bomb was played face up) and the played-out rest.
void hideHand(CGamePlayer& seat) {
  // Both counts are taken before the entries are overwritten. Five cards and two dummies become
  // entries 0 to 4 hidden, 5 and 6 dummies, and the rest played out, so the column a card stood in
  // is not given away.
  int32_t hidden = 0;
  int32_t dummies = 0;
  for (const S_OWN_CARD& card : seat.own) {
    if (isCardTag(card.tag)) ++hidden;
    if (isBombDummyTag(card.tag)) ++dummies;
  }
  for (int32_t i = 0; i < CGamePlayer::kOwnCards; ++i) {
    if (i < hidden) {
      seat.own[i] = {kTagHidden, 0, -1, OWN_KIND_PLAIN};
    } else if (i < hidden + dummies) {
      seat.own[i] = {kTagFirstBombDummy, 0, -1, OWN_KIND_BOMB_DUMMY};
    } else {
      seat.own[i] = {kTagPlayedOut, -1, -1, -1};
    }
  }
}

}  // namespace

void InfoSetView::build(const CGameManager& game, int32_t seat, int32_t kind, int32_t which, InfoSetView& out) {
  // The hash reads every byte of the view, so gaps between fields and the turn fields that card
  // and go decisions leave unset must start as zero.
  std::memset(static_cast<void*>(&out), 0, sizeof(out));
  const CGameCard& table = game.m_table;
  for (int32_t s = 0; s < kGameSeats; ++s) out.money[s] = game.m_money[s];
  out.seed_money = game.m_seedMoney;
  out.seat = seat;
  out.kind = kind;
  out.which = kind == AI_DECIDE_FLOOR ? which : 0;
  out.turn_seat = game.m_turnSeat;
  out.first_seat = game.m_firstSeat;
  out.first_go_seat = game.m_firstGoSeat;
  out.nagari = game.m_nagari;
  out.cup_choice = game.m_cupChoice;
  out.ai_level = game.m_aiLevel;
  out.level = game.m_level;
  // A card decision takes no event from the question record, so a value standing there cannot
  // split otherwise equal views.
  out.event = kind == AI_DECIDE_CARD ? EVENT_NONE : game.m_question.event;

  std::memcpy(out.floor, table.badak, sizeof(out.floor));
  std::memcpy(out.puk_owner, table.puk_owner, sizeof(out.puk_owner));
  std::memcpy(out.jokbo, table.jokbo, sizeof(out.jokbo));
  out.cursor = table.card_cursor;
  std::memcpy(out.out_card, table.out_card, sizeof(out.out_card));

  // Indexed by tag, not by picture. The tag check keeps dummies, hidden entries and other non-card
  // values from indexing outside the array.
  bool seen[kCardPictures] = {};
  auto see = [&seen](int32_t tag) {
    if (isCardTag(tag)) seen[tag] = true;
  };
  for (int32_t s = 0; s < kGameSeats; ++s) {
    CGamePlayer& record = out.seats[s];
    record = game.m_player[s];
    // The record was copied whole, padding included, and leftover bytes there would change the
    // hash.
    std::memset(record.padding, 0, sizeof(record.padding));
    for (int32_t c = CARD_KWANG; c <= CARD_PI; ++c) {
      const S_GAIN_CARD* pile = record.gain_pile(c);
      for (int32_t i = 0; i < CGamePlayer::gain_capacity(c); ++i) see(pile[i].tag);
    }
    if (s == seat) {
      for (S_OWN_CARD& card : record.own) {
        see(card.tag);
        // Dummies differ only by tag, so all get the first one; sampling numbers them apart again.
        if (isBombDummyTag(card.tag)) card.tag = kTagFirstBombDummy;
      }
    } else {
      // These cards are not passed to see(), so their tags stay at -1 in the picture table.
      hideHand(record);
    }
  }
  for (const auto& slot : table.badak) {
    for (const int32_t tag : slot) see(tag);
  }

  // Floor and cup decisions fall in the middle of a turn, so the cards just played and drawn are
  // part of what the seat knows.
  if (kind == AI_DECIDE_FLOOR || kind == AI_DECIDE_CUP) {
    const S_TURN_INFO& turn = game.m_turn;
    for (int32_t i = 0; i < kTurnListSize; ++i) {
      out.played_tag[i] = turn.played[i].tag;
      out.played_index[i] = turn.played[i].index;
      out.played_get[i] = turn.played_get[i];
      out.drawn_get[i] = turn.drawn_get[i];
      see(turn.played[i].tag);
      see(turn.played_get[i]);
      see(turn.drawn_get[i]);
    }
    out.played_slot = turn.played_slot;
    out.played_pos = turn.played_pos;
    out.drawn_slot = turn.drawn_slot;
    out.drawn_tag = turn.drawn_tag;
    out.drawn_pos = turn.drawn_pos;
    out.pi_owed = turn.pi_owed;
    out.bomb_flag = turn.bomb_flag;
    see(turn.drawn_tag);
  }
  for (int32_t tag = 0; tag < kCardPictures; ++tag) out.pic[tag] = seen[tag] ? table.card_deck[tag] : -1;
}

// Equal views hash equally only because build() clears all bytes it does not set; a new field must
// be filled or left zero in the same way.
uint64_t InfoSetView::hash() const {
  // FNV-1a over the bytes, then mixed with the seat and the decision kind.
  const auto* bytes = reinterpret_cast<const uint8_t*>(this);
  uint64_t h = 0xCBF29CE484222325ull;
  for (size_t i = 0; i < sizeof(*this); ++i) {
    h ^= bytes[i];
    h *= 0x100000001B3ull;
  }
  return AiRandom::mix(h ^ (static_cast<uint64_t>(seat) << 40) ^ (static_cast<uint64_t>(kind) << 48));
}

// Counts the pile and the other seats' hands together, since both are -1 in the table.
int32_t InfoSetView::hiddenCount() const {
  int32_t n = 0;
  for (const int32_t p : pic) n += p < 0 ? 1 : 0;
  return n;
}

// The random draws depend on the seed alone, so the same view and seed give the same deal.
void InfoSetView::sample(uint64_t seed, CGameManager& out) const {
  AiRandom random(seed);
  CGameCard& table = out.m_table;
  CGameManager& game = out;

  // Hidden tags (ascending) and the pictures nobody has seen.
  int32_t hiddenTags[kCardPictures];
  int32_t hiddenPics[kCardPictures];
  int32_t nTags = 0;
  int32_t nPics = 0;
  bool picSeen[kCardPictures] = {};
  for (int32_t tag = 0; tag < kCardPictures; ++tag) {
    if (pic[tag] < 0) {
      hiddenTags[nTags++] = tag;
    } else {
      picSeen[pic[tag]] = true;
    }
  }
  for (int32_t p = 0; p < kCardPictures; ++p) {
    if (!picSeen[p]) hiddenPics[nPics++] = p;
  }
  // Each seen tag uses up one picture, so the two counts match for distinct pictures; the smaller
  // one keeps both arrays in bounds.
  const int32_t n = nTags < nPics ? nTags : nPics;
  // Shuffles from the end down: with n = 3, entry 2 swaps with one of 0 to 2, then entry 1 with
  // one of 0 to 1.
  for (int32_t i = n - 1; i > 0; --i) {
    const int32_t j = random.below(i + 1);
    const int32_t t = hiddenPics[i];
    hiddenPics[i] = hiddenPics[j];
    hiddenPics[j] = t;
  }
  // Copies the -1 marks too; the next loop overwrites them with the shuffled pictures.
  for (int32_t tag = 0; tag < kCardPictures; ++tag) table.card_deck[tag] = pic[tag];
  for (int32_t i = 0; i < n; ++i) table.card_deck[hiddenTags[i]] = hiddenPics[i];
  // The pile's last card is never a bonus card.
  if (cursor >= 0 && table.card_deck[0] >= kFirstBonusPicture) {
    // Swaps with the first hidden tag that holds a regular picture, so no picture is lost or
    // doubled and no seen card changes. This must come before the hands are sorted by their
    // pictures.
    for (int32_t i = 0; i < n; ++i) {
      const int32_t tag = hiddenTags[i];
      if (tag != 0 && table.card_deck[tag] < kFirstBonusPicture) {
        const int32_t bonus = table.card_deck[0];
        table.card_deck[0] = table.card_deck[tag];
        table.card_deck[tag] = bonus;
        break;
      }
    }
  }
  std::memcpy(table.badak, floor, sizeof(table.badak));
  std::memcpy(table.puk_owner, puk_owner, sizeof(table.puk_owner));
  std::memcpy(table.jokbo, jokbo, sizeof(table.jokbo));
  table.card_cursor = cursor;
  std::memcpy(table.out_card, out_card, sizeof(table.out_card));
  table.shuffle_count = 0;

  // The hidden tags above the cursor are in the other hands, in any order:
  // their pictures were dealt at random just above.
  int32_t nextHandTag = 0;
  while (nextHandTag < n && hiddenTags[nextHandTag] <= cursor) ++nextHandTag;
  // Runs on across all seats, so no two dummies in the sampled hand share a tag.
  int32_t dummy = kTagFirstBombDummy;
  for (int32_t s = 0; s < kGameSeats; ++s) {
    CGamePlayer& record = game.m_player[s];
    record = seats[s];
    for (S_OWN_CARD& card : record.own) {
      if (card.tag == kTagHidden) {
        // With cursor 20 and hidden tags 0 to 20, 25 and 27, the first 21 are skipped as pile
        // cards and the first hidden entry gets tag 25. An entry left without a tag counts as
        // played out.
        card.tag = nextHandTag < n ? hiddenTags[nextHandTag++] : kTagPlayedOut;
      } else if (isBombDummyTag(card.tag)) {
        card.tag = dummy++;
      }
    }
    // Only the other hands got new cards. The viewing seat's hand keeps its order, because a card
    // answer is a hand entry and must mean the same card in every sample.
    if (s != seat) {
      record.sort_own_cards(table);
      record.cplayer_set_card_info(false, table);
    }
  }

  std::memset(game.m_scoreInfo, 0, sizeof(game.m_scoreInfo));
  S_TURN_INFO& turn = game.m_turn;
  for (int32_t i = 0; i < kTurnListSize; ++i) {
    turn.played[i] = {played_tag[i], played_index[i]};
    turn.played_get[i] = played_get[i];
    turn.drawn_get[i] = drawn_get[i];
  }
  turn.played_slot = played_slot;
  turn.played_pos = played_pos;
  turn.drawn_slot = drawn_slot;
  turn.drawn_tag = drawn_tag;
  turn.drawn_pos = drawn_pos;
  turn.pi_owed = pi_owed;
  turn.bomb_flag = static_cast<uint8_t>(bomb_flag);
  turn.played_big_hit = 0;
  turn.drawn_big_hit = 0;
  game.m_question = {-1, event, {-1, -1, -1, -1}, -1, -1};
  for (int32_t s = 0; s < kGameSeats; ++s) game.m_money[s] = money[s];
  game.m_seedMoney = seed_money;
  game.m_level = level;
  game.m_winner = -1;
  game.m_firstSeat = first_seat;
  game.m_firstGoSeat = first_go_seat;
  game.m_turnSeat = turn_seat;
  game.m_aiLevel = ai_level;
  game.m_nagari = nagari;
  game.m_cupChoice = cup_choice;
  // The view does not carry these values, so they get fixed ones and nothing left in the target
  // hand leaks into the sample.
  game.m_kwangEffect = 0;
  game.m_sweepFlag = 0;
  game.m_randomCounter = 0;
  game.m_bigGameCountdown = kBigGamePeriod;
  game.m_newRecordKind = 0;
  // A go/stop question comes with the settlement records of the seat's score.
  if (kind == AI_DECIDE_GO) game.buildWinScoreInfo(turn_seat, 1);
  // Comes last, once the question record is reset. The counter now stands one past the last dummy
  // tag used: after three dummies, at the first dummy tag plus 3.
  waitForDecision(game, dummy);
}

// The engine's place in a sampled hand: the view's decision pending, asked as
// the table asks it (the human's choices through the question record).
void InfoSetView::waitForDecision(CGameManager& game, int32_t nextDummyTag) const {
  // Read by decision kind, in the order card, floor, cup, go; the entries must follow the order of
  // those constants.
  static constexpr int32_t kQuestions[] = {QUESTION_NONE, QUESTION_SELECT_CARD, QUESTION_CUP, QUESTION_GO_STOP};
  // A kind outside the range falls back to a card decision, which also keeps the table index
  // valid.
  const int32_t k = kind >= AI_DECIDE_CARD && kind <= AI_DECIDE_GO ? kind : AI_DECIDE_CARD;
  // Only the human seat's floor, cup and go choices use the question record; a card choice and
  // every computer decision leave its kind untouched.
  const bool popup = turn_seat == kHumanSeat && k != AI_DECIDE_CARD;
  if (popup) game.m_question.kind = kQuestions[k];
  HandEngine::awaitDecision(game, {static_cast<DecisionKind>(k), turn_seat, which, popup ? 1 : 0}, nextDummyTag);
}
