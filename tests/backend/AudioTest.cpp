// Sound through SDL_mixer with no sound card: the dummy driver mixes in real
// time and the disk driver records what was mixed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend/MixerAudio.h"
#include "tests/backend/TestFiles.h"

namespace {

using namespace backend_test;
using plat::backend::MixerAudio;

class Audio : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = scratch_dir("audio");
    ASSERT_FALSE(dir_.empty());
    short_tone_ = write_tone_wav(dir_, 0.15);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Waits (bounded) until the sound is no longer on its channel.
  static bool finishes(const MixerAudio& audio, int id, uint64_t within_ms) {
    const uint64_t end = SDL_GetTicks64() + within_ms;
    while (SDL_GetTicks64() < end) {
      if (!audio.playing(id)) return true;
      SDL_Delay(10);
    }
    return false;
  }

  // Waits (bounded) until the file holds at least `bytes`.
  static bool grows_to(const std::string& path, std::uintmax_t bytes, uint64_t within_ms) {
    const uint64_t end = SDL_GetTicks64() + within_ms;
    while (SDL_GetTicks64() < end) {
      std::error_code ec;
      const std::uintmax_t size = std::filesystem::file_size(path, ec);
      if (!ec && size >= bytes) return true;
      SDL_Delay(10);
    }
    return false;
  }

  std::filesystem::path dir_;
  std::string short_tone_;
};

// Sets an environment variable for a scope, then puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      had_ = true;
      old_ = old;
    }
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_) {
      setenv(name_.c_str(), old_.c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_, old_;
  bool had_ = false;
};

TEST_F(Audio, PlaysOnceOrLoopedAndStops) {
  MixerAudio audio("dummy");
  ASSERT_TRUE(audio.is_open());
  const int once = audio.play(short_tone_, false);
  const int looped = audio.play(short_tone_, true);
  ASSERT_GT(once, 0);
  ASSERT_GT(looped, 0);
  EXPECT_NE(once, looped);
  EXPECT_TRUE(audio.playing(once));
  EXPECT_TRUE(finishes(audio, once, 3000));
  SDL_Delay(200);  // longer than the sound: only a loop is still going
  EXPECT_TRUE(audio.playing(looped));
  audio.stop(looped);
  EXPECT_FALSE(audio.playing(looped));

  audio.play(short_tone_, true);
  audio.play(short_tone_, true);
  audio.pause_all();
  audio.resume_all();
  audio.stop_all();
  const int after = audio.play(short_tone_, true);
  EXPECT_TRUE(audio.playing(after));
  audio.shutdown();
  EXPECT_FALSE(audio.playing(after));
  EXPECT_EQ(audio.play(short_tone_, false), -1);
  audio.shutdown();  // twice is harmless
}

TEST_F(Audio, AnOldPlayIdNeverStopsANewerSound) {
  MixerAudio audio("dummy");
  ASSERT_TRUE(audio.is_open());
  const int first = audio.play(short_tone_, true);
  audio.stop(first);
  const int second = audio.play(short_tone_, true);  // likely the same channel
  ASSERT_GT(second, 0);
  audio.stop(first);
  audio.stop(-1);
  audio.stop(12345);
  EXPECT_TRUE(audio.playing(second));
}

TEST_F(Audio, MissingOrBadFilesPlayNothing) {
  MixerAudio audio("dummy");
  ASSERT_TRUE(audio.is_open());
  std::ofstream(dir_ / "bad.mp3") << "no sound in here";
  for (const std::string& path : {(dir_ / "missing.wav").string(), (dir_ / "bad.mp3").string(), std::string()}) {
    EXPECT_EQ(audio.play(path, false), -1) << path;
    EXPECT_EQ(audio.play(path, true), -1) << path;  // the failure is remembered, still -1
  }
}

TEST_F(Audio, WhatIsPlayedReallyGetsMixed) {
  // 16-bit stereo at 44.1 kHz: a quarter second of recording, and the loud
  // samples of the whole 0.15 s tone on both channels.
  constexpr std::uintmax_t kQuarterSecond = 44100;
  constexpr int kToneSamples = 2 * 6615;
  const std::string recording = (dir_ / "mixed.raw").string();
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", recording.c_str());
    MixerAudio audio("dummy");  // the environment's driver wins
    ASSERT_TRUE(audio.is_open());
    const int id = audio.play(short_tone_, false);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(finishes(audio, id, 3000));
    // The disk driver writes a buffer about every 23 ms of wall time, later
    // on a loaded machine: wait for the length checked below instead of for
    // a fixed time. The file lags behind by at most one stdio buffer.
    EXPECT_TRUE(grows_to(recording, kQuarterSecond + BUFSIZ, 10000));
  }
  std::ifstream in(recording, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), kQuarterSecond);
  int loud = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    int16_t sample;
    std::memcpy(&sample, &bytes[i], 2);
    if (std::abs(sample) > 4000) ++loud;
  }
  EXPECT_EQ(loud, kToneSamples);  // all of the tone, once, and nothing else
}

TEST_F(Audio, NoDeviceMeansSilenceNotFailure) {
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    MixerAudio audio("dummy");
    EXPECT_FALSE(audio.is_open());
    EXPECT_EQ(audio.play(short_tone_, false), -1);
    audio.pause_all();
    audio.resume_all();
    audio.stop_all();
  }
}

}  // namespace
