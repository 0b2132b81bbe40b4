#include "profile/AppManager.h"

#include <array>
#include <cstring>

#include "platform/os/Clock.h"
#include "platform/os/Files.h"
#include "profile/LevelTable.h"
#include "services/PPlatformAddon.h"
#include "services/RvUtil.h"

#ifndef AMBRELL_SAVE_KEY_BYTES
#error "AMBRELL_SAVE_KEY_BYTES (the save-file key, a build setting) must be defined"
#endif

namespace {

constexpr uint8_t kSaveKey[4] = {AMBRELL_SAVE_KEY_BYTES};
static_assert(sizeof(kSaveKey) == 4, "the save-file key has four bytes");

// A wrong-length file is renamed to the first free one of these suffixes; when
// all are taken the last one is replaced (the live save never is).
constexpr const char* kKeptAsideSuffixes[] = {".bad", ".bad.2", ".bad.3", ".bad.4", ".bad.5",
                                              ".bad.6", ".bad.7", ".bad.8", ".bad.9"};

// Reads the named record file into `record` (unscrambled) when it holds exactly
// `size` bytes. Returns the file's state; `record` is untouched unless Read.
ProfileFileState ReadRecordFile(const char* file_name, void* record, size_t size) {
  const int64_t on_disk = os::files().size(file_name);
  if (on_disk < 0) return ProfileFileState::Missing;
  if (on_disk != static_cast<int64_t>(size)) return ProfileFileState::KeptAside;
  unsigned char* buffer = nullptr;
  size_t got = 0;
  RvUtil::LoadFile(file_name, &buffer, &got);
  // A file that is there but cannot be read, or changed its length since
  // size(), is kept aside like any other file that cannot be taken.
  if (buffer == nullptr) return ProfileFileState::KeptAside;
  ProfileFileState state = ProfileFileState::KeptAside;
  if (got == size) {
    AppManager::Scramble(buffer, size);
    std::memcpy(record, buffer, size);
    state = ProfileFileState::Read;
  }
  delete[] buffer;
  return state;
}

// Scrambles a copy of the record and writes it; the record stays as it is.
template <size_t N>
void WriteRecordFile(const char* file_name, const void* record) {
  std::array<uint8_t, N> image;
  AppManager::ScrambleCopy(static_cast<const uint8_t*>(record), image.data(), N);
  RvUtil::SaveFile(file_name, image.data(), N);
}

}  // namespace

AppManager* AppManager::GetInstance() {
  static AppManager instance;
  return &instance;
}

const uint8_t* AppManager::ScrambleKey() { return kSaveKey; }

void AppManager::Scramble(uint8_t* data, size_t size) { ScrambleCopy(data, data, size); }

void AppManager::ScrambleCopy(const uint8_t* from, uint8_t* to, size_t size) {
  // Blocks of sixteen bytes with the key repeated four times (every block
  // starts at a multiple of 4, so byte i of a block meets key byte i mod 4),
  // then the tail byte by byte. A save runs this on every turn of a hand.
  typedef uint8_t Block __attribute__((vector_size(16)));
  static constexpr Block key_block = {kSaveKey[0], kSaveKey[1], kSaveKey[2], kSaveKey[3],
                                      kSaveKey[0], kSaveKey[1], kSaveKey[2], kSaveKey[3],
                                      kSaveKey[0], kSaveKey[1], kSaveKey[2], kSaveKey[3],
                                      kSaveKey[0], kSaveKey[1], kSaveKey[2], kSaveKey[3]};
  size_t i = 0;
  for (; i + 64 <= size; i += 64) {
    Block a, b, c, d;
    std::memcpy(&a, from + i, 16);
    std::memcpy(&b, from + i + 16, 16);
    std::memcpy(&c, from + i + 32, 16);
    std::memcpy(&d, from + i + 48, 16);
    a ^= key_block;
    b ^= key_block;
    c ^= key_block;
    d ^= key_block;
    std::memcpy(to + i, &a, 16);
    std::memcpy(to + i + 16, &b, 16);
    std::memcpy(to + i + 32, &c, 16);
    std::memcpy(to + i + 48, &d, 16);
  }
  for (; i + 16 <= size; i += 16) {
    Block block;
    std::memcpy(&block, from + i, 16);
    block ^= key_block;
    std::memcpy(to + i, &block, 16);
  }
  for (; i < size; ++i) to[i] = static_cast<uint8_t>(from[i] ^ kSaveKey[i % 4]);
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
  main_state_ = byte_state_ = ProfileFileState::NotLoaded;
  kept_aside_.clear();
  main_aside_pending_ = byte_aside_pending_ = false;
}

void AppManager::SetNewProfileDefaults() {
  data = {};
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

void AppManager::KeepAside(const char* file_name) {
  os::FileStore& store = os::files();
  std::string target;
  for (const char* suffix : kKeptAsideSuffixes) {
    target = std::string(file_name) + suffix;
    if (store.size(target) < 0) break;
  }
  kept_aside_ = store.rename(file_name, target) ? target : std::string();
}

bool AppManager::ClearForWrite(const char* file_name, bool& aside_pending) {
  if (!aside_pending) return true;
  if (os::files().size(file_name) >= 0) {
    KeepAside(file_name);
    if (kept_aside_.empty()) return false;
  }
  aside_pending = false;
  return true;
}

int AppManager::Load() {
  data = {};
  main_aside_pending_ = false;
  main_state_ = ReadRecordFile(kProfileMainFile, &data, sizeof data);
  if (main_state_ == ProfileFileState::Read) return 1;
  if (main_state_ == ProfileFileState::KeptAside) {
    SetNewProfileDefaults();
    // Write the new profile only once the damaged file is out of the way.
    main_aside_pending_ = true;
    Save();
    return 1;
  }
  SetNewProfileDefaults();
  Save();
  return 1;
}

int AppManager::Save() {
  if (ClearForWrite(kProfileMainFile, main_aside_pending_)) WriteRecordFile<kProfileMainSize>(kProfileMainFile, &data);
  return 1;
}

int AppManager::LoadByte() {
  byte_data = {};
  byte_aside_pending_ = false;
  byte_state_ = ReadRecordFile(kProfileByteFile, &byte_data, sizeof byte_data);
  if (byte_state_ == ProfileFileState::Read) return 1;
  if (byte_state_ == ProfileFileState::KeptAside) {
    byte_aside_pending_ = true;
    SaveByte();
    return 1;
  }
  SaveByte();
  return 1;
}

int AppManager::SaveByte() {
  if (ClearForWrite(kProfileByteFile, byte_aside_pending_)) WriteRecordFile<kProfileByteSize>(kProfileByteFile, &byte_data);
  return 1;
}

uint64_t AppManager::getDefMoney() const { return level_table::refill_money(data.level); }

bool AppManager::chkLvUp() {
  if (data.level_up_pending == 0) return false;
  data.level_up_pending = 0;
  Save();
  return true;
}

bool AppManager::chkReview() const { return data.review_done == 0 && data.level % 2 != 0; }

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
  if (stamp <= 0 || RvUtil::getDailyChk(stamp) != 0) {
    byte_data.cross_day_stamp = os::calendar_seconds();
    byte_data.cross_cursor = 0;
    return 0;
  }
  return byte_data.cross_cursor;
}

void AppManager::set_cross_save_csr(int cursor) {
  if (cursor >= 0) byte_data.cross_cursor = cursor;
  SaveByte();
}

void AppManager::setRequestAD() { PPlatformAddon::LoadADFront(0); }
