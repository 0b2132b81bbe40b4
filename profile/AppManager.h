#pragma once
// The player's profile: everything the game keeps between runs (level,
// statistics, options, the three seats' money and the snapshot of the hand in
// progress) plus the run-time values the screens pass to each other.
//
// Two files in the writable directory hold it (kept by ProfileStore: the lock,
// the scrambling, the files kept aside and the failure reports), each a raw
// little-endian image of its record XORed with a repeating 4-byte key:
//   "uAmbrell.100"  S_PROFILE_MAIN, 2740 bytes
//   "uAmbrell.101"  S_PROFILE_BYTE,  592 bytes
// and a third, small one the first hand's guide keeps apart (FirstHandGuide).
// The records below are those images field for field; the static_asserts pin
// every offset, so changing a field changes the file format.
//
// The snapshot blocks are plain int32 arrays: the rules copy their table state
// (716 bytes) and seat records (624 bytes each) into them byte for byte, so the
// profile does not depend on the rules' own structs.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "profile/FirstHandGuide.h"
#include "profile/ProfileStore.h"
#include "rules/Money.h"

static_assert(std::endian::native == std::endian::little, "save files are little-endian images");

// Table backgrounds "bg_0.jpg" .. "bg_3.jpg"; another option value reads as 0.
inline constexpr int kTableBackgroundCount = 4;

inline constexpr int kTableBlockInts = 179;  // 716 bytes
inline constexpr int kSeatBlockInts = 156;   // 624 bytes
inline constexpr int kSeatCount = 3;

// Values of the opponent-level option: 0 easy, 1 normal, 2 hard. Level 3
// (expert) is played by the simulator but not offered here until it plays
// measurably better than level 2 (README, "Computer levels").
inline constexpr uint8_t kAiLevelOptions = 3;


// The records sit at 4-byte alignment in the file (the money fields start at
// offset 2588), so they are packed to 4: copy 64-bit fields by value rather
// than binding references or pointers to them.
#pragma pack(push, 4)

// Main record, "uAmbrell.100".
struct S_PROFILE_MAIN {
  int32_t table_block[kTableBlockInts];               // table state fields 1..6
  int32_t seat_block[kSeatCount][kSeatBlockInts];     // seat records 0, 1, 2
  uint64_t money[kSeatCount];                         // seat 0 is the human
  uint64_t reserved_money;                            // kept as read
  uint64_t total_money_won;                           // by the human
  uint64_t total_money_lost;                          // by the human
  uint64_t best_money;                                // best money won in one hand
  // Calendar seconds of the day the daily counters belong to, unsigned (good
  // until 2106): every stamp written before 2038 reads the same as it did
  // when the field was signed, and later ones no longer read as negative.
  uint32_t day_stamp;
  int32_t hands_played;
  int32_t level;
  int32_t snapshot_state;    // 1 while a hand is in progress, 0 between hands
  int32_t first_seat;        // first seat of the next or current hand
  int32_t first_go_seat;
  int32_t seat_to_move;
  int32_t ai_level;
  int32_t nagari_flag;
  int32_t cup_choice;
  int32_t big_game_multiplier;  // 1, or 2..32 while a big game is pending
  int32_t wins;                 // of the human
  int32_t losses;
  int32_t wins_today;
  int32_t losses_today;
  int32_t best_score;           // winner score x total multiplier
  int32_t best_win_streak;
  int32_t opponent_bankruptcies;
  int32_t human_bankruptcies;
  int32_t game_speed;           // option 0, 1 or 2
  int32_t table_background;     // option
  int32_t win_streak_code;      // seat x 1000000 + that seat's consecutive wins
  uint8_t music_on;
  uint8_t sound_on;             // sound effects
  uint8_t vibration_on;
  uint8_t review_done;
  uint8_t level_up_pending;
  uint8_t share_done;
  uint8_t ai_level_option;      // opponent level chosen in the options: 0 easy, 1 normal, 2 hard
  uint8_t reserved_tail[1];     // kept as read
};

// Secondary record, "uAmbrell.101": the cross-promotion cursor.
struct S_PROFILE_BYTE {
  uint8_t reserved_head[16];
  int64_t cross_day_stamp;      // calendar seconds of the day the cursor belongs to
  uint8_t reserved_mid[56];
  int32_t cross_cursor;
  uint8_t reserved_end[508];
};

#pragma pack(pop)

inline constexpr size_t kProfileMainSize = 2740;
inline constexpr size_t kProfileByteSize = 592;

static_assert(sizeof(S_PROFILE_MAIN) == kProfileMainSize);
static_assert(sizeof(S_PROFILE_MAIN::table_block) == 716);
static_assert(sizeof(S_PROFILE_MAIN::seat_block[0]) == 624);
static_assert(offsetof(S_PROFILE_MAIN, table_block) == 0);
static_assert(offsetof(S_PROFILE_MAIN, seat_block) == 716);
static_assert(offsetof(S_PROFILE_MAIN, seat_block) + 1 * 624 == 1340);
static_assert(offsetof(S_PROFILE_MAIN, seat_block) + 2 * 624 == 1964);
static_assert(offsetof(S_PROFILE_MAIN, money) == 2588);
static_assert(offsetof(S_PROFILE_MAIN, reserved_money) == 2612);
static_assert(offsetof(S_PROFILE_MAIN, total_money_won) == 2620);
static_assert(offsetof(S_PROFILE_MAIN, total_money_lost) == 2628);
static_assert(offsetof(S_PROFILE_MAIN, best_money) == 2636);
static_assert(offsetof(S_PROFILE_MAIN, day_stamp) == 2644);
static_assert(offsetof(S_PROFILE_MAIN, hands_played) == 2648);
static_assert(offsetof(S_PROFILE_MAIN, level) == 2652);
static_assert(offsetof(S_PROFILE_MAIN, snapshot_state) == 2656);
static_assert(offsetof(S_PROFILE_MAIN, first_seat) == 2660);
static_assert(offsetof(S_PROFILE_MAIN, first_go_seat) == 2664);
static_assert(offsetof(S_PROFILE_MAIN, seat_to_move) == 2668);
static_assert(offsetof(S_PROFILE_MAIN, ai_level) == 2672);
static_assert(offsetof(S_PROFILE_MAIN, nagari_flag) == 2676);
static_assert(offsetof(S_PROFILE_MAIN, cup_choice) == 2680);
static_assert(offsetof(S_PROFILE_MAIN, big_game_multiplier) == 2684);
static_assert(offsetof(S_PROFILE_MAIN, wins) == 2688);
static_assert(offsetof(S_PROFILE_MAIN, losses) == 2692);
static_assert(offsetof(S_PROFILE_MAIN, wins_today) == 2696);
static_assert(offsetof(S_PROFILE_MAIN, losses_today) == 2700);
static_assert(offsetof(S_PROFILE_MAIN, best_score) == 2704);
static_assert(offsetof(S_PROFILE_MAIN, best_win_streak) == 2708);
static_assert(offsetof(S_PROFILE_MAIN, opponent_bankruptcies) == 2712);
static_assert(offsetof(S_PROFILE_MAIN, human_bankruptcies) == 2716);
static_assert(offsetof(S_PROFILE_MAIN, game_speed) == 2720);
static_assert(offsetof(S_PROFILE_MAIN, table_background) == 2724);
static_assert(offsetof(S_PROFILE_MAIN, win_streak_code) == 2728);
static_assert(offsetof(S_PROFILE_MAIN, music_on) == 2732);
static_assert(offsetof(S_PROFILE_MAIN, sound_on) == 2733);
static_assert(offsetof(S_PROFILE_MAIN, vibration_on) == 2734);
static_assert(offsetof(S_PROFILE_MAIN, review_done) == 2735);
static_assert(offsetof(S_PROFILE_MAIN, level_up_pending) == 2736);
static_assert(offsetof(S_PROFILE_MAIN, share_done) == 2737);
static_assert(offsetof(S_PROFILE_MAIN, ai_level_option) == 2738);
static_assert(offsetof(S_PROFILE_MAIN, reserved_tail) == 2739);

static_assert(sizeof(S_PROFILE_BYTE) == kProfileByteSize);
static_assert(offsetof(S_PROFILE_BYTE, cross_day_stamp) == 16);
static_assert(offsetof(S_PROFILE_BYTE, reserved_mid) == 24);
static_assert(offsetof(S_PROFILE_BYTE, cross_cursor) == 80);
static_assert(offsetof(S_PROFILE_BYTE, reserved_end) == 84);

class AppManager {
 public:
  // The single profile. On first use every saved field is zero.
  static AppManager* GetInstance();

  // Takes the data directory for this process (its lock file, once per
  // process and directory; later calls keep the lock they have), removes the
  // temporary files a killed process left, then reads "uAmbrell.100". A
  // missing file gives a new profile (defaults), saved at once. A file whose
  // length is not 2740 bytes is renamed aside (see kept_aside_name()) and the
  // defaults are used and saved; when it cannot be renamed it is left as it
  // is and every later Save tries the rename again first, writing only once
  // the file is out of the way. A record that was read has its option flags,
  // background, level and counters brought into range.
  // Returns 1, or 0 when the profile cannot be used: the directory is in use
  // by another process or the file is there but cannot be read. Then the
  // defaults are in memory, neither file is written until a later Load finds
  // the profile usable, a toast says so and profile_problem() tells why.
  int Load();
  // Writes the main record (scrambled, atomically): 1 when it reached the
  // disk (in the background: was handed over), 0 when it did not, reported
  // as ProfileStore::Save says.
  int Save();
  // Reads "uAmbrell.101" as Load does, with a zero record as the default.
  int LoadByte();
  // Writes the secondary record, as Save.
  int SaveByte();

  // Saves off the frame thread (ProfileStore::WriteInBackground): Save and
  // SaveByte hand the record over and return at once; ReportSaves, once a
  // frame, reports what the writer did; FinishSaves waits until everything
  // handed over is on disk.
  void SaveInBackground() { files_.WriteInBackground(); }
  void ReportSaves() { files_.ReportWrites(); }
  void FinishSaves() { files_.FinishWrites(); }
  // A write of another profile file through the save writer, in its turn
  // (ProfileStore::QueueFileTask); false while saves are written in place.
  bool QueueFileTask(const std::string& name, SaveWriter::FileTask task) {
    return files_.QueueFileTask(name, std::move(task));
  }

  // What the profile's files went through (ProfileStore's reports).
  const std::string& profile_problem() const { return files_.problem(); }
  int64_t save_failures() const { return files_.save_failures(); }
  const std::string& last_save_failure() const { return files_.last_save_failure(); }
  using SaveFailureHandler = ProfileStore::SaveFailureHandler;
  void set_save_failure_handler(SaveFailureHandler handler) { files_.set_save_failure_handler(std::move(handler)); }
  void ReportStorageFailure(const std::string& report) { files_.ReportStorageFailure(report); }
  ProfileFileState main_file_state() const { return files_.file_state(ProfileStore::Record::Main); }
  ProfileFileState byte_file_state() const { return files_.file_state(ProfileStore::Record::Byte); }
  const std::string& kept_aside_name() const { return files_.kept_aside_name(); }

  // The hand in progress saved in the main file cannot be continued (its
  // snapshot fails the check; a new hand follows): reported and the file
  // kept aside as a copy (ProfileStore::ReportDroppedHand).
  void ReportDroppedHand() { files_.ReportDroppedHand(); }

  // Turns the first hand's guide on for this process (the game played by a
  // person, in a window, the browser or a replay): reads its file, judged by
  // the hands this profile has played. Call after Load.
  void EnableGuide() { guide.Enable(files_, data.hands_played); }

  // Refill money of the profile's level.
  uint64_t getDefMoney() const;

  // Level-up prompt: when the pending flag is set, clears it, saves, true.
  bool chkLvUp();
  // True when the review-done flag is clear and the level is odd.
  bool chkReview() const;
  // True when the level is above 0 and a multiple of 10.
  bool chkShare() const;
  // The review request led to the store page: the review-done flag is set
  // (the request is not asked again) and the profile saved.
  void setReviewDone();
  // The big-game video was declined: the big-game multiplier goes back to 1
  // and the profile is saved.
  void declineBigGame();

  // The cross-promotion cursor; the first read of a new calendar day resets
  // it (and its day stamp) to 0 without saving.
  int get_cross_save_csr();
  // Stores a cursor of 0 or more; saves the secondary record in any case.
  void set_cross_save_csr(int cursor);

  // Asks the host to preload a full-screen advert.
  void setRequestAD();

  // Back to the state of first use: both records and every run-time value
  // zero, no failure counted, no handler. For tests and tools that start a
  // fresh profile in one process.
  void Reset();

  // ---- saved records ----
  S_PROFILE_MAIN data{};
  S_PROFILE_BYTE byte_data{};

  // The first hand's guide, in its own file ("uAmbrell.guide"); off unless
  // EnableGuide was called.
  FirstHandGuide guide;

  // ---- run-time values, never saved ----
  // Tells a multi-kind popup (notice, statistics and rules, options) what to show.
  int popup_kind = 0;
  // Where the advert scene goes next: 12 the game table, 13 the title.
  int ad_return_target = 0;
  // Seat whose captured cards the detail view shows.
  int detail_seat = 0;
  // Set during the first visit of the title screen in this process.
  bool title_visited = false;
  // Application information delivered by the host: six texts, two integers.
  std::string app_info_text[6];
  int app_info_int[2] = {0, 0};

 private:
  AppManager() = default;
  void SetNewProfileDefaults();
  // Brings the fields that screens use as indices or show as counts into
  // their ranges; the rest of the record stays as read.
  void RepairRanges();

  ProfileStore files_;
};
