// Preloaded into the game by the kill soak (LD_PRELOAD) to kill it in the
// middle of one chosen file write: AMBRELL_KILL_IN_WRITE="N NAME" lets half of
// the N-th write to the file NAME through and then kills the process with
// SIGKILL, as a power cut or a crash would stop it. A NAME ending in '*'
// matches every file name starting with what comes before it (the temporary
// files of an atomic replace). Without the variable every write goes through
// unchanged.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using WriteCall = ssize_t (*)(int, const void*, size_t);

struct Plan {
  long nth = 0;  // 0: no kill
  std::string name;
  bool prefix = false;
};

Plan read_plan() {
  Plan plan;
  const char* text = std::getenv("AMBRELL_KILL_IN_WRITE");
  if (text == nullptr) return plan;
  char* rest = nullptr;
  plan.nth = std::strtol(text, &rest, 10);
  while (*rest == ' ') ++rest;
  plan.name = rest;
  plan.prefix = !plan.name.empty() && plan.name.back() == '*';
  if (plan.prefix) plan.name.pop_back();
  return plan;
}

// The base name of the file open at `fd`.
std::string file_name(int fd) {
  char link[64];
  char target[PATH_MAX];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(link, target, sizeof target - 1);
  if (n <= 0) return "";
  const std::string path(target, static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool matches(const Plan& plan, const std::string& name) {
  return plan.prefix ? name.compare(0, plan.name.size(), plan.name) == 0 : name == plan.name;
}

}  // namespace

// Exported over the build's hidden default, so that it stands in for the system's.
extern "C" __attribute__((visibility("default"))) ssize_t write(int fd, const void* data, size_t size) {
  static const WriteCall real = reinterpret_cast<WriteCall>(dlsym(RTLD_NEXT, "write"));
  static const Plan plan = read_plan();
  static std::atomic<long> seen{0};
  if (plan.nth > 0 && fd > 2 && matches(plan, file_name(fd)) && ++seen == plan.nth) {
    real(fd, data, size / 2);
    ::raise(SIGKILL);
  }
  return real(fd, data, size);
}
