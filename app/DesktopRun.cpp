#include "app/DesktopRun.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "flow/TableHistory.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"

namespace {

// One line when the asset folder cannot give the game its pictures, sounds
// and font; "" when it has something in it.
std::string asset_folder_problem(const std::string& dir) {
  std::error_code ec;
  if (!std::filesystem::exists(dir, ec)) return "the asset folder " + dir + " is missing";
  if (!std::filesystem::is_directory(dir, ec)) return "the asset folder " + dir + " is not a directory";
  if (std::filesystem::is_empty(dir, ec) || ec) return "the asset folder " + dir + " is empty";
  return "";
}

}  // namespace

bool UseDataDir(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir, ec)) {
    std::fprintf(stderr, "ambrell: cannot use the data directory %s\n", dir.c_str());
    return false;
  }
  plat::FileUtils::set_writable_dir(dir);
  return true;
}

void UseAssets(const std::string& dir) {
  plat::FileUtils::set_asset_root(dir);
  const std::string problem = asset_folder_problem(dir);
  if (!problem.empty())
    std::fprintf(stderr, "ambrell: %s; the game runs without pictures, sounds and text\n", problem.c_str());
}

bool UseFolders(const DesktopOptions& options) {
  if (!UseDataDir(options.data_dir)) return false;
  UseAssets(options.assets);
  return true;
}

int RunWindowGame(const DesktopOptions& options, DesktopGame::Host host) {
  if (!UseFolders(options)) return kExitFailed;
  // A player's own game: each hand's salt from the system's random source.
  table_recorder().set_derived_salt(false);
  DesktopGame game(options);
  game.start(nullptr, host);
  if (!game.launch()) return kExitRefused;
  plat::Director::instance().run_main_loop();
  return 0;
}
