#pragma once
// A fresh folder of its own under /tmp as the writable folder of the file
// helpers, on the disk file store; at the end the writable folder is unset
// and the folder removed with all it holds (write bits given back first, for
// tests that take them away).
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace profiletest {

class ScratchFolder {
 public:
  // `tag` names the folder (/tmp/ambrell-TAG-XXXXXX); ok() says whether it
  // was made.
  explicit ScratchFolder(const std::string& tag);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  std::string at(const std::string& name) const { return path_ + "/" + name; }
  // The names in the folder.
  std::set<std::string> entries() const;
  // The bytes of a file in it (none if it cannot be read).
  std::vector<uint8_t> content(const std::string& name) const;

 private:
  std::string path_;
};

}  // namespace profiletest
