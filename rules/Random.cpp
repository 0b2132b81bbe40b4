/*
 * Advances one process-wide state, so equal seeds repeat the same draws and callers share one
 * sequence.
 */
#include "rules/Random.h"

#include "platform/os/Clock.h"

namespace {
// The one generator state of the process.
int64_t g_state = 0;
}  // namespace

void Random::setSeed(int64_t x) { g_state = x & 0x7FFFFFFF; }

int32_t Random::next() {
  // A state of 0 does not get stuck: the addend makes the next draw 12345.
  const uint64_t s = static_cast<uint64_t>(g_state) * 1103515245ULL + 12345ULL;
  g_state = static_cast<int64_t>(s & 0x7FFFFFFFULL);
  return static_cast<int32_t>(g_state);
}

void Random::setSeedByTime(int64_t counter) { setSeed(os::calendar_seconds() + counter); }

int64_t Random::getState() { return g_state; }
