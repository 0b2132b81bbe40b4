// The computer seats' decisions. At level 0 every decision is a fixed rule or
// a draw from the hand's generator seeded with the calendar seconds; the
// computer does not evaluate its cards. Levels 1 and 2 decide from the
// seat's view of the hand alone (AiGreedy, AiSearch) and never draw from the
// hand's generator.
#include "rules/AiLevel.h"
#include "rules/AiSearch.h"
#include "rules/CGameManager.h"
#include "rules/InfoSetView.h"

namespace {

bool isSeat(int32_t seat) { return seat >= 0 && seat < kGameSeats; }

// A decision of the seat to move above level 0.
int32_t decideByView(const CGameManager& game, int32_t kind, int32_t which) {
  InfoSetView view;
  InfoSetView::build(game, game.m_turnSeat, kind, which, view);
  return AiSearch::decide(view, game.getSeatAiLevel(game.m_turnSeat));
}

}  // namespace

// Seeds the hand's generator with the seconds plus the random counter and
// raises the counter, so two decisions in the same second differ.
void CGameManager::seedForDecision(int64_t seconds) {
  m_random.setSeed(seconds + m_randomCounter);
  // Wraps instead of overflowing on a very long run.
  m_randomCounter = static_cast<int32_t>(static_cast<uint32_t>(m_randomCounter) + 1u);
}

int32_t CGameManager::getSeatAiLevel(int32_t seat) const { return ai_seat_level(m_aiLevel, seat); }

int32_t CGameManager::getAICard(int64_t seconds) {
  if (getSeatAiLevel(m_turnSeat) > 0) return decideByView(*this, AI_DECIDE_CARD, 0);
  seedForDecision(seconds);
  // Hands are kept sorted with live cards first, so any index below the hand
  // count names a card still in the hand.
  const int32_t n = isSeat(m_turnSeat) ? m_player[m_turnSeat].cplayer_get_own_card_count() : 0;
  if (n <= 0) return 0;
  return m_random.next() % n;
}

int32_t CGameManager::getAISelCard(int32_t which, int64_t seconds) {
  if (getSeatAiLevel(m_turnSeat) > 0) return decideByView(*this, AI_DECIDE_FLOOR, which);
  seedForDecision(seconds);
  const int32_t r = m_random.next();
  return (r % 1000) % 2;
}

int32_t CGameManager::getAIDpi(int64_t seconds) {
  if (getSeatAiLevel(m_turnSeat) > 0) return decideByView(*this, AI_DECIDE_CUP, 0);
  seedForDecision(seconds);
  m_random.next();  // drawn to keep the generator's sequence; the cup always counts as a double pi
  return 1;
}

int32_t CGameManager::getAIGo(int64_t seconds) {
  if (getSeatAiLevel(m_turnSeat) > 0) return decideByView(*this, AI_DECIDE_GO, 0);
  int32_t best = 0;
  bool any = false;
  for (int32_t seat = 0; seat < kGameSeats; ++seat) {
    if (seat == m_turnSeat) continue;
    const int32_t score = m_player[seat].current_score;
    if (!any || score > best) best = score;
    any = true;
  }
  if (best >= 2) return 1;  // stop
  if (best == 1) {
    seedForDecision(seconds);
    return m_random.next() % 2;
  }
  return 0;  // go
}
