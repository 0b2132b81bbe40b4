/*
 * Gives each test its own temporary asset folder and a running engine with an empty scene. SetUp
 * creates the files before the harness that reads them, and TearDown undoes this in reverse.
 */
#pragma once
// Director on the recording backend, a manual clock and a small asset folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/testing/Harness.h"
#include "tests/platform/FakeBackend.h"

namespace plat::fake {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id plus test name keeps test processes running at the same time out of each other's
    // folders.
    root_ = std::filesystem::temp_directory_path() /
            ("platcore_assets_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root_ / "pz");
    std::filesystem::create_directories(root_ / "font");
    // One byte is enough, because FakeRender decides by path whether a picture decodes.
    for (const char* f : {"pz/card.png", "pz/broken.png", "font/font.ttf", "sounds.mp3"}) {
      std::ofstream(root_ / f) << "x";
    }
    auto r = std::make_unique<FakeRender>();
    auto a = std::make_unique<FakeAudio>();
    // Taken before the moves below empty the unique_ptrs; not to be used after TearDown resets the
    // harness.
    render = r.get();
    audio = a.get();
    harness = std::make_unique<testing::Harness>(std::move(r), std::move(a), root_.string());
    scene = Scene::create();
    harness->run(scene);
  }
  void TearDown() override {
    harness.reset();
    FileUtils::set_asset_root("");
    std::filesystem::remove_all(root_);
  }

  Director& director() { return Director::instance(); }
  // n frames of 1/60 s.
  void frames(int n) { harness->frames(n); }

  std::filesystem::path root_;
  FakeRender* render = nullptr;
  FakeAudio* audio = nullptr;
  std::unique_ptr<testing::Harness> harness;
  ScenePtr scene;
};

}  // namespace plat::fake
