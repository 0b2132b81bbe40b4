/*
 * Makes a uniquely named folder, points the file helpers at it while the object lives, and lists
 * or reads its files straight from disk, without going through those helpers.
 */
#include "tests/profile/ScratchFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/os/Files.h"

namespace fs = std::filesystem;

namespace profiletest {

ScratchFolder::ScratchFolder(const std::string& tag) {
  std::string pattern = "/tmp/ambrell-" + tag + "-XXXXXX";
  // mkdtemp fills in the X's in place, so path_ is taken only after it succeeds; on failure path_
  // stays empty, which ok() reports.
  if (mkdtemp(pattern.data()) == nullptr) return;
  path_ = pattern;
  os::set_files(nullptr);
  os::set_writable_dir(path_);
}

ScratchFolder::~ScratchFolder() {
  os::set_writable_dir("");
  if (path_.empty()) return;
  std::error_code ec;
  fs::permissions(path_, fs::perms::owner_all, ec);
  fs::remove_all(path_, ec);
}

std::set<std::string> ScratchFolder::entries() const {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(path_, ec)) names.insert(e.path().filename().string());
  return names;
}

std::vector<uint8_t> ScratchFolder::content(const std::string& name) const {
  std::ifstream in(at(name), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace profiletest
