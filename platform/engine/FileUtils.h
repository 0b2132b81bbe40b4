#pragma once
// Where the game's files are: the asset root that every picture, sound and
// font path is relative to, and the writable directory of the save files
// (the operating-system file store's directory).
#include <string>

namespace plat {

class FileUtils {
 public:
  static void set_asset_root(const std::string& dir);
  static const std::string& asset_root();
  // The asset root joined with `relative` ("" root: `relative` itself);
  // an absolute `relative` is returned unchanged.
  static std::string full_path(const std::string& relative);
  // True when `relative` names an existing regular file under the asset root.
  static bool asset_exists(const std::string& relative);

  static void set_writable_dir(const std::string& dir);
  static const std::string& writable_dir();
};

}  // namespace plat
