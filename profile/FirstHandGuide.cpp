/*
 * Holds the guide's switch and seen bits in memory and mirrors them to a small file. Enable loads
 * them or picks defaults without writing. Later changes end in Save, which does nothing until
 * Enable has set a store.
 */
#include "profile/FirstHandGuide.h"

#include "profile/ProfileStore.h"

namespace {

constexpr uint8_t kMark[4] = {'A', 'G', 'D', 1};
// Six tips give (1 << 6) - 1 = 0x3F.
constexpr uint8_t kAllTips = (1u << kGuideTips) - 1;

}  // namespace

void FirstHandGuide::Encode(bool tips_on, uint8_t seen, uint8_t (&bytes)[kFileSize]) {
  for (size_t i = 0; i < sizeof kMark; ++i) bytes[i] = kMark[i];
  bytes[4] = tips_on ? 1 : 0;
  bytes[5] = seen & kAllTips;
  bytes[6] = bytes[7] = 0;
}

bool FirstHandGuide::Decode(const uint8_t (&bytes)[kFileSize], bool& tips_on, uint8_t& seen) {
  for (size_t i = 0; i < sizeof kMark; ++i)
    if (bytes[i] != kMark[i]) return false;
  // Checked before either output is written, so a rejected file leaves the caller's values alone;
  // a seen byte of 0x40 fails here.
  if (bytes[4] > 1 || (bytes[5] & ~kAllTips) != 0 || bytes[6] != 0 || bytes[7] != 0) return false;
  tips_on = bytes[4] == 1;
  seen = bytes[5];
  return true;
}

void FirstHandGuide::Enable(ProfileStore& files, int32_t hands_played) {
  files_ = &files;
  uint8_t bytes[kFileSize] = {};
  if (files.LoadGuide(bytes, sizeof bytes) && Decode(bytes, tips_on_, seen_)) return;
  tips_on_ = hands_played == 0;
  seen_ = 0;
}

void FirstHandGuide::MarkSeen(GuideTip tip) {
  if (seen(tip)) return;
  seen_ |= bit(tip);
  // Every tip seen: the guide has said all it has to say.
  if (seen_ == kAllTips) tips_on_ = false;
  Save();
}

void FirstHandGuide::TurnOff() {
  tips_on_ = false;
  Save();
}

void FirstHandGuide::TurnBackOn() {
  tips_on_ = true;
  // Were old bits left set, MarkSeen would return early for those tips.
  seen_ = 0;
  Save();
}

void FirstHandGuide::Reset() {
  files_ = nullptr;
  tips_on_ = false;
  seen_ = 0;
}

void FirstHandGuide::Save() {
  if (!files_) return;
  uint8_t bytes[kFileSize];
  Encode(tips_on_, seen_, bytes);
  files_->SaveGuide(bytes, sizeof bytes);
}
