#pragma once
// The engine on the recording backend with a small asset folder holding the
// pictures, sounds and font the shell helpers name, a running scene, and a
// fresh profile with the effect sound on and vibration off.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"
#include "profile/AppManager.h"
#include "shell/SoundTable.h"
#include "tests/platform/FakeBackend.h"

namespace shelltest {

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("shell_assets_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    for (const char* f : {"pzImage/game/game_card.png", "pzImage/game/bg_0.jpg", "pzImage/game/bg_1.jpg",
                          "pzImage/game/bg_2.jpg", "pzImage/effect/eff_sheet.png", "font/font.ttf",
                          "font/broken.ttf"}) {
      add_asset(f);
    }
    for (int id = 0; id < kSoundCount; ++id) add_asset(std::string(kSoundFolder) + GetSoundFile(id));

    auto r = std::make_unique<plat::fake::FakeRender>();
    auto a = std::make_unique<plat::fake::FakeAudio>();
    render = r.get();
    audio = a.get();
    harness = std::make_unique<plat::testing::Harness>(std::move(r), std::move(a), root_.string());
    scene = plat::Scene::create();
    harness->run(scene);

    AppManager::GetInstance()->Reset();
    AppManager::GetInstance()->data.sound_on = 1;
    AppManager::GetInstance()->data.vibration_on = 0;
  }
  void TearDown() override {
    harness.reset();
    AppManager::GetInstance()->Reset();
    plat::FileUtils::set_asset_root("");
    std::filesystem::remove_all(root_);
  }

  // An (empty) asset file at `path` relative to the asset root.
  void add_asset(const std::string& path) {
    const std::filesystem::path full = root_ / path;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full) << "x";
  }
  // The full path the backends are handed for an asset path.
  std::string full(const std::string& path) const { return plat::FileUtils::full_path(path); }
  // The name the recording backend gave a texture (its full path).
  static std::string texture_name(const plat::TexturePtr& t) {
    auto* fake = dynamic_cast<const plat::fake::FakeTexture*>(t.get());
    return fake ? fake->name() : std::string("<none>");
  }

  std::filesystem::path root_;
  plat::fake::FakeRender* render = nullptr;
  plat::fake::FakeAudio* audio = nullptr;
  std::unique_ptr<plat::testing::Harness> harness;
  plat::ScenePtr scene;
};

}  // namespace shelltest
