// The profile's two save files: first-run contents, layout, scrambling, damaged
// files and the small checks built on the profile's fields.
#include <gtest/gtest.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/bridge/HostBridge.h"
#include "platform/os/Clock.h"
#include "platform/os/MemoryFileStore.h"
#include "profile/AppManager.h"
#include "tests/profile/MemoryProfileTest.h"

namespace {

// Records the host calls made through the bridge.
class RecordingTransport : public bridge::Transport {
 public:
  // Turns a call into one line of text: class path, name and signature, then each argument after a
  // space, strings as they are and other kinds by their number. An int argument of 0 thus ends the
  // line with " 0". The host's answer is always none.
  std::optional<bridge::HostValue> call_static(std::string_view class_path, std::string_view name,
                                               std::string_view signature,
                                               std::span<const bridge::HostValue> args) override {
    calls.push_back(std::string(class_path) + " " + std::string(name) + " " + std::string(signature));
    for (const auto& a : args) {
      calls.back() += " " + (a.kind == bridge::ValueKind::String ? a.text : std::to_string(a.number));
    }
    return bridge::HostValue::none();
  }
  // Kept in call order. Tests compare the whole vector, so a missing, repeated or extra host call
  // fails them.
  std::vector<std::string> calls;
};

class ProfileFiles : public MemoryProfileTest {
 protected:

  // The file as the program reads it back (unscrambled).
  std::vector<uint8_t> Unscrambled(const char* name) const {
    // A name the store does not hold gives an empty vector, so a size check fails in the test
    // instead of a null pointer being followed. The bytes are copied before unscrambling, which
    // leaves the stored file as it was.
    const std::vector<uint8_t>* raw = store.get(name);
    if (raw == nullptr) return {};
    std::vector<uint8_t> bytes = *raw;
    ProfileStore::Scramble(bytes.data(), bytes.size());
    return bytes;
  }
  // Copies the value out because a field need not be aligned for its type: the 64-bit amount at
  // 2604 is not on a multiple of eight. There is no bounds check, so callers check the size of the
  // bytes first.
  template <typename T>
  static T At(const std::vector<uint8_t>& bytes, size_t offset) {
    T v;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
  }

};

TEST_F(ProfileFiles, FirstRunWritesTheNewProfile) {
  // A missing file is no error: Load answers 1, fills in the defaults and writes them at once,
  // which is why the store can be read straight afterwards.
  EXPECT_EQ(app->Load(), 1);
  EXPECT_EQ(app->main_file_state(), ProfileFileState::Missing);
  const std::vector<uint8_t> bytes = Unscrambled(kProfileMainFile);
  ASSERT_EQ(bytes.size(), 2740u);
  EXPECT_NE(*store.get(kProfileMainFile), bytes) << "the file must be scrambled";

  // Starting from zeros and setting just the defaults that differ makes the comparison cover every
  // byte, reserved ones included. The three amounts of 1000 are money[0] to money[2], eight bytes
  // apart.
  std::vector<uint8_t> expected(2740, 0);
  const uint64_t thousand = 1000;
  for (size_t offset : {2588u, 2596u, 2604u}) std::memcpy(&expected[offset], &thousand, 8);
  const int32_t one = 1, two = 2;
  std::memcpy(&expected[2684], &one, 4);  // big-game multiplier
  std::memcpy(&expected[2720], &two, 4);  // game speed
  expected[2732] = 1;                     // music
  expected[2733] = 1;                     // sound effects
  // Vibration (2734), review, level-up, share and everything else stay 0.
  EXPECT_EQ(bytes, expected);

  EXPECT_EQ(app->LoadByte(), 1);
  EXPECT_EQ(app->byte_file_state(), ProfileFileState::Missing);
  EXPECT_EQ(Unscrambled(kProfileByteFile), std::vector<uint8_t>(592, 0));
}

TEST_F(ProfileFiles, ZeroRecordIsTheKeyRepeatedAndScramblingTwiceRestores) {
  const uint8_t* key = ProfileStore::ScrambleKey();
  ASSERT_FALSE(key[0] == 0 && key[1] == 0 && key[2] == 0 && key[3] == 0)
      << "a zero key would leave the files in the clear";
  // Saved after Reset without a Load, so the record is still all zeros and has none of the
  // new-profile defaults. A zero byte scrambles to the key byte at its place, which the loop below
  // checks with i % 4.
  app->Save();
  const std::vector<uint8_t>& raw = *store.get(kProfileMainFile);
  ASSERT_EQ(raw.size(), 2740u);
  for (size_t i = 0; i < raw.size(); ++i) ASSERT_EQ(raw[i], key[i % 4]) << "byte " << i;

  // 37 is 9 * 4 + 1, so the run ends partway through the four-byte key. The values climb from 3 to
  // 36 * 7 + 3 = 255 and no two are the same.
  std::vector<uint8_t> bytes(37);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  const std::vector<uint8_t> original = bytes;
  ProfileStore::Scramble(bytes.data(), bytes.size());
  EXPECT_NE(bytes, original);
  ProfileStore::Scramble(bytes.data(), bytes.size());
  EXPECT_EQ(bytes, original);
}

TEST_F(ProfileFiles, FieldsLandAtTheirFileOffsetsAndRoundTrip) {
  app->Load();
  // The blocks are touched near their ends so that a changed element size or row length moves a
  // checked offset. Index 178 lands at 178 * 4 = 712, and the seat rows follow at 716 with 156
  // values, or 624 bytes, each.
  app->data.table_block[0] = 47;
  app->data.table_block[178] = -7;
  app->data.seat_block[1][0] = 12;
  app->data.seat_block[2][155] = 99;
  app->data.money[2] = 1234567890123ull;
  app->data.best_money = 77;
  app->data.level = 31;
  app->data.snapshot_state = 1;
  app->data.win_streak_code = 2000003;
  app->data.vibration_on = 1;
  app->data.share_done = 1;
  app->Save();

  const std::vector<uint8_t> bytes = Unscrambled(kProfileMainFile);
  ASSERT_EQ(bytes.size(), 2740u);
  EXPECT_EQ(At<int32_t>(bytes, 0), 47);
  EXPECT_EQ(At<int32_t>(bytes, 712), -7);
  // Row 1 starts at 716 + 624 = 1340. The last value of row 2 is at 716 + 2 * 624 + 155 * 4 =
  // 2584, directly before the money at 2588.
  EXPECT_EQ(At<int32_t>(bytes, 1340), 12);
  EXPECT_EQ(At<int32_t>(bytes, 2584), 99);
  EXPECT_EQ(At<uint64_t>(bytes, 2604), 1234567890123ull);
  EXPECT_EQ(At<uint64_t>(bytes, 2636), 77u);
  EXPECT_EQ(At<int32_t>(bytes, 2652), 31);
  EXPECT_EQ(At<int32_t>(bytes, 2656), 1);
  EXPECT_EQ(At<int32_t>(bytes, 2728), 2000003);
  EXPECT_EQ(bytes[2734], 1);
  EXPECT_EQ(bytes[2737], 1);

  // The copy is taken before Reset clears the record, so the comparison at the end can be met only
  // by what Load read back from the file.
  const S_PROFILE_MAIN saved = app->data;
  app->Reset();
  app->Load();
  EXPECT_EQ(app->main_file_state(), ProfileFileState::Read);
  EXPECT_EQ(std::memcmp(&app->data, &saved, sizeof saved), 0);
}

TEST_F(ProfileFiles, ReservedAndArbitraryBytesAreKeptAsRead) {
  // A file of the right length but random content (including money above the
  // ceiling and reserved bytes) is taken as it is and written back unchanged;
  // judging its snapshot and money is the rules' job. Only the fields that
  // are brought into range on load are given values inside their ranges.
  std::mt19937 gen(7);
  // The generator has a fixed seed, so the same image is tested on each run and a failure can be
  // repeated.
  std::vector<uint8_t> image(2740), second(592);
  for (uint8_t& b : image) b = static_cast<uint8_t>(gen());
  for (uint8_t& b : second) b = static_cast<uint8_t>(gen());
  const uint64_t too_much = kGameMoneyCeiling + 1;
  std::memcpy(&image[2604], &too_much, 8);
  // Byte 3 of a little-endian 32-bit value holds the sign bit; masking with 0x7f clears it,
  // turning 0xf2 into 0x72, for example. The loop covers the 18 values from 2648 through 2716.
  for (size_t offset = 2648; offset <= 2716; offset += 4) image[offset + 3] &= 0x7f;  // counters, level: not negative
  const int32_t background = 3;
  std::memcpy(&image[2724], &background, 4);
  for (size_t flag = 2732; flag <= 2734; ++flag) image[flag] &= 1;
  // The remainder is from 0 to kAiLevelOptions - 1, a value that Load leaves alone.
  image[2738] %= kAiLevelOptions;  // opponent-level option
  std::vector<uint8_t> main = image;
  ProfileStore::Scramble(main.data(), main.size());
  store.put(kProfileMainFile, main);
  // The second file is stored without scrambling: its bytes are random either way, and the test
  // needs only that they come back the same.
  store.put(kProfileByteFile, second);

  app->Load();
  app->LoadByte();
  EXPECT_EQ(app->main_file_state(), ProfileFileState::Read);
  // The braces make a copy, since EXPECT_EQ takes its arguments by reference and this 64-bit field
  // sits at an offset that is not a multiple of eight.
  EXPECT_EQ(uint64_t{app->data.money[2]}, too_much);
  app->Save();
  app->SaveByte();
  EXPECT_EQ(*store.get(kProfileMainFile), main);
  EXPECT_EQ(*store.get(kProfileByteFile), second);
}

// A right-sized file with a field out of its range: the title and the table
// must not see it (a missing background picture, a negative count).
TEST_F(ProfileFiles, FieldsOutOfRangeAreRepairedOnLoad) {
  struct Field {
    size_t offset;
    int width;     // 1 or 4 bytes
    int32_t read;  // what the file holds
    int32_t kept;  // what the profile has after Load
  };
  // Repair means going back to the field's default, not to the nearest allowed value: background 4
  // becomes 0 rather than 3, and music holding 2 becomes 1 while vibration holding 7 becomes 0.
  // Rows with equal values show that the edges of a range are kept.
  const Field fields[] = {
      {2724, 4, 4, 0},  {2724, 4, -1, 0}, {2724, 4, 3, 3},        // background 0..3
      {2732, 1, 2, 1},  {2732, 1, 0, 0},                          // music: default on
      {2733, 1, 255, 1}, {2733, 1, 1, 1},                         // sound effects: default on
      {2734, 1, 7, 0},  {2734, 1, 1, 1},                          // vibration: default off
      {2738, 1, 3, 0},  {2738, 1, 2, 2},                          // opponent level 0..2
      {2652, 4, -5, 0}, {2652, 4, 400, 400},                      // level; above the table stays
      {2648, 4, -1, 0}, {2688, 4, -3, 0},   {2692, 4, -3, 0},     // hands, wins, losses
      {2696, 4, -1, 0}, {2700, 4, -1, 0},   {2704, 4, INT32_MIN, 0},  // today, best score
      {2708, 4, -2, 0}, {2712, 4, -9, 0},   {2716, 4, -9, 0},     // streak, bankruptcies
      {2712, 4, 12, 12}, {2720, 4, 9, 9},                         // game speed reads as factor 2
  };
  for (const Field& f : fields) {
    SCOPED_TRACE("offset " + std::to_string(f.offset) + " holding " + std::to_string(f.read));
    store.clear();
    app->Reset();
    // With the store empty this Load writes a default file, which serves as the valid image in
    // which a single field is then spoiled.
    app->Load();
    std::vector<uint8_t> image = Unscrambled(kProfileMainFile);
    // For a one-byte field this copies the low byte of the little-endian value, so 255 is stored
    // as 0xff and the neighbouring flags stay untouched.
    std::memcpy(&image[f.offset], &f.read, static_cast<size_t>(f.width));
    const std::vector<uint8_t> before = image;
    ProfileStore::Scramble(image.data(), image.size());
    store.put(kProfileMainFile, image);
    // The profile still holds the defaults from the first Load; clearing it makes sure the values
    // checked next come from the spoiled file.
    app->Reset();
    EXPECT_EQ(app->Load(), 1);
    std::vector<uint8_t> loaded(sizeof app->data);
    std::memcpy(loaded.data(), &app->data, loaded.size());
    int32_t value = 0;
    std::memcpy(&value, &loaded[f.offset], static_cast<size_t>(f.width));
    if (f.width == 1) value = loaded[f.offset];
    EXPECT_EQ(value, f.kept);
    // Nothing else changed.
    std::memcpy(&loaded[f.offset], &before[f.offset], static_cast<size_t>(f.width));
    // The checked field has just been set back to what the file held, so the two images must now
    // agree everywhere; a repair that also touched a neighbour would show here.
    EXPECT_EQ(loaded, before);
  }
}

struct WrongLength {
  const char* file;
  size_t length;
};

// Joins the fixture's store and profile with the parameter, so one test body runs for either file
// and any length.
class ProfileWrongLength : public ProfileFiles, public ::testing::WithParamInterface<WrongLength> {};

TEST_P(ProfileWrongLength, IsKeptAsideAndReplacedByDefaults) {
  const WrongLength c = GetParam();
  const bool main = std::strcmp(c.file, kProfileMainFile) == 0;
  std::vector<uint8_t> damaged(c.length);
  // Each byte depends on its position (0xA5, 0xA4, 0xA7 and so on), so a copy that was shifted or
  // cut short would not match the original.
  for (size_t i = 0; i < damaged.size(); ++i) damaged[i] = static_cast<uint8_t>(0xA5 ^ i);
  store.put(c.file, damaged);

  testing::internal::CaptureStderr();
  main ? app->Load() : app->LoadByte();
  const std::string said = testing::internal::GetCapturedStderr();

  EXPECT_EQ(main ? app->main_file_state() : app->byte_file_state(), ProfileFileState::KeptAside);
  // The first file set aside gets its own name plus ".bad"; the content check below makes sure it
  // was moved with its bytes unchanged.
  const std::string aside = std::string(c.file) + ".bad";
  EXPECT_EQ(app->kept_aside_name(), aside);
  // The reset is not silent: one line names the file and where it went.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("wrong length"), std::string::npos) << said;
  EXPECT_NE(said.find(aside), std::string::npos) << said;
  ASSERT_NE(store.get(aside), nullptr);
  EXPECT_EQ(*store.get(aside), damaged);
  const std::vector<uint8_t> fresh = Unscrambled(c.file);
  if (main) {
    ASSERT_EQ(fresh.size(), 2740u);
    EXPECT_EQ(uint64_t{app->data.money[0]}, 1000u);
    EXPECT_EQ(app->data.game_speed, 2);
    EXPECT_EQ(At<uint64_t>(fresh, 2588), 1000u);
  } else {
    EXPECT_EQ(fresh, std::vector<uint8_t>(592, 0));
    EXPECT_EQ(app->byte_data.cross_cursor, 0);
  }
}

// The lengths include empty, a single byte and one byte either side of the right sizes, 2740 and
// 592. The last case gives the second file the main file's length, which must still count as
// wrong.
INSTANTIATE_TEST_SUITE_P(DamagedFiles, ProfileWrongLength,
                         ::testing::Values(WrongLength{kProfileMainFile, 0},
                                           WrongLength{kProfileMainFile, 1},
                                           WrongLength{kProfileMainFile, 2739},
                                           WrongLength{kProfileMainFile, 2741},
                                           WrongLength{kProfileMainFile, 6000},
                                           WrongLength{kProfileByteFile, 591},
                                           WrongLength{kProfileByteFile, 593},
                                           WrongLength{kProfileByteFile, 2740}));

TEST_F(ProfileFiles, EarlierKeptAsideFilesAreNotOverwritten) {
  store.put(kProfileMainFile, std::vector<uint8_t>(10, 1));
  app->Load();
  // Takes the place of the default file that the first Load wrote, so the second Load finds a
  // damaged file again while the ".bad" name is already in use.
  store.put(kProfileMainFile, std::vector<uint8_t>(20, 2));
  app->Load();
  EXPECT_EQ(app->kept_aside_name(), "uAmbrell.100.bad.2");
  EXPECT_EQ(store.get("uAmbrell.100.bad")->size(), 10u);
  EXPECT_EQ(store.get("uAmbrell.100.bad.2")->size(), 20u);
}

TEST_F(ProfileFiles, WrongLengthFileThatCannotBeMovedIsNotOverwritten) {
  const std::vector<uint8_t> damaged(100, 9);
  store.put(kProfileMainFile, damaged);
  store.set_fail_writes(true);
  app->Load();
  store.set_fail_writes(false);
  // An empty name means nothing was moved. The damaged file is then the only copy of the player's
  // data, so the new profile must stay in memory and not be written over it.
  EXPECT_EQ(app->kept_aside_name(), "");
  EXPECT_EQ(*store.get(kProfileMainFile), damaged);
  EXPECT_EQ(uint64_t{app->data.money[1]}, 1000u);  // the game goes on with a new profile
}

// A file store whose renames fail while `fail_renames` is set; writes and
// reads go to the memory store.
class RenameFailingStore final : public os::FileStore {
 public:
  explicit RenameFailingStore(os::MemoryFileStore& inner) : inner_(inner) {}
  os::FileInfo stat(const std::string& name) override { return inner_.stat(name); }
  os::FileStatus read(const std::string& name, std::span<uint8_t> out, size_t& got) override {
    return inner_.read(name, out, got);
  }
  os::FileStatus write_atomic(const std::string& name, std::span<const uint8_t> data) override {
    return inner_.write_atomic(name, data);
  }
  os::FileStatus rename(const std::string& name, const std::string& new_name) override {
    // Refused before the inner store is asked, so the file stays under its old name while
    // write_atomic still works. This sets the case apart from a store on which writes fail too.
    if (fail_renames) return os::FileStatus::failed(os::FileStep::Rename, EACCES);
    return inner_.rename(name, new_name);
  }
  os::FileStatus lock(const std::string& name) override { return inner_.lock(name); }
  os::FileStatus check_lock(const std::string& name) override { return inner_.check_lock(name); }
  int remove_temporaries(const std::string& name) override { return inner_.remove_temporaries(name); }
  std::string path(const std::string& name) const override { return inner_.path(name); }
  bool fail_renames = true;

 private:
  // Held by reference, so the inner store must outlive this one; the test goes on looking at the
  // files through that store directly.
  os::MemoryFileStore& inner_;
};

// A wrong-length file that cannot be renamed while writes still work is not
// replaced by later saves either; once it can be moved aside the saves go on.
TEST_F(ProfileFiles, WrongLengthFileIsNotOverwrittenUntilItIsKeptAside) {
  struct Case { const char* file; size_t length; };
  for (const Case c : {Case{kProfileMainFile, 100}, Case{kProfileByteFile, 700}}) {
    SCOPED_TRACE(c.file);
    const bool main = std::strcmp(c.file, kProfileMainFile) == 0;
    store.clear();
    app->Reset();
    const std::vector<uint8_t> damaged(c.length, 9);
    store.put(c.file, damaged);
    RenameFailingStore renames(store);
    os::set_files(&renames);
    main ? app->Load() : app->LoadByte();
    // Writes would succeed here, so the file survives only if every save first checks that the
    // damaged one has been moved.
    for (int i = 0; i < 3; ++i) main ? app->Save() : app->SaveByte();
    EXPECT_EQ(*store.get(c.file), damaged);
    EXPECT_EQ(app->kept_aside_name(), "");

    renames.fail_renames = false;
    // The next save has two things to do in order: move the damaged file aside, then write the
    // record. The 7 shows that the profile in memory was written and not a fresh default.
    if (main) app->data.level = 7;
    main ? app->Save() : app->SaveByte();
    EXPECT_EQ(app->kept_aside_name(), std::string(c.file) + ".bad");
    ASSERT_NE(store.get(std::string(c.file) + ".bad"), nullptr);
    EXPECT_EQ(*store.get(std::string(c.file) + ".bad"), damaged);
    const std::vector<uint8_t> written = Unscrambled(c.file);
    ASSERT_EQ(written.size(), main ? 2740u : 592u);
    if (main) {
      // The level is a little-endian 32-bit value at 2652, so a small number is found whole in its
      // first byte.
      EXPECT_EQ(written[2652], 7);
    }
    // Later saves write as usual and move nothing else aside.
    main ? app->Save() : app->SaveByte();
    EXPECT_EQ(store.get(std::string(c.file) + ".bad.2"), nullptr);
    // The local store ends with this pass of the loop, so the global pointer has to go back to the
    // fixture's store before that.
    os::set_files(&store);
  }
}

TEST_F(ProfileFiles, FailedSaveKeepsThePreviousFileAndIsReportedOncePerStreak) {
  RecordingTransport host;
  bridge::ScopedTransport scope(host);
  app->Load();
  std::vector<std::string> handled;
  app->set_save_failure_handler([&handled](const std::string& report) { handled.push_back(report); });
  // Taken after Load has written the default file, so there is a real earlier file for the failed
  // saves to preserve.
  const std::vector<uint8_t> before = *store.get(kProfileMainFile);
  app->data.level = 5;
  store.set_fail_writes(true);
  testing::internal::CaptureStderr();
  // Two failures in a row make one streak: the player and standard error hear of it once, while
  // the handler and save_failures() count both.
  EXPECT_EQ(app->Save(), 0);
  EXPECT_EQ(app->Save(), 0);
  const std::string said = testing::internal::GetCapturedStderr();
  store.set_fail_writes(false);
  EXPECT_EQ(*store.get(kProfileMainFile), before);
  // A failed save does not roll the profile back; the level stays in memory, and the later
  // successful save writes it.
  EXPECT_EQ(app->data.level, 5);
  // One line and one toast for the streak; the handler hears every failure.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("uAmbrell.100"), std::string::npos) << said;
  EXPECT_NE(said.find("Input/output error"), std::string::npos) << said;
  EXPECT_EQ(host.calls, std::vector<std::string>{std::string("com/vantu/assist/G ShowToast (Ljava/lang/String;)V ") +
                                                 kSaveFailedToast});
  EXPECT_EQ(handled.size(), 2u);
  EXPECT_EQ(app->save_failures(), 2);
  EXPECT_EQ(app->Save(), 1);  // the next save tries again
  EXPECT_EQ(Unscrambled(kProfileMainFile)[2652], 5);
}

// The lock file removed or replaced between two saves: a second game could
// now lock the directory, so this one must not write over it. The save stops,
// says so once (standard error and the save-failure toast) and no later save
// of either file writes anything.
TEST_F(ProfileFiles, SavingStopsOnceTheLockFileIsRemovedOrReplaced) {
  // In the second case a file of the right name is still there but is not the one that was locked,
  // so checking that the name exists would not be enough. The name of the case is also the word
  // expected in the message.
  const struct {
    const char* name;
    void (*lose)(os::MemoryFileStore& store);
  } cases[] = {
      {"removed", [](os::MemoryFileStore& s) { s.remove(kProfileLockFile); }},
      {"replaced", [](os::MemoryFileStore& s) { s.put(kProfileLockFile, {}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    store.clear();
    app->Reset();
    RecordingTransport host;
    bridge::ScopedTransport scope(host);
    ASSERT_EQ(app->Load(), 1);
    ASSERT_EQ(app->LoadByte(), 1);
    ASSERT_TRUE(store.contains(kProfileLockFile));
    app->data.level = 4;
    ASSERT_EQ(app->Save(), 1);
    const std::vector<uint8_t> main_before = *store.get(kProfileMainFile);
    const std::vector<uint8_t> byte_before = *store.get(kProfileByteFile);
    // Counted after the last good save; an unchanged count later shows that nothing was written at
    // all, not even the same bytes again.
    const int64_t writes = store.write_count();

    c.lose(store);
    app->data.level = 5;
    testing::internal::CaptureStderr();
    // The first save finds the loss and reports it. The two after it also answer 0, but add no
    // line, toast or failure, so the count ends at 1 where ordinary failed writes would each add
    // one.
    EXPECT_EQ(app->Save(), 0);
    EXPECT_EQ(app->SaveByte(), 0);
    EXPECT_EQ(app->Save(), 0);
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(store.write_count(), writes);
    EXPECT_EQ(*store.get(kProfileMainFile), main_before);
    EXPECT_EQ(*store.get(kProfileByteFile), byte_before);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(std::string(kProfileLockFile) + " was " + c.name), std::string::npos) << said;
    // Unlike a failed write, a lost lock is not retried by the next save, so the message must not
    // promise that.
    EXPECT_EQ(said.find("tries again"), std::string::npos) << said;
    EXPECT_EQ(host.calls, std::vector<std::string>{std::string("com/vantu/assist/G ShowToast (Ljava/lang/String;)V ") +
                                                   kSaveFailedToast});
    EXPECT_NE(app->profile_problem().find(kProfileLockFile), std::string::npos) << app->profile_problem();
    EXPECT_EQ(app->save_failures(), 1);
  }
}

TEST_F(ProfileFiles, DefMoneyFollowsTheLevelAndStaysInsideTheTable) {
  // Levels 324, 325 and INT32_MAX share one refill and negative levels get that of level 0, so a
  // level from a file can never index outside the table. The two extreme values also catch
  // arithmetic that overflows before the limit is applied.
  const struct {
    int level;
    uint64_t refill;
  } cases[] = {{0, 1000},          {1, 2000},          {9, 20000},        {27, 300000},
               {324, 900000000000}, {325, 900000000000}, {INT32_MAX, 900000000000},
               {-1, 1000},         {INT32_MIN, 1000}};
  for (const auto& c : cases) {
    app->data.level = c.level;
    EXPECT_EQ(app->getDefMoney(), c.refill) << "level " << c.level;
  }
}

TEST_F(ProfileFiles, LevelUpReviewAndShareChecks) {
  app->Load();
  EXPECT_FALSE(app->chkLvUp());
  const int64_t writes = store.write_count();
  // Asking uses the flag up: chkLvUp answers true once, clears the flag and saves with one write,
  // so a restart does not announce the same level again.
  app->data.level_up_pending = 1;
  EXPECT_TRUE(app->chkLvUp());
  EXPECT_EQ(store.write_count(), writes + 1);
  EXPECT_EQ(Unscrambled(kProfileMainFile)[2736], 0);
  EXPECT_FALSE(app->chkLvUp());

  // In these rows a review is due at 1, 31 and -3 while review_done is 0. Sharing is due at 10, 20
  // and 30 but not at 0, and the row for 30 shows that a finished review does not hold it back.
  const struct {
    int level;
    uint8_t review_done;
    bool review;
    bool share;
  } cases[] = {{0, 0, false, false}, {1, 0, true, false},  {1, 1, false, false},
               {2, 0, false, false}, {10, 0, false, true}, {20, 0, false, true},
               {30, 1, false, true}, {31, 0, true, false}, {-3, 0, true, false}};
  for (const auto& c : cases) {
    app->data.level = c.level;
    app->data.review_done = c.review_done;
    EXPECT_EQ(app->chkReview(), c.review) << "level " << c.level;
    EXPECT_EQ(app->chkShare(), c.share) << "level " << c.level;
  }
}

// A day stamp at the top of its range read from the file is not today: the
// cursor starts over on today's stamp.
TEST_F(ProfileFiles, CrossDayStampAtTheTopOfItsRangeStartsTheCursorOver) {
  S_PROFILE_BYTE record{};
  // Any sum that adds to this stamp, such as a time offset, would overflow, so the comparison of
  // days has to cope with the largest value.
  record.cross_day_stamp = std::numeric_limits<int64_t>::max();
  record.cross_cursor = 6;
  std::vector<uint8_t> bytes(sizeof record);
  std::memcpy(bytes.data(), &record, sizeof record);
  ProfileStore::Scramble(bytes.data(), bytes.size());
  store.put(kProfileByteFile, bytes);
  ASSERT_EQ(app->LoadByte(), 1);
  EXPECT_EQ(app->get_cross_save_csr(), 0);
  EXPECT_EQ(int64_t{app->byte_data.cross_day_stamp}, kNoon);
}

TEST_F(ProfileFiles, CrossCursorResetsOnANewDayWithoutSaving) {
  app->LoadByte();
  // The counts that follow separate the two calls: reading the cursor may change the stamp in
  // memory but writes nothing, while each set writes once.
  const int64_t writes = store.write_count();
  // No stamp yet: 0, and today becomes the stamp.
  EXPECT_EQ(app->get_cross_save_csr(), 0);
  EXPECT_EQ(int64_t{app->byte_data.cross_day_stamp}, kNoon);
  EXPECT_EQ(store.write_count(), writes);

  app->set_cross_save_csr(4);
  EXPECT_EQ(store.write_count(), writes + 1);
  os::set_fixed_calendar_seconds(kNoon + 11 * 3600);  // 23:00 the same day
  EXPECT_EQ(app->get_cross_save_csr(), 4);

  app->set_cross_save_csr(-1);  // not stored, saved anyway
  EXPECT_EQ(app->byte_data.cross_cursor, 4);
  EXPECT_EQ(store.write_count(), writes + 2);

  // Only two hours after the previous reading, yet the cursor starts over: what counts is the
  // calendar date and not whether 24 hours have passed.
  os::set_fixed_calendar_seconds(kNoon + 13 * 3600);  // 01:00 the next day
  EXPECT_EQ(app->get_cross_save_csr(), 0);
  // The new stamp is the moment of the reading, 01:00, not the start of the day.
  EXPECT_EQ(int64_t{app->byte_data.cross_day_stamp}, kNoon + 13 * 3600);
  EXPECT_EQ(store.write_count(), writes + 2);

  // The cursor survives a restart on the same day.
  app->set_cross_save_csr(9);
  // Clears the record in memory, so the 9 must come from the file, where the set saved it together
  // with the stamp of the same day.
  app->Reset();
  app->LoadByte();
  EXPECT_EQ(app->get_cross_save_csr(), 9);
}

TEST_F(ProfileFiles, RequestAdvertAsksTheHostToPreload) {
  RecordingTransport host;
  bridge::ScopedTransport scope(host);
  app->setRequestAD();
  // The signature (I)V stands for one int argument and no result; the 0 at the end is that
  // argument.
  EXPECT_EQ(host.calls, std::vector<std::string>{"com/vantu/assist/G LoadADFront (I)V 0"});
}

}  // namespace
