#pragma once
// Counts heap allocations made through the global operator new, so a
// benchmark can report allocations per frame.
#include <cstdint>

namespace qv::bench {
uint64_t allocationCount();

// While recording, the call stack of each allocation is kept (up to a fixed
// number, in memory reserved up front, so recording allocates nothing itself);
// printRecordedStacks writes them to stderr, symbolised, and forgets them.
// For finding what a window that should not allocate allocates.
void recordStacks(bool on);
uint64_t recordedStacks();
// Forgets the stacks recorded after the first `count`, so a window that turned
// out not to count (a frame that ended a game) leaves none behind.
void forgetRecordedStacksAfter(uint64_t count);
void printRecordedStacks();
}  // namespace qv::bench
