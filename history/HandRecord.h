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

#include "rules/AiLevel.h"

namespace history {

inline constexpr uint8_t kRecordVersion = 1;
inline constexpr int kDeckCards = 51;
inline constexpr int kSaltBytes = 16;
inline constexpr int kSeats = 3;
// The version of the computer levels a hand was played with, as one number
// for the set: raised whenever a change makes a level decide otherwise (a
// new version of it in kAiLevelVersions), and each set's versions of the
// four levels kept below, so that the verifier knows which levels of an older
// hand it can still recompute.
inline constexpr uint8_t kComputerLevelsVersion = 2;
inline constexpr int32_t kLevelSetVersions[kComputerLevelsVersion + 1][kAiLevels] = {
    {0, 0, 0, 0},  // none
    {1, 1, 1, 1},  // level 3's playouts played every seat with the tuned weights
    {1, 1, 1, 2},  // level 3's playouts play the other seats with level 1's weights
};
static_assert(kLevelSetVersions[kComputerLevelsVersion][0] == kAiLevelVersions[0] &&
                  kLevelSetVersions[kComputerLevelsVersion][1] == kAiLevelVersions[1] &&
                  kLevelSetVersions[kComputerLevelsVersion][2] == kAiLevelVersions[2] &&
                  kLevelSetVersions[kComputerLevelsVersion][3] == kAiLevelVersions[3],
              "a new version of a level is a new row here");
// Whether a level's decisions in a hand played with the set `levels_version`
// are the ones this build's level takes.
constexpr bool same_level_version(uint8_t levels_version, int32_t level) {
  return level >= 0 && level < kAiLevels && levels_version >= 1 && levels_version <= kComputerLevelsVersion &&
         kLevelSetVersions[levels_version][level] == kAiLevelVersions[level];
}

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
