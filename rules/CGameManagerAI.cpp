// The computer seats' decisions. At level 0 every decision is a fixed rule or
// a draw from the shared generator; the computer does not evaluate its cards.
// Levels 1 and 2 decide from the seat's view of the hand alone (AiGreedy,
// AiSearch) and never draw from the shared generator.
#include <chrono>

#include "profile/AppManager.h"
#include "rules/AiLevel.h"
#include "rules/AiSearch.h"
#include "rules/CGameManager.h"
#include "rules/InfoSetView.h"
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

// Counts a decision and its time by the level of the seat to move while the
// manager's counting is on; reads no clock otherwise.
class DecisionTimer {
 public:
  explicit DecisionTimer(CGameManager& game) : game_(game) {
    if (game_.m_aiTimes.on) begin_ = std::chrono::steady_clock::now();
  }
  ~DecisionTimer() {
    if (!game_.m_aiTimes.on) return;
    const int32_t level = game_.getSeatAiLevel(game_.m_turnSeat);
    const auto spent = std::chrono::steady_clock::now() - begin_;
    ++game_.m_aiTimes.decisions[level];
    game_.m_aiTimes.nanos[level] += std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count();
  }
  DecisionTimer(const DecisionTimer&) = delete;
  DecisionTimer& operator=(const DecisionTimer&) = delete;

 private:
  CGameManager& game_;
  std::chrono::steady_clock::time_point begin_{};
};

// A decision of the seat to move above level 0.
int32_t decideByView(const CGameManager& game, int32_t kind, int32_t which) {
  InfoSetView view;
  InfoSetView::build(game, game.m_turnSeat, kind, which, view);
  return AiSearch::decide(view, game.getSeatAiLevel(game.m_turnSeat));
}

}  // namespace

int32_t CGameManager::getAiLevel() const {
  if (m_newHandAiLevel >= 0) return m_newHandAiLevel;
  return ai_level_code_for_option(AppManager::GetInstance()->data.ai_level_option);
}

void CGameManager::setAiLevelForNewHands(int32_t code) {
  m_newHandAiLevel = (code >= 0 && code < kAiLevelCodes) ? code : -1;
}

int32_t CGameManager::getSeatAiLevel(int32_t seat) const { return ai_seat_level(m_aiLevel, seat); }

int32_t CGameManager::getAICard() {
  const DecisionTimer timer(*this);
  if (getSeatAiLevel(m_turnSeat) > 0) return decideByView(*this, AI_DECIDE_CARD, 0);
  seedForDecision(m_randomCounter);
  // Hands are kept sorted with live cards first, so any index below the hand
  // count names a card still in the hand.
  const int32_t n = isSeat(m_turnSeat) ? m_player[m_turnSeat].cplayer_get_own_card_count() : 0;
  if (n <= 0) return 0;
  return Random::next() % n;
}

int32_t CGameManager::getAISelCard(int32_t which) {
  const DecisionTimer timer(*this);
  if (getSeatAiLevel(m_turnSeat) > 0) return decideByView(*this, AI_DECIDE_FLOOR, which);
  seedForDecision(m_randomCounter);
  const int32_t r = Random::next();
  return (r % 1000) % 2;
}

int32_t CGameManager::getAIDpi() {
  const DecisionTimer timer(*this);
  if (getSeatAiLevel(m_turnSeat) > 0) return decideByView(*this, AI_DECIDE_CUP, 0);
  seedForDecision(m_randomCounter);
  Random::next();  // drawn to keep the generator's sequence; the cup always counts as a double pi
  return 1;
}

int32_t CGameManager::getAIGo() {
  const DecisionTimer timer(*this);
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
    seedForDecision(m_randomCounter);
    return Random::next() % 2;
  }
  return 0;  // go
}
