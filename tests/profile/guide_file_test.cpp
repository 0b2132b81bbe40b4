// The first hand's guide file: what a fresh or a played profile starts with,
// missing and damaged files, the saves under the profile's lock, and the two
// record files left byte for byte as they were.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/os/Clock.h"
#include "platform/os/MemoryFileStore.h"
#include "profile/AppManager.h"
#include "tests/profile/MemoryProfileTest.h"

namespace {

class GuideFile : public MemoryProfileTest {
 protected:
  // The guide file as the store would write it for a state (scrambled).
  static std::vector<uint8_t> FileOf(bool tips_on, uint8_t seen) {
    uint8_t bytes[FirstHandGuide::kFileSize];
    FirstHandGuide::Encode(tips_on, seen, bytes);
    std::vector<uint8_t> out(bytes, bytes + sizeof bytes);
    ProfileStore::Scramble(out.data(), out.size());
    return out;
  }
  // A profile on disk that has played `hands` hands, loaded as the game does.
  void StartProfile(int32_t hands) {
    ASSERT_EQ(app->Load(), 1);
    app->data.hands_played = hands;
    ASSERT_EQ(app->Save(), 1);
    app->Reset();
    ASSERT_EQ(app->Load(), 1);
    ASSERT_EQ(app->LoadByte(), 1);
  }

};

TEST_F(GuideFile, MissingOrDamagedFileMeansTipsOnlyForAProfileWithNoHands) {
  const struct {
    const char* what;
    bool present;
    std::vector<uint8_t> raw;  // scrambled as on disk
  } files[] = {
      {"missing", false, {}},
      {"empty", true, {}},
      {"too short", true, [] {
         std::vector<uint8_t> v = FileOf(true, 0);
         v.resize(5);
         return v;
       }()},
      {"too long", true, [] {
         std::vector<uint8_t> v = FileOf(false, 3);
         v.push_back(0);
         return v;
       }()},
      {"unscrambled", true, [] {
         std::vector<uint8_t> v = FileOf(false, 3);
         ProfileStore::Scramble(v.data(), v.size());
         return v;
       }()},
      {"flag out of range", true, [] {
         std::vector<uint8_t> v = FileOf(false, 0);
         v[4] ^= 7;
         return v;
       }()},
  };
  for (const auto& f : files) {
    for (int32_t hands : {0, 1, 250}) {
      SCOPED_TRACE(std::string(f.what) + ", hands " + std::to_string(hands));
      store.clear();
      app->Reset();
      StartProfile(hands);
      if (f.present) store.put(kProfileGuideFile, f.raw);
      EXPECT_FALSE(app->guide.tips_on()) << "off until enabled";
      app->EnableGuide();
      EXPECT_TRUE(app->guide.enabled());
      EXPECT_EQ(app->guide.tips_on(), hands == 0);
      for (int tip = 0; tip < kGuideTips; ++tip) EXPECT_FALSE(app->guide.seen(static_cast<GuideTip>(tip)));
    }
  }
}

TEST_F(GuideFile, AGoodFileIsTakenWhateverTheHandsPlayed) {
  for (const bool tips_on : {false, true}) {
    SCOPED_TRACE(tips_on);
    store.clear();
    app->Reset();
    StartProfile(tips_on ? 40 : 0);  // the file wins over the hand count
    store.put(kProfileGuideFile, FileOf(tips_on, 0b000101));
    app->EnableGuide();
    EXPECT_EQ(app->guide.tips_on(), tips_on);
    EXPECT_TRUE(app->guide.seen(GuideTip::CanCapture));
    EXPECT_FALSE(app->guide.seen(GuideTip::FirstCapture));
    EXPECT_TRUE(app->guide.seen(GuideTip::FirstPuk));
  }
}

TEST_F(GuideFile, ChangesAreSavedAtomicallyAndReadBackAndTheRecordsKeepTheirBytes) {
  StartProfile(0);
  const std::vector<uint8_t> main_before = *store.get(kProfileMainFile);
  const std::vector<uint8_t> byte_before = *store.get(kProfileByteFile);
  app->EnableGuide();
  EXPECT_FALSE(store.contains(kProfileGuideFile)) << "reading writes nothing";

  app->guide.MarkSeen(GuideTip::FirstPuk);
  EXPECT_EQ(*store.get(kProfileGuideFile), FileOf(true, 1u << static_cast<int>(GuideTip::FirstPuk)));
  const int64_t writes = store.write_count();
  app->guide.MarkSeen(GuideTip::FirstPuk);
  EXPECT_EQ(store.write_count(), writes) << "a tip seen again writes nothing";
  app->guide.TurnOff();
  EXPECT_EQ(*store.get(kProfileGuideFile), FileOf(false, 1u << static_cast<int>(GuideTip::FirstPuk)));

  // A later run reads the file back, even though the profile has no hands.
  app->Reset();
  ASSERT_EQ(app->Load(), 1);
  app->EnableGuide();
  EXPECT_FALSE(app->guide.tips_on());
  EXPECT_TRUE(app->guide.seen(GuideTip::FirstPuk));
  app->guide.TurnBackOn();
  EXPECT_TRUE(app->guide.tips_on());
  EXPECT_FALSE(app->guide.seen(GuideTip::FirstPuk));
  EXPECT_EQ(*store.get(kProfileGuideFile), FileOf(true, 0));

  EXPECT_EQ(*store.get(kProfileMainFile), main_before);
  EXPECT_EQ(*store.get(kProfileByteFile), byte_before);
}

TEST_F(GuideFile, NeverWrittenWhenNotEnabledNorWhenTheProfileCannotBeUsed) {
  // Not enabled (the autoplay, the simulator, the tests): no change writes.
  StartProfile(0);
  app->guide.MarkSeen(GuideTip::Result);
  app->guide.TurnOff();
  app->guide.TurnBackOn();
  EXPECT_FALSE(store.contains(kProfileGuideFile));

  // Another process holds the directory: the guide is off-by-count and unsaved.
  store.clear();
  app->Reset();
  store.set_lock_status(os::FileStatus::failed(os::FileStep::Open, EWOULDBLOCK));
  testing::internal::CaptureStderr();
  EXPECT_EQ(app->Load(), 0);
  app->EnableGuide();
  app->guide.TurnBackOn();
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(store.contains(kProfileGuideFile));

  // The lock file went away during play: the guide's save stops with the rest.
  store.set_lock_status({});
  store.clear();
  app->Reset();
  StartProfile(0);
  app->EnableGuide();
  store.remove(kProfileLockFile);
  testing::internal::CaptureStderr();
  app->guide.MarkSeen(GuideTip::CanCapture);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(store.contains(kProfileGuideFile));
  EXPECT_NE(said.find(kProfileLockFile), std::string::npos) << said;
}

}  // namespace
