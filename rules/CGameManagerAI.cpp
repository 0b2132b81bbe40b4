// The computer seats' decisions. At the only AI level (0) every decision is a
// fixed rule or a draw from the shared generator; the computer does not
// evaluate its cards.
#include "rules/CGameManager.h"
#include "rules/Random.h"

namespace {

// Seeds the shared generator with the time plus the manager's random counter
// and raises the counter, so two decisions in the same second differ.
void seedForDecision(int32_t& randomCounter) {
  Random::setSeedByTime(randomCounter);
  // Wraps instead of overflowing on a very long run.
  randomCounter = static_cast<int32_t>(static_cast<uint32_t>(randomCounter) + 1u);
}

bool isSeat(int32_t seat) { return seat >= 0 && seat < kGameSeats; }

}  // namespace

int32_t CGameManager::getAiLevel() const { return 0; }

int32_t CGameManager::getAICard() {
  seedForDecision(m_randomCounter);
  // Hands are kept sorted with live cards first, so any index below the hand
  // count names a card still in the hand.
  const int32_t n = isSeat(m_turnSeat) ? m_player[m_turnSeat].cplayer_get_own_card_count() : 0;
  if (n <= 0) return 0;
  return Random::next() % n;
}

int32_t CGameManager::getAISelCard(int32_t /*which*/) {
  seedForDecision(m_randomCounter);
  const int32_t r = Random::next();
  return (r % 1000) % 2;
}

int32_t CGameManager::getAIDpi() {
  seedForDecision(m_randomCounter);
  Random::next();  // drawn to keep the generator's sequence; the cup always counts as a double pi
  return 1;
}

int32_t CGameManager::getAIGo() {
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
    seedForDecision(m_randomCounter);
    return Random::next() % 2;
  }
  return 0;  // go
}
