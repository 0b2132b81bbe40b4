// Damaged pictures, sounds and fonts on the real offscreen backend and sound
// mixer: each gives nothing (no texture, no sound, no label), nothing
// crashes, and nothing is written to standard error, although the decoders
// underneath complain about such files when left alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/testing/Harness.h"
#include "tests/platform/TestFiles.h"

namespace plat::fake {
namespace {

const std::string kSystemFont = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";

// Sends standard error to a file until stop(), which returns what was written.
class StderrCapture {
 public:
  explicit StderrCapture(std::string path) : path_(std::move(path)) {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
  }
  std::string stop() {
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    std::ifstream in(path_);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

 private:
  std::string path_;
  int saved_ = -1;
};

class BadFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("platcore_bad_files_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    const std::string good_png = png_file(8, 4, 0xFF0000);
    const std::string big_png = png_file(64, 64, 0x00FF00);
    std::string mp3_junk = std::string("\xFF\xFB\x90\x00", 4);
    for (int i = 0; i < 3000; ++i) mp3_junk.push_back(static_cast<char>((i * 131 + 7) % 251));
    const std::string wav = wav_file(0.2);
    const struct {
      const char* name;
      std::string bytes;
    } files[] = {
        {"good.png", good_png},
        {"junk_data.png", png_with_junk_data(16, 16)},
        {"cut.png", big_png.substr(0, big_png.size() / 2)},
        {"header_only.png", big_png.substr(0, 33)},
        {"good.wav", wav},
        {"cut.wav", wav.substr(0, 30)},
        {"junk_frames.mp3", mp3_junk},
        {"tag_then_zeros.mp3", std::string("ID3\x04\x00\x00\x00\x00\x00\x10", 10) + std::string(500, '\0')},
        {"text.mp3", "this is not a sound"},
        {"empty.mp3", ""},
        {"junk.ttf", std::string("\x00\x01\x00\x00", 4) + mp3_junk},
    };
    for (const auto& f : files) ASSERT_TRUE(write_file((dir_ / f.name).string(), f.bytes)) << f.name;
  }
  void TearDown() override {
    FileUtils::set_asset_root("");
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path dir_;
};

TEST_F(BadFiles, GiveNothingAndPrintNothing) {
  StderrCapture capture((dir_ / "stderr.txt").string());
  {
    auto harness = testing::make_harness(BackendKind::Offscreen, dir_.string());
    auto scene = Scene::create();
    harness->run(scene);

    // The decoders are really there: whole files work.
    auto good = Sprite::create("good.png", Rect{0, 0, 8, 4});
    ASSERT_TRUE(good->texture());
    EXPECT_EQ(good->texture()->width(), 8);
    good->set_scale(10);
    good->set_position(300, 800);
    scene->add_child(good);
    EXPECT_GE(harness->director().audio().play_effect("good.wav"), 0);
    EXPECT_TRUE(Label::create("가나", kSystemFont, 20));

    for (const char* name : {"junk_data.png", "cut.png", "header_only.png", "missing.png"}) {
      auto s = Sprite::create(name, Rect{0, 0, 16, 16});
      EXPECT_EQ(s->texture(), nullptr) << name;
      s->set_position(100, 100);
      scene->add_child(s);
    }
    for (const char* name : {"cut.wav", "junk_frames.mp3", "tag_then_zeros.mp3", "text.mp3", "empty.mp3", "missing.mp3"}) {
      harness->director().audio().play_effect(name);
      harness->director().audio().play_effect(name, true);
    }
    EXPECT_EQ(harness->director().audio().play_effect("text.mp3"), -1);
    for (const char* font : {"junk.ttf", "missing.ttf"}) EXPECT_EQ(Label::create("가나", font, 20), nullptr) << font;
    harness->step(0.5);
    // Only the whole picture was drawn: where the damaged ones lie the
    // screen stayed black.
    Color c;
    ASSERT_TRUE(harness->pixel(340, 820, c));
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 0);
    ASSERT_TRUE(harness->pixel(108, 108, c));
    EXPECT_EQ(c.r, 0);
    EXPECT_EQ(c.g, 0);
  }
  // A backend without pixels has none to give.
  {
    auto null_harness = testing::make_harness(BackendKind::Null, dir_.string());
    null_harness->frames(1);
    Color c;
    EXPECT_FALSE(null_harness->pixel(340, 820, c));
  }
  std::fprintf(stderr, "end of run\n");
  EXPECT_EQ(capture.stop(), "end of run\n");
}

}  // namespace
}  // namespace plat::fake
