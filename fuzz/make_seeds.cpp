// Writes seed inputs for profile_fuzz: the save files of a first run, each as
// the main file followed by the secondary file. Usage: profile_fuzz_seeds DIR
// (the snapshots of hands in progress come from ambrell-sim, see
// scripts/fuzz.sh).
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/os/Clock.h"
#include "platform/os/MemoryFileStore.h"
#include "profile/AppManager.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  os::MemoryFileStore store;
  os::set_files(&store);
  os::set_fixed_calendar_seconds(1767225600);
  AppManager* app = AppManager::GetInstance();
  app->Load();
  app->LoadByte();
  app->set_cross_save_csr(app->get_cross_save_csr() + 3);

  std::vector<uint8_t> seed = *store.get(kProfileMainFile);
  const std::vector<uint8_t>& second = *store.get(kProfileByteFile);
  seed.insert(seed.end(), second.begin(), second.end());
  std::ofstream out(std::string(argv[1]) + "/first-run", std::ios::binary);
  out.write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
  return out ? 0 : 1;
}
