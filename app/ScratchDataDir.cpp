/*
 * Makes the folder in the constructor and removes it in the destructor; a failed step leaves path_
 * empty, and then nothing is removed.
 */
#include "app/ScratchDataDir.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>
#include <vector>

ScratchDataDir::ScratchDataDir(const std::string& prefix) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) return;
  const std::string pattern = (base / (prefix + "-XXXXXX")).string();
  // mkdtemp writes the chosen name over the pattern, so it needs a writable, terminated copy.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) != nullptr) path_ = name.data();
}

ScratchDataDir::~ScratchDataDir() {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}
