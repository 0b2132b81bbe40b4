#pragma once
// One hand of the history, as a value: who played at which levels, the
// start state a replay needs, the shuffle's seed with the deck it gave, the
// hand's salt, every decision in order, and how the hand ended. encode() and
// decode() give its bytes (little-endian, the layout below, version first).
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace history {

inline constexpr uint8_t kRecordVersion = 1;
inline constexpr int kDeckCards = 51;
inline constexpr int kSaltBytes = 16;
inline constexpr int kSeats = 3;
// The version of the computer levels 1 and 2 a hand was played with: raised
// whenever a change to them makes a level decide otherwise, so that the
// verifier knows which hands it cannot recompute.
inline constexpr uint8_t kComputerLevelsVersion = 1;

// One decision as the hand engine took it: its kind (the engine's
// DecisionKind: hand card, floor choice, cup, go/stop, president, floor
// president) and the answer HandEngine::answer was given.
struct RecordedDecision {
  uint8_t kind = 0;
  uint8_t seat = 0;
  int16_t value = 0;

  bool operator==(const RecordedDecision&) const = default;
};

// What one losing seat owed at settlement and what moved.
struct RecordedPayment {
  uint8_t loser_seat = 0;
  int8_t payer_seat = -1;  // the seat that paid (go-bak: the first-go seat)
  int32_t winner_score = 0;
  int32_t total_multiplier = 0;
  uint64_t owed = 0;
  uint64_t asked = 0;
  uint64_t paid = 0;
  uint8_t short_cause = 0;

  bool operator==(const RecordedPayment&) const = default;
};

struct HandRecord {
  uint8_t version = kRecordVersion;
  uint32_t hand_number = 0;
  int64_t calendar_time = 0;  // the calendar seconds the hand was dealt at
  uint8_t ai_level_code = 0;  // the hand's computer levels (rules/AiLevel.h)
  uint8_t first_seat = 0;
  // ---- the start state of the replay ----
  std::array<uint64_t, kSeats> money_at_deal{};
  int32_t level = 0;
  uint64_t seed_money = 0;
  uint8_t nagari_in = 0;  // the previous hand was a nagari
  int32_t big_game_multiplier = 1;
  uint8_t cup_choice = 0;
  // ---- the deal ----
  int64_t shuffle_seed = 0;  // what the shuffle seeded the generator with
  std::array<uint8_t, kDeckCards> deck{};  // the picture of each tag
  std::array<uint8_t, kSaltBytes> salt{};
  std::array<uint8_t, 32> check_code{};  // as shown at the deal
  uint8_t levels_version = kComputerLevelsVersion;
  std::vector<RecordedDecision> decisions;
  // ---- the end ----
  uint8_t end = 0;  // the engine's HandEnd
  int8_t winner = -1;
  std::array<int32_t, kSeats> scores{};  // the seats' scores at the end
  std::vector<RecordedPayment> payments;  // none for a nagari
  std::array<uint64_t, kSeats> money_after{};
  int32_t level_after = 0;
  int32_t big_game_after = 1;
  uint8_t resumed = 0;  // taken back from a save at least once

  bool operator==(const HandRecord&) const = default;
};

std::vector<uint8_t> encode(const HandRecord& record);
// The record of exactly these bytes; nothing when they are short, long, of
// another version or hold a value out of range.
std::optional<HandRecord> decode(std::span<const uint8_t> bytes);

}  // namespace history
