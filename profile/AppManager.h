#pragma once
// The player's profile: everything the game keeps between runs (level,
// statistics, options, the three seats' money and the snapshot of the hand in
// progress) plus the run-time values the screens pass to each other.
//
// Two files in the writable directory hold it, each a raw little-endian image
// of its record XORed with a repeating 4-byte key:
//   "uAmbrell.100"  S_PROFILE_MAIN, 2740 bytes
//   "uAmbrell.101"  S_PROFILE_BYTE,  592 bytes
// The records below are those images field for field; the static_asserts pin
// every offset, so changing a field changes the file format.
//
// The snapshot blocks are plain int32 arrays: the rules copy their table state
// (716 bytes) and seat records (624 bytes each) into them byte for byte, so the
// profile does not depend on the rules' own structs.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/os/Files.h"
#include "rules/Money.h"

static_assert(std::endian::native == std::endian::little, "save files are little-endian images");

inline constexpr const char* kProfileMainFile = "uAmbrell.100";
inline constexpr const char* kProfileByteFile = "uAmbrell.101";
// Held locked by the one process that plays on the directory's profile.
inline constexpr const char* kProfileLockFile = "uAmbrell.lock";

// Shown over the game when a save did not reach the disk (two lines, so that
// it fits the narrow screen).
inline constexpr const char* kSaveFailedToast = "저장하지 못했습니다.\n저장 공간을 확인해 주세요.";
// Shown under a host when a save file cannot be read: the game runs on a new
// profile and saves nothing.
inline constexpr const char* kSaveUnreadableToast = "저장 파일을 읽을 수 없어\n이번 게임은 저장되지 않습니다.";
// Shown under a host when another process plays on the same profile.
inline constexpr const char* kProfileInUseToast = "다른 곳에서 게임이 실행 중이라\n이번 게임은 저장되지 않습니다.";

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
  int32_t day_stamp;         // calendar seconds of the day the daily counters belong to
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

// What the last Load / LoadByte found on disk.
enum class ProfileFileState {
  NotLoaded,    // no load has run yet
  Read,         // the file had the record's size and was taken
  Missing,      // no file: defaults, written at once
  KeptAside,    // wrong length: renamed to "<name>.bad..." and defaults used
  Unreadable,   // there but not readable (permissions, a directory, a link, a
                // FIFO): left as it is, defaults used, the file never written
  Locked,       // another process holds the directory: defaults, nothing written
};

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
  // Writes the main record (scrambled, atomically). Returns 1 when it reached
  // the disk, 0 when it did not: the first failure of a failing streak is
  // written to standard error with the file and the reason and shown as a
  // toast; every failure goes to the save-failure handler. The previous file
  // stays unless only the directory flush failed.
  int Save();
  // Reads "uAmbrell.101" as Load does, with a zero record as the default.
  int LoadByte();
  // Writes the secondary record, as Save.
  int SaveByte();

  // Why the profile on disk cannot be used ("" when it can): names the file
  // or directory and the reason.
  const std::string& profile_problem() const { return problem_; }
  // Saves that did not reach the disk since start-up (or Reset).
  int64_t save_failures() const { return save_failures_; }
  // The report of the last failed save ("" when none failed).
  const std::string& last_save_failure() const { return last_save_failure_; }
  // Called with the report after every failed save (a driver that must stop
  // at the first one sets it); empty by default. While one is set the line on
  // standard error leaves out that play goes on.
  using SaveFailureHandler = std::function<void(const std::string& report)>;
  void set_save_failure_handler(SaveFailureHandler handler) { save_failure_handler_ = std::move(handler); }
  // A save that reached the process's files but not the storage that keeps
  // them (the browser's flush failed): reported like a failed save, every
  // time (the caller reports once per failing streak).
  void ReportStorageFailure(const std::string& report);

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

  // The 4 bytes the save files are XORed with (a build setting).
  static const uint8_t* ScrambleKey();
  // XORs `size` bytes in place with the repeating key; applying it twice gives
  // the bytes back.
  static void Scramble(uint8_t* data, size_t size);
  // Writes the scrambled `size` bytes of `from` to `to` (which may be `from`).
  static void ScrambleCopy(const uint8_t* from, uint8_t* to, size_t size);

  ProfileFileState main_file_state() const { return main_.state; }
  ProfileFileState byte_file_state() const { return byte_.state; }
  // Name the last wrong-length file was renamed to ("" when none was).
  const std::string& kept_aside_name() const { return kept_aside_; }

  // ---- saved records ----
  S_PROFILE_MAIN data{};
  S_PROFILE_BYTE byte_data{};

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
  // One of the two save files and what this process knows about it.
  struct RecordFile {
    const char* name;
    ProfileFileState state = ProfileFileState::NotLoaded;
    // A wrong-length file that could not be renamed at load: not overwritten.
    bool aside_pending = false;
    // The last save of this file failed: the failing streak was reported.
    bool failing = false;
  };

  AppManager() = default;
  void SetNewProfileDefaults();
  // Brings the fields that screens use as indices or show as counts into
  // their ranges; the rest of the record stays as read.
  void RepairRanges();
  // Takes the directory's lock and clears leftover temporary files; false
  // (with the problem noted) when another process holds it.
  bool TakeDirectory();
  // Reads one record file; false when the profile cannot use it.
  bool LoadRecord(RecordFile& file, void* record, size_t size);
  int SaveRecord(RecordFile& file, const void* record, size_t size);
  // Renames a wrong-length file out of the way; remembers the new name.
  os::FileStatus KeepAside(const char* file_name);
  // Moves a pending wrong-length file aside before a write; fails when it
  // is still in the way.
  os::FileStatus ClearForWrite(RecordFile& file);
  void ReportSaveFailure(RecordFile& file, const std::string& report);
  // Counts the failure, tells the user when `tell` (standard error and the
  // toast) and hands the report to the handler.
  void NoteSaveFailure(const std::string& report, bool tell);
  // Remembers why the profile cannot be used and shows `toast` (once per
  // distinct problem).
  void NoteProblem(const std::string& problem, const char* toast);

  RecordFile main_{kProfileMainFile};
  RecordFile byte_{kProfileByteFile};
  std::string kept_aside_;
  std::string problem_;
  int64_t save_failures_ = 0;
  std::string last_save_failure_;
  SaveFailureHandler save_failure_handler_;
};
