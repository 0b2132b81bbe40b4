#pragma once
// A fresh folder in the system's temporary directory ($TMPDIR, else /tmp),
// for a run that must not touch the player's own saves. It is removed, with
// everything in it, when this object goes; a process that is killed leaves
// it behind.
#include <string>

class ScratchDataDir {
 public:
  // Makes PREFIX-XXXXXX (six random letters and digits).
  explicit ScratchDataDir(const std::string& prefix);
  ~ScratchDataDir();
  ScratchDataDir(const ScratchDataDir&) = delete;
  ScratchDataDir& operator=(const ScratchDataDir&) = delete;

  // The folder; "" when none could be made.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
