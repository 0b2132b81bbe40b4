// The disk file store and the file helpers on it: atomic replacement, a kill
// at any moment leaves the old or the new content, and the helpers' guards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <vector>

#include "platform/os/Files.h"
#include "services/RvUtil.h"
#include "tests/profile/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture object for each test, so the folder member is made before SetUp
// and removed with the object; no test sees files left by another.
class DiskFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so nothing is written when the
    // folder could not be made.
    ASSERT_TRUE(folder.ok());
    dir = folder.path();
  }
  std::set<std::string> Entries() const { return folder.entries(); }
  std::vector<uint8_t> Content(const std::string& name) const { return folder.content(name); }

  profiletest::ScratchFolder folder{"disk"};
  std::string dir;
};

TEST_F(DiskFiles, WriteAtomicReplacesTheFileAndLeavesNoTemporary) {
  os::FileStore& store = os::files();
  EXPECT_EQ(store.size("rec"), -1);
  // The second record is shorter on purpose: writing 50 bytes over the old 300 without replacing
  // the file would leave 250 bytes of 0x11 behind, and the size check would fail.
  const std::vector<uint8_t> a(300, 0x11), b(50, 0x22);
  ASSERT_TRUE(store.write_atomic("rec", a).ok());
  ASSERT_TRUE(store.write_atomic("rec", b).ok());
  EXPECT_EQ(store.size("rec"), 50);
  EXPECT_EQ(Content("rec"), b);
  EXPECT_EQ(Entries(), std::set<std::string>{"rec"});

  std::vector<uint8_t> out(80, 0);
  size_t got = 0;
  EXPECT_TRUE(store.read("rec", out, got).ok());
  EXPECT_EQ(got, 50u);  // a short file reads what it has
  EXPECT_TRUE(std::equal(b.begin(), b.end(), out.begin()));
  const os::FileStatus missing = store.read("none", out, got);
  EXPECT_EQ(missing.step, os::FileStep::Open);
  EXPECT_EQ(missing.error, ENOENT);

  ASSERT_TRUE(store.rename("rec", "rec.bad").ok());
  EXPECT_EQ(Entries(), std::set<std::string>{"rec.bad"});
  EXPECT_EQ(store.rename("rec", "other").error, ENOENT);
}

// An append grows the same file (same inode, no temporary) after exactly the
// bytes the caller knows; anything else at the name is refused untouched.
TEST_F(DiskFiles, AppendGrowsTheFileInPlaceOnlyAfterTheExpectedBytes) {
  os::FileStore& store = os::files();
  const std::vector<uint8_t> a(300, 0x11), b(40, 0x22);
  ASSERT_TRUE(store.write_atomic("rec", a).ok());
  // The inode tells growing in place from replacing: a temporary file renamed over "rec" would
  // bring its own inode number.
  struct stat before {};
  ASSERT_EQ(::stat((dir + "/rec").c_str(), &before), 0);
  ASSERT_TRUE(store.append("rec", b, 300).ok());
  struct stat after {};
  ASSERT_EQ(::stat((dir + "/rec").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "no rename";
  std::vector<uint8_t> both = a;
  both.insert(both.end(), b.begin(), b.end());
  EXPECT_EQ(Content("rec"), both);

  fs::create_directory(dir + "/sub");
  fs::create_symlink(dir + "/rec", dir + "/link");
  // After the append the file holds 300 + 40 = 340 bytes, so 300 is too few and 400 too many. The
  // link is tried with the correct 340, which leaves the link itself as the reason for the
  // refusal.
  const struct {
    const char* name;
    int64_t expected_size;
    int error;
  } refused[] = {
      {"rec", 300, ESTALE},  // the file is longer than the caller knows
      {"rec", 400, ESTALE},  // or shorter
      {"none", 0, ENOENT},   // a new file is a replace, never an append
      {"link", 340, ELOOP},  // never through a link
      {"sub", 0, EISDIR},
  };
  for (const auto& r : refused) {
    const os::FileStatus status = store.append(r.name, b, r.expected_size);
    EXPECT_EQ(status.step, os::FileStep::Open) << r.name << " " << r.expected_size;
    EXPECT_EQ(status.error, r.error) << r.name << " " << r.expected_size;
  }
  EXPECT_EQ(Content("rec"), both);
  EXPECT_EQ(Entries(), (std::set<std::string>{"link", "rec", "sub"}));
}

TEST_F(DiskFiles, WriteIntoAMissingDirectoryFailsCleanly) {
  // The folder named here is never created, so the open of a new file must fail; the last check
  // shows that neither call made the directory or left a file beside it.
  os::set_writable_dir(dir + "/missing");
  const os::FileStatus status = os::files().write_atomic("rec", std::vector<uint8_t>(4, 1));
  EXPECT_EQ(status.step, os::FileStep::Open);
  EXPECT_EQ(status.error, ENOENT);
  EXPECT_FALSE(RvUtil::SaveFile("rec", std::vector<uint8_t>(4, 1).data(), 4));
  EXPECT_TRUE(Entries().empty());
}

TEST_F(DiskFiles, KillDuringSavesLeavesTheOldOrTheNewRecord) {
  constexpr size_t kSize = 2740;
  const std::vector<uint8_t> first(kSize, 0x11);
  // A whole record has to exist before the first kill, or a child killed before its first save
  // ends would leave nothing to read.
  ASSERT_TRUE(RvUtil::SaveFile("rec", first.data(), kSize));
  std::mt19937 gen(12345);
  for (int round = 0; round < 20; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never leaves this loop, so it cannot run the rest of the test or remove the shared
    // folder. It starts with the 0x22 record and then alternates, so saves keep changing the
    // content.
    if (child == 0) {
      std::vector<uint8_t> a(kSize, 0x11), b(kSize, 0x22);
      for (uint64_t i = 0;; ++i) RvUtil::SaveFile("rec", (i % 2 ? a : b).data(), kSize);
    }
    // The wait is between 1000 and 20999 microseconds, which spreads the kills over different
    // moments of a save.
    usleep(1000 + gen() % 20000);
    kill(child, SIGKILL);
    int status = 0;
    // The child must be gone before the file is read, and before the next round starts another
    // writer on the same name.
    waitpid(child, &status, 0);

    const std::vector<uint8_t> now = Content("rec");
    ASSERT_EQ(now.size(), kSize) << "round " << round;
    // The first byte says which record should be there, and the count then demands it throughout:
    // 1000 bytes of 0x22 followed by 1740 of 0x11 would count 1000, not 2740.
    const uint8_t v = now[0];
    ASSERT_TRUE(v == 0x11 || v == 0x22);
    ASSERT_EQ(std::count(now.begin(), now.end(), v), static_cast<long>(kSize)) << "torn record";
  }
}

TEST_F(DiskFiles, LoadAndSaveFileGuards) {
  // Both outputs start with values that a failed load must replace; starting from null and 0 would
  // not show that LoadFile sets them.
  unsigned char* buffer = reinterpret_cast<unsigned char*>(1);
  size_t size = 77;
  RvUtil::LoadFile("absent", &buffer, &size);
  EXPECT_EQ(buffer, nullptr);
  EXPECT_EQ(size, 0u);
  RvUtil::LoadFile("absent", nullptr, &size);  // nothing done, no crash
  RvUtil::LoadFile("absent", &buffer, nullptr);

  const unsigned char data[3] = {1, 2, 3};
  ASSERT_TRUE(RvUtil::SaveFile("f", data, 3));
  // The refused saves come after a good one, so the content check also shows that a refusal does
  // not empty or shorten the existing file.
  EXPECT_FALSE(RvUtil::SaveFile("f", nullptr, 3));
  EXPECT_FALSE(RvUtil::SaveFile("f", data, 0));
  EXPECT_EQ(Content("f"), (std::vector<uint8_t>{1, 2, 3}));

  RvUtil::LoadFile("f", &buffer, &size);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + size), (std::vector<uint8_t>{1, 2, 3}));
  // The buffer comes from LoadFile but belongs to the caller, who releases it with the array form
  // of delete.
  delete[] buffer;
}

}  // namespace
