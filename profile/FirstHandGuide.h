#pragma once
// The first hand's guide: whether its tips show and which of them were seen,
// kept in the guide file (kProfileGuideFile) through the profile's file
// store, so it is written atomically under the directory's lock and the two
// record files keep their bytes.
//
// The guide is off until Enable: the autoplay, the simulator and the tests
// never enable it, so they show no tip and never write the file. Once
// enabled, a missing or damaged file means tips on for a profile that has
// played no hand and off for one that has.
//
// The store is the profile's (AppManager's), which outlives the guide's use;
// the pointer is dropped by Reset.
#include <cstddef>
#include <cstdint>

class ProfileStore;

// The tips, at the moments they explain.
enum class GuideTip : uint8_t {
  CanCapture = 0,   // a hand card matches a floor card's month
  FirstCapture,     // the player's first capture
  FirstPuk,         // the first puk on the table
  SetOneShort,      // a set of the player's is one card short
  FirstGoScore,     // the player's first go score: go, stop and go-bak
  Result,           // the hand's result: the score breakdown
};
inline constexpr int kGuideTips = 6;

class FirstHandGuide {
 public:
  // Bytes of the guide file: a 4-byte mark, the tips flag, the seen tips
  // (one bit each), two zero bytes.
  static constexpr size_t kFileSize = 8;

  // Reads the guide file from `files`; tips on for a missing or damaged one
  // when `hands_played` is 0.
  void Enable(ProfileStore& files, int32_t hands_played);
  bool enabled() const { return files_ != nullptr; }
  // Tips show (enabled and switched on).
  bool tips_on() const { return enabled() && tips_on_; }
  bool seen(GuideTip tip) const { return (seen_ & bit(tip)) != 0; }
  // The tip was shown: it does not show again; once every tip was seen the
  // tips are off. Saved.
  void MarkSeen(GuideTip tip);
  // No more tips ("다시 보지 않기", or the guided hand ended). Saved.
  void TurnOff();
  // Tips on again, none seen (the lobby's row for newcomers). Saved.
  void TurnBackOn();
  // Back to off and not enabled (tests and tools starting afresh).
  void Reset();

  // The file's bytes for a state, and the state they hold (false for bytes
  // that are not a guide file).
  static void Encode(bool tips_on, uint8_t seen, uint8_t (&bytes)[kFileSize]);
  static bool Decode(const uint8_t (&bytes)[kFileSize], bool& tips_on, uint8_t& seen);

 private:
  static constexpr uint8_t bit(GuideTip tip) { return static_cast<uint8_t>(1u << static_cast<unsigned>(tip)); }
  void Save();

  ProfileStore* files_ = nullptr;
  bool tips_on_ = false;
  uint8_t seen_ = 0;
};
