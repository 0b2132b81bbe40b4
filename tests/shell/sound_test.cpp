// Sound effects by number (at once and after a delay), the file-level play
// call with its enabled flag, joined asset paths cut at the path limit, and
// the button vibration through the host.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/bridge/RecordingHost.h"
#include "shell/AppManagerUi.h"
#include "shell/CDraw.h"
#include "shell/RvSound.h"
#include "shell/SoundTable.h"
#include "tests/shell/ShellFixture.h"

namespace {

using shelltest::ShellTest;

std::string repeat(const std::string& unit, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += unit;
  return s;
}

TEST(SoundTable, ThirtyEffectsByIdAndNothingOutside) {
  ASSERT_EQ(kSoundCount, 30);
  EXPECT_STREQ(kSoundFolder, "sounds/");
  // Effects a screen or the flow plays by name, spread over the table so
  // that a row shifted against its id shows.
  const struct {
    int id;
    const char* file;
  } named[] = {
      {kEffPuk, "eff_bbuk.mp3"},         {kEffButton, "eff_button.mp3"},     {kEffCardMove, "eff_card_move.mp3"},
      {kEffKwangRain, "eff_gwang2.mp3"}, {kEffMarkBroken, "eff_mark_x.mp3"}, {kEffPopup, "eff_popup.mp3"},
      {kEffSweep, "eff_ssakssl.mp3"},    {kEffCheer, "eff_cheer.mp3"},       {kEffNewOpponent, "eff_match.mp3"},
  };
  for (const auto& n : named) EXPECT_STREQ(GetSoundFile(n.id), n.file) << "id " << n.id;
  std::set<std::string> files;
  for (int id = 0; id < kSoundCount; ++id) {
    const std::string file = GetSoundFile(id);
    EXPECT_TRUE(file.starts_with("eff_") && file.ends_with(".mp3")) << "id " << id << ": " << file;
    EXPECT_TRUE(files.insert(file).second) << "id " << id << " repeats " << file;
  }
  for (int id : {-1, 30, 1000}) EXPECT_EQ(GetSoundFile(id), nullptr) << "id " << id;
}

// The joined path keeps at most 255 bytes and ends on a whole UTF-8 character. After the 13 bytes
// of "pzImage/game/" there is room for 80 syllables of 3 bytes, 253 in all, as one more would
// reach 256. After "abc", 126 letters of 2 bytes fit exactly: 3 + 252 = 255.
TEST(JoinAssetPath, CutsAt255BytesBetweenCharacters) {
  const std::string ga = "\xEA\xB0\x80";        // a 3-byte syllable
  const std::string e_acute = "\xC3\xA9";       // a 2-byte letter
  const std::string smile = "\xF0\x9F\x98\x80";  // a 4-byte character
  const struct {
    std::string folder, file;
    std::size_t want;  // bytes kept
  } cases[] = {
      {"sounds/", "eff_button.mp3", 21},
      {"", std::string(255, 'a'), 255},
      {"ab", std::string(254, 'x'), 255},
      {"pzImage/game/", repeat(ga, 90), 253},
      {"sounds/", repeat(ga, 90), 253},
      {"ab", repeat(ga, 90), 254},
      {"abc", repeat(e_acute, 130), 255},
      {"a", repeat(smile, 64), 253},
      {std::string(252, 'a'), ga, 255},        // a whole character ending at byte 255 stays
      {std::string(253, 'a'), ga, 253},        // one that would end at byte 256 goes entirely
      {std::string(300, 'f'), "file.png", 255},  // the folder alone is already too long
  };
  for (const auto& c : cases) {
    const std::string joined = c.folder + c.file;
    const std::string got = JoinAssetPath(c.folder, c.file);
    EXPECT_EQ(got.size(), c.want) << c.folder.size() << " + " << c.file.size();
    EXPECT_EQ(got, joined.substr(0, got.size()));
    // The cut falls before the first byte of a character.
    if (got.size() < joined.size()) {
      // In UTF-8 the bytes that continue a character have the top bits 10, so masking them with
      // 0xC0 gives 0x80. If the first dropped byte looked like that, the cut would have split a
      // character.
      const auto next = static_cast<unsigned char>(joined[got.size()]);
      EXPECT_NE(next & 0xC0, 0x80) << c.folder.size() << " + " << c.file.size();
    }
  }
}

TEST_F(ShellTest, EffectByIdPlaysItsFileOnceOrLooped) {
  for (int id = 0; id < kSoundCount; ++id) {
    audio->played.clear();
    EXPECT_GE(AppManagerUi::PlayEff(id), 0) << "id " << id;
    ASSERT_EQ(audio->played.size(), 1u) << "id " << id;
    EXPECT_EQ(audio->played[0], full(std::string(kSoundFolder) + kSoundFiles[id].file)) << "id " << id;
  }
  audio->played.clear();
  AppManagerUi::PlayEff(kEffCheer, true);
  ASSERT_EQ(audio->played.size(), 1u);
  EXPECT_EQ(audio->played[0], full("sounds/eff_cheer.mp3") + " loop");
}

TEST_F(ShellTest, EffectsFollowTheSoundOption) {
  AppManager::GetInstance()->data.sound_on = 0;
  EXPECT_EQ(AppManagerUi::PlayEff(kEffButton), -1);
  // The third argument is the enabled flag and the fourth asks for looping. Looping must not get
  // round a flag that is off.
  EXPECT_EQ(RvSound::PlayEff(kSoundFolder, "eff_popup.mp3", false, false), -1);
  EXPECT_EQ(RvSound::PlayEff(kSoundFolder, "eff_popup.mp3", false, true), -1);
  AppManagerUi::PlayEffByData(scene.get(), "eff_go.mp3");
  EXPECT_TRUE(audio->played.empty());

  // The file-level call does not read the option: its flag decides.
  EXPECT_GE(RvSound::PlayEff(kSoundFolder, "eff_popup.mp3", true, false), 0);
  AppManager::GetInstance()->data.sound_on = 1;
  AppManagerUi::PlayEffByData(scene.get(), "eff_go.mp3");
  // Both the entries and their order count: the first came from the file-level call while the
  // option was off, the second after it was switched on.
  EXPECT_EQ(audio->played, (std::vector<std::string>{full("sounds/eff_popup.mp3"), full("sounds/eff_go.mp3")}));
  // A file the audio engine cannot find gives -1 and plays nothing.
  EXPECT_EQ(RvSound::PlayEff(kSoundFolder, "eff_missing.mp3", true, false), -1);
  // Ids without a file give -1 although the option is on.
  EXPECT_EQ(AppManagerUi::PlayEff(30), -1);
  EXPECT_EQ(AppManagerUi::PlayEff(-1), -1);
  EXPECT_EQ(audio->played.size(), 2u);
}

// The option counts at the moment the sound is due, not when it is requested. At speed 3 a delay
// of 0.6 s ends after 0.2 s, so switching off at 0.3 s comes too late to silence it. At speed 2 it
// ends after 0.3 s, and switching off at 0.2 s does.
TEST_F(ShellTest, DelayedEffectReadsTheOptionWhenItIsDue) {
  const struct {
    const char* what;
    float delay;
    bool use_speed;
    float speed;
    int on_at_start;
    double switch_at;  // seconds after the start (< 0: never)
    double due;        // seconds until the sound is due
    bool played;
  } cases[] = {
      {"on throughout", 0.5f, false, 1.f, 1, -1, 0.5, true},
      {"switched off during the wait", 0.5f, false, 1.f, 1, 0.25, 0.5, false},
      {"switched on during the wait", 0.5f, false, 1.f, 0, 0.25, 0.5, true},
      {"off throughout", 0.5f, false, 1.f, 0, -1, 0.5, false},
      {"speed 3: due before the switch", 0.6f, true, 3.f, 1, 0.3, 0.2, true},
      {"speed 2: switched off before due", 0.6f, true, 2.f, 1, 0.2, 0.3, false},
  };
  for (const auto& c : cases) {
    audio->played.clear();
    AppManager::GetInstance()->data.sound_on = static_cast<uint8_t>(c.on_at_start);
    plat::Sprite* carrier = CDraw::GetInstance()->makeDefaultSprite(scene.get(), 0, 0, true, -1, -1);
    AppManagerUi::PlayEffAfterDelay(c.delay, kEffPopup, carrier, c.use_speed, c.speed);
    // t is the time passed since the request. The steps below are worked out from it, so the case
    // always ends 0.1 s after the sound is due, wherever the switch falls.
    double t = 0;
    if (c.switch_at >= 0) {
      harness->step(c.switch_at);
      t = c.switch_at;
      AppManager::GetInstance()->data.sound_on = static_cast<uint8_t>(!c.on_at_start);
    }
    // This check is skipped when the switch comes after the due time. In the speed 3 case t is
    // already 0.3, past 0.15, and the sound has rightly been played.
    if (c.due - 0.05 > t) {
      harness->step(c.due - 0.05 - t);
      EXPECT_TRUE(audio->played.empty()) << c.what << ": played early";
      t = c.due - 0.05;
    }
    harness->step(c.due + 0.1 - t);
    if (c.played) {
      // Played once, never looped.
      EXPECT_EQ(audio->played, std::vector<std::string>{full("sounds/eff_popup.mp3")}) << c.what;
    } else {
      EXPECT_TRUE(audio->played.empty()) << c.what;
    }
    // One more second would reveal a second play.
    harness->step(1.0);
    EXPECT_LE(audio->played.size(), 1u) << c.what;
    carrier->remove_from_parent();
  }
}

TEST_F(ShellTest, DelayedEffectByFileNameAndOnNoNode) {
  AppManagerUi::makeEffAfterDelay(0.2f, "eff_match.mp3", scene.get(), false, 1.f);
  // With no node to run on, the call is dropped. The delay of 0 means it would otherwise be heard
  // within the first 0.1 s step.
  AppManagerUi::PlayEffAfterDelay(0.f, kEffButton, nullptr, false, 1.f);
  AppManagerUi::makeEffAfterDelay(0.f, "eff_go.mp3", nullptr, true, 2.f);
  harness->step(0.1);
  EXPECT_TRUE(audio->played.empty());
  harness->step(0.2);
  EXPECT_EQ(audio->played, std::vector<std::string>{full("sounds/eff_match.mp3")});
}

TEST_F(ShellTest, OverlongSoundPathPlaysTheCutPath) {
  // "sounds/" (7 bytes) and 90 three-byte syllables: the path is cut after
  // 82 syllables (253 bytes), and the cut path is the file that plays.
  const std::string ga = "\xEA\xB0\x80";
  // Only the shortened name exists as an asset, so a path passed on uncut would not be found and
  // would give -1.
  add_asset("sounds/" + repeat(ga, 82));
  EXPECT_GE(RvSound::PlayEff(kSoundFolder, repeat(ga, 90), true, false), 0);
  ASSERT_EQ(audio->played.size(), 1u);
  EXPECT_EQ(audio->played[0], full("sounds/" + repeat(ga, 82)));
  // The same cut for pictures: "pzImage/game/" (13 bytes) leaves 80 syllables.
  add_asset("pzImage/game/" + repeat(ga, 80));
  plat::TexturePtr tex = CDraw::GetInstance()->GetTexture(kFolderGame, repeat(ga, 90));
  EXPECT_EQ(texture_name(tex), full("pzImage/game/" + repeat(ga, 80)));
}

class Vibration : public ShellTest {
 protected:
  bridge::RecordingHost host;
  // The host has to be declared before this member. Members are built in order and destroyed in
  // reverse, so the transport is taken out while the host it refers to still exists.
  bridge::ScopedTransport installed{host};
};

TEST_F(Vibration, AskedOfTheHostOnlyWhenEnabled) {
  const struct {
    int ms;
    bool enabled;
  } cases[] = {{10, false}, {10, true}, {250, true}, {0, false}};
  for (const auto& c : cases) {
    host.clear();
    RvSound::Vibrate(c.ms, c.enabled);
    if (!c.enabled) {
      // Nothing at all may reach the host when the flag is off, not just no vibration.
      EXPECT_EQ(host.calls().size(), 0u) << c.ms;
      continue;
    }
    ASSERT_EQ(host.count("Vibrate"), 1) << c.ms;
    const auto* call = host.last("Vibrate");
    // In JNI notation this is a method taking one int and returning nothing.
    EXPECT_EQ(call->signature, "(I)V");
    EXPECT_EQ(call->args, std::vector<bridge::HostValue>{bridge::HostValue::of_int(c.ms)});
  }
}

// Unlike RvSound::Vibrate, which is told by its flag, the button call reads the option itself. The
// length it asks for is 10 ms.
TEST_F(Vibration, ButtonVibrationFollowsTheOption) {
  AppManager::GetInstance()->data.vibration_on = 0;
  AppManagerUi::VibrateButton();
  EXPECT_EQ(host.calls().size(), 0u);
  AppManager::GetInstance()->data.vibration_on = 1;
  AppManagerUi::VibrateButton();
  ASSERT_EQ(host.count("Vibrate"), 1);
  EXPECT_EQ(host.last("Vibrate")->args, std::vector<bridge::HostValue>{bridge::HostValue::of_int(10)});
}

}  // namespace
