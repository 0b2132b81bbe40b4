/*
 * Joins relative asset paths to one process-wide root string and hands the writable directory
 * through to the operating-system file store.
 */
#include "platform/engine/FileUtils.h"

#include <filesystem>
#include <system_error>

#include "platform/os/Files.h"

namespace plat {

namespace {
// Built on first use, so the order of static initialisation does not matter.
std::string& root() {
  static std::string r;
  return r;
}
}  // namespace

void FileUtils::set_asset_root(const std::string& dir) { root() = dir; }
const std::string& FileUtils::asset_root() { return root(); }

std::string FileUtils::full_path(const std::string& relative) {
  if (root().empty() || (!relative.empty() && relative.front() == '/')) return relative;
  std::string p = root();
  if (p.back() != '/') p.push_back('/');
  p += relative;
  return p;
}

bool FileUtils::asset_exists(const std::string& relative) {
  if (relative.empty()) return false;
  // With an error code, a failed lookup yields false instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(full_path(relative), ec);
}

void FileUtils::set_writable_dir(const std::string& dir) { os::set_writable_dir(dir); }
const std::string& FileUtils::writable_dir() { return os::writable_dir(); }

}  // namespace plat
