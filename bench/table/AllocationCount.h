#pragma once
// Counts the calls of malloc (and so of operator new, which goes through it)
// made by the whole process, SDL included, for the "no heap allocation per
// frame" figures.
#include <cstdint>

namespace bench {

uint64_t allocation_count();

}  // namespace bench
