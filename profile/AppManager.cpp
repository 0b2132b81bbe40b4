/*
 * Holds the two profile records in memory and moves them to and from disk through the profile
 * store. Loading settles on one of three outcomes: a record that was read is used, a usable store
 * without one gets defaults that are saved at once, and an unusable store gets defaults in memory
 * only. The small methods below change a field first and then save the whole record, so the order
 * inside them matters.
 */
#include "profile/AppManager.h"

#include "platform/os/Clock.h"
#include "rules/LevelTable.h"
#include "services/PPlatformAddon.h"
#include "services/RvUtil.h"

AppManager* AppManager::GetInstance() {
  static AppManager instance;
  return &instance;
}

void AppManager::Reset() {
  data = {};
  byte_data = {};
  popup_kind = 0;
  ad_return_target = 0;
  detail_seat = 0;
  title_visited = false;
  for (std::string& text : app_info_text) text.clear();
  app_info_int[0] = app_info_int[1] = 0;
  guide.Reset();
  files_.Reset();
}

void AppManager::SetNewProfileDefaults() {
  data = {};
  // The record was just zeroed, so this is the refill money of level 0, whatever level was held
  // before.
  const uint64_t refill = getDefMoney();
  for (int seat = 0; seat < kSeatCount; ++seat) data.money[seat] = refill;
  data.big_game_multiplier = 1;
  data.music_on = 1;
  data.sound_on = 1;
  data.vibration_on = 0;
  data.review_done = 0;
  data.level_up_pending = 0;
  data.game_speed = 2;
}

void AppManager::RepairRanges() {
  if (data.table_background < 0 || data.table_background >= kTableBackgroundCount) data.table_background = 0;
  // The flags are 0 or 1; anything else goes back to a new profile's value.
  if (data.music_on > 1) data.music_on = 1;
  if (data.sound_on > 1) data.sound_on = 1;
  if (data.vibration_on > 1) data.vibration_on = 0;
  if (data.ai_level_option >= kAiLevelOptions) data.ai_level_option = 0;
  // Levels above the table's last row are valid (they read that row).
  if (data.level < 0) data.level = 0;
  // Pointers are fine here because these fields are 32-bit and the record is packed to 4 bytes;
  // the 64-bit money fields must not join this list.
  int32_t* const counters[] = {&data.hands_played,   &data.wins,           &data.losses,
                               &data.wins_today,     &data.losses_today,   &data.best_score,
                               &data.best_win_streak, &data.opponent_bankruptcies, &data.human_bankruptcies};
  for (int32_t* counter : counters) {
    if (*counter < 0) *counter = 0;
  }
}

int AppManager::Load() {
  data = {};
  files_.ClearProblem();
  if (!files_.Load(ProfileStore::Record::Main, &data, sizeof data)) {
    SetNewProfileDefaults();
    return 0;
  }
  // Success alone does not mean that a record was read, so the file state decides between
  // repairing what came in and starting from defaults.
  if (main_file_state() == ProfileFileState::Read) {
    RepairRanges();
    return 1;
  }
  SetNewProfileDefaults();
  Save();
  return 1;
}

int AppManager::Save() { return files_.Save(ProfileStore::Record::Main, &data, sizeof data); }

int AppManager::LoadByte() {
  byte_data = {};
  if (!files_.Load(ProfileStore::Record::Byte, &byte_data, sizeof byte_data)) {
    // Zeroed again so that a failed load cannot leave partial bytes behind as a cursor or stamp.
    byte_data = {};
    return 0;
  }
  if (byte_file_state() == ProfileFileState::Read) return 1;
  SaveByte();
  return 1;
}

int AppManager::SaveByte() { return files_.Save(ProfileStore::Record::Byte, &byte_data, sizeof byte_data); }

uint64_t AppManager::getDefMoney() const { return level_table::refill_money(data.level); }

bool AppManager::chkLvUp() {
  if (data.level_up_pending == 0) return false;
  // Cleared before saving so that the stored record no longer carries the flag and a later call
  // answers false.
  data.level_up_pending = 0;
  Save();
  return true;
}

bool AppManager::chkReview() const { return data.review_done == 0 && data.level % 2 != 0; }

// Level 0 needs its own test because 0 % 10 is 0 as well; levels 10 and 20 pass, 15 does not.
bool AppManager::chkShare() const { return data.level > 0 && data.level % 10 == 0; }

void AppManager::setReviewDone() {
  data.review_done = 1;
  Save();
}

void AppManager::declineBigGame() {
  data.big_game_multiplier = 1;
  Save();
}

int AppManager::get_cross_save_csr() {
  const int64_t stamp = byte_data.cross_day_stamp;
  // A stamp of 0 or less means no day was recorded yet, and is caught before the day check is
  // asked.
  if (stamp <= 0 || RvUtil::getDailyChk(stamp) != 0) {
    byte_data.cross_day_stamp = os::calendar_seconds();
    byte_data.cross_cursor = 0;
    return 0;
  }
  return byte_data.cross_cursor;
}

// Leaves the day stamp alone, so call get_cross_save_csr() first: with a stamp of 0, a cursor of 5
// stored here is reset to 0 by the next read.
void AppManager::set_cross_save_csr(int cursor) {
  if (cursor >= 0) byte_data.cross_cursor = cursor;
  SaveByte();
}

void AppManager::setRequestAD() { PPlatformAddon::LoadADFront(0); }
