/*
 * Guesses the cards a seat cannot see and weighs each guess by how well level 1's own choice
 * explains the plays made so far. reset keeps pointers to the hand and its plays, so both must
 * outlive the draws; draw samples hands from the view, redeals them by per-seat masks when asked,
 * and keeps the try with the fewest unexplained plays. The members then_, view_ and try_ are
 * scratch space these steps overwrite, so one sampler cannot serve two threads at once.
 */
#include "bench/ai/PlaysSampler.h"

#include <cmath>
#include <utility>

#include "rules/AiGreedy.h"
#include "rules/AiRandom.h"

namespace {

// Puts picture `pic` on `tag`; the tag that held it takes the tag's old one.
void placePicture(CGameCard& table, int32_t tag, int32_t pic) {
  // A swap keeps each picture on one tag: with 7 on tag 3 and 9 on tag 5, placing 9 on tag 3
  // leaves 7 on tag 5.
  for (int32_t t = 0; t < kCardPictures; ++t) {
    if (table.card_deck[t] == pic) {
      table.card_deck[t] = table.card_deck[tag];
      break;
    }
  }
  table.card_deck[tag] = pic;
}

// The hand's facts after its pictures changed, as a sampled hand has them.
void refreshHand(CGamePlayer& record, const CGameCard& table) {
  record.sort_own_cards(table);
  record.cplayer_set_card_info(false, table);
}

// The pictures of the seat's hand cards; returns how many.
int32_t handPictures(const CGameManager& hand, int32_t seat, int32_t* pics) {
  int32_t n = 0;
  for (const S_OWN_CARD& card : hand.m_player[seat].own) {
    if (isCardTag(card.tag)) pics[n++] = hand.m_table.card_deck[card.tag];
  }
  return n;
}

}  // namespace

void PlaysSampler::reset(const CGameManager& now, const std::vector<SeenPlay>& plays, const PlaysSamplerOptions& options) {
  now_ = &now;
  plays_ = &plays;
  options_ = options;
  masked_ = false;
}

double PlaysSampler::draw(const InfoSetView& view, uint64_t seed, CGameManager& out) {
  if (options_.oracle) {
    view.sample(seed, out);
    dealAsTheyAre(view, out);
    return 1.0;
  }
  // The masks are made from the first view drawn after a reset and reused until the next one, so a
  // changed hand or play list needs a reset.
  if (options_.masks && !masked_) {
    computeMasks(view);
    masked_ = true;
  }
  int32_t best = -1;
  for (int32_t k = 0; k < options_.tries; ++k) {
    const uint64_t trySeed = AiRandom::mix(seed + 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(k));
    view.sample(trySeed, try_);
    if (options_.masks) dealByMasks(view, trySeed, try_);
    // A try stops counting once it reaches the best so far, as it can no longer win; on a tie the
    // earlier try stays.
    const int32_t m = misses(try_, best < 0 ? 1 << 20 : best);
    if (best < 0 || m < best) {
      best = m;
      out = try_;
      if (m == 0) break;
    }
  }
  // With miss at 0.5, two unexplained plays give 0.25; none gives 1.
  return std::pow(options_.miss, best);
}

int32_t PlaysSampler::misses(const CGameManager& sample, int32_t limit) {
  int32_t n = 0;
  for (const SeenPlay& play : *plays_) {
    if (!explains(sample, play) && ++n >= limit) break;
  }
  return n;
}

// The hand at the play with the seat's cards still held now replaced by the
// sample's cards of that seat, and level 1 asked again.
bool PlaysSampler::explains(const CGameManager& sample, const SeenPlay& play) {
  const int32_t s = play.seat;
  int32_t pics[CGamePlayer::kOwnCards];
  const int32_t n = handPictures(sample, s, pics);
  then_ = play.before;
  CGameCard& table = then_.m_table;
  CGamePlayer& record = then_.m_player[s];
  int32_t used = 0;
  for (const S_OWN_CARD& card : record.own) {
    // Cards that have left the hand since the play keep their pictures; only those still held now
    // are guesses and take the sample's.
    if (isCardTag(card.tag) && heldNow(s, card.tag) && used < n) placePicture(table, card.tag, pics[used++]);
  }
  refreshHand(record, table);
  InfoSetView::build(then_, s, AI_DECIDE_CARD, 0, view_);
  // The slot is looked up after refreshHand, because sorting can move the cards.
  const int32_t tag = record.own[AiGreedy::decide(view_)].tag;
  return isCardTag(tag) && table.card_deck[tag] == play.pic;
}

// Level 1's score of `pic` against the card played, the two alone in the
// hand at the play.
bool PlaysSampler::prefers(const SeenPlay& play, int32_t pic) {
  const int32_t s = play.seat;
  then_ = play.before;
  CGameCard& table = then_.m_table;
  CGamePlayer& record = then_.m_player[s];
  int32_t playedTag = -1;
  int32_t otherTag = -1;
  for (const S_OWN_CARD& card : record.own) {
    if (!isCardTag(card.tag)) continue;
    if (table.card_deck[card.tag] == play.pic) {
      playedTag = card.tag;
    } else if (otherTag < 0) {
      otherTag = card.tag;
    }
  }
  // With no second card there was no choice to compare, so the picture stays allowed.
  if (playedTag < 0 || otherTag < 0) return false;
  placePicture(table, otherTag, pic);
  for (S_OWN_CARD& card : record.own) card = {kTagPlayedOut, -1, -1, -1};
  record.own[0] = {playedTag, 0, -1, OWN_KIND_PLAIN};
  record.own[1] = {otherTag, 0, -1, OWN_KIND_PLAIN};
  refreshHand(record, table);
  InfoSetView::build(then_, s, AI_DECIDE_CARD, 0, view_);
  // Sorting may have swapped the two slots, so the played card's is found again; 1 - played is the
  // other.
  const int32_t played = record.own[0].tag == playedTag ? 0 : 1;
  return AiGreedy::scoreCard(view_, 1 - played) > AiGreedy::scoreCard(view_, played);
}

void PlaysSampler::computeMasks(const InfoSetView& view) {
  bool seen[kCardPictures] = {};
  for (const int32_t p : view.pic) {
    if (p >= 0) seen[p] = true;
  }
  for (auto& seat : allowed_) {
    for (bool& a : seat) a = true;
  }
  for (const SeenPlay& play : *plays_) {
    for (int32_t pic = 0; pic < kCardPictures; ++pic) {
      bool& allowed = allowed_[play.seat][pic];
      // One play where level 1 would rather have played this picture rules it out for that seat; a
      // tie in score does not.
      if (!seen[pic] && allowed && prefers(play, pic)) allowed = false;
    }
  }
}

// The hidden pictures of the sample shuffled again, each other hand (the
// first of the two chosen at random) taking the first pictures it is allowed,
// the pile the rest. Keeps the plain sample when a hand cannot be filled.
void PlaysSampler::dealByMasks(const InfoSetView& view, uint64_t seed, CGameManager& out) const {
  AiRandom random(seed ^ 0x5151);
  CGameCard& table = out.m_table;
  int32_t tags[kCardPictures];
  int32_t pics[kCardPictures];
  int32_t n = 0;
  for (int32_t tag = 0; tag < kCardPictures; ++tag) {
    if (view.pic[tag] < 0) {
      tags[n] = tag;
      pics[n++] = table.card_deck[tag];
    }
  }
  for (int32_t i = n - 1; i > 0; --i) std::swap(pics[i], pics[random.below(i + 1)]);
  bool taken[kCardPictures] = {};
  int32_t dealt[kCardPictures];
  for (int32_t& d : dealt) d = -1;
  const int32_t first = random.below(2);
  for (int32_t o = 0; o < 2; ++o) {
    // The second hand picks from what the first left, hence the random order. For seat 0, first =
    // 1 fills seat 2, then seat 1.
    const int32_t s = (view.seat + 1 + (o + first) % 2) % kGameSeats;
    for (const S_OWN_CARD& card : out.m_player[s].own) {
      if (!isCardTag(card.tag)) continue;
      int32_t pick = 0;
      while (pick < n && (taken[pick] || !allowed_[s][pics[pick]])) ++pick;
      // Nothing has been written to the table yet, so returning here leaves the plain sample
      // whole.
      if (pick == n) return;
      taken[pick] = true;
      dealt[card.tag] = pics[pick];
    }
  }
  int32_t rest = 0;
  for (int32_t i = 0; i < n; ++i) {
    if (dealt[tags[i]] >= 0) continue;
    while (taken[rest]) ++rest;
    taken[rest] = true;
    dealt[tags[i]] = pics[rest];
  }
  for (int32_t i = 0; i < n; ++i) table.card_deck[tags[i]] = dealt[tags[i]];
  // The pile's last card is never a bonus card.
  if (view.cursor >= 0 && table.card_deck[0] >= kFirstBonusPicture) {
    for (int32_t i = 0; i < n; ++i) {
      const int32_t tag = tags[i];
      // Only a hidden card at tags 1 to cursor is exchanged, so the hands keep the pictures their
      // masks allowed.
      if (tag != 0 && tag <= view.cursor && table.card_deck[tag] < kFirstBonusPicture) {
        std::swap(table.card_deck[0], table.card_deck[tag]);
        break;
      }
    }
  }
  for (int32_t s = 0; s < kGameSeats; ++s) {
    if (s != view.seat) refreshHand(out.m_player[s], table);
  }
}

void PlaysSampler::dealAsTheyAre(const InfoSetView& view, CGameManager& out) const {
  for (int32_t s = 0; s < kGameSeats; ++s) {
    if (s == view.seat) continue;
    int32_t truth[CGamePlayer::kOwnCards];
    const int32_t n = handPictures(*now_, s, truth);
    int32_t used = 0;
    for (const S_OWN_CARD& card : out.m_player[s].own) {
      // The swap may take a picture out of the other hidden hand. If that hand is still to come it
      // gets its true cards later; if it is done, its pictures are not wanted here. The hands are
      // therefore refreshed only after both are placed.
      if (isCardTag(card.tag) && used < n) placePicture(out.m_table, card.tag, truth[used++]);
    }
  }
  for (int32_t s = 0; s < kGameSeats; ++s) {
    if (s != view.seat) refreshHand(out.m_player[s], out.m_table);
  }
}

bool PlaysSampler::heldNow(int32_t seat, int32_t tag) const {
  for (const S_OWN_CARD& card : now_->m_player[seat].own) {
    if (card.tag == tag) return true;
  }
  return false;
}

int32_t PlaysSampler::trueCards(const CGameManager& sample, int32_t searcher) const {
  int32_t n = 0;
  for (int32_t s = 0; s < kGameSeats; ++s) {
    if (s == searcher) continue;
    bool held[kCardPictures] = {};
    int32_t truth[CGamePlayer::kOwnCards];
    const int32_t count = handPictures(*now_, s, truth);
    for (int32_t i = 0; i < count; ++i) held[truth[i]] = true;
    int32_t pics[CGamePlayer::kOwnCards];
    const int32_t dealt = handPictures(sample, s, pics);
    // A picture counts only in its own seat: true cards 4, 9, 12 against a sampled 9, 20, 4 add 2.
    for (int32_t i = 0; i < dealt; ++i) n += held[pics[i]] ? 1 : 0;
  }
  return n;
}

PlaysSampler::Stats PlaysSampler::stats(const InfoSetView& view, int32_t samples) {
  computeMasks(view);
  masked_ = true;
  Stats stats{};
  for (int32_t i = 0; i < samples; ++i) {
    const uint64_t seed = AiRandom::mix(view.hash() + static_cast<uint64_t>(i));
    view.sample(seed, try_);
    // The plain sample is measured first because dealByMasks then redeals the same try_, so both
    // figures come from the same seeds. A limit of 1 is enough to tell whether every play is
    // explained.
    stats.explained_plain += misses(try_, 1) == 0 ? 1.0 : 0.0;
    stats.true_cards_plain += trueCards(try_, view.seat);
    dealByMasks(view, seed, try_);
    stats.explained_masked += misses(try_, 1) == 0 ? 1.0 : 0.0;
    stats.true_cards_masked += trueCards(try_, view.seat);
  }
  const double n = samples > 0 ? samples : 1;
  // The values are matched by position, so they must follow the order of the fields in Stats.
  return {stats.explained_plain / n, stats.explained_masked / n, stats.true_cards_plain / n, stats.true_cards_masked / n};
}
