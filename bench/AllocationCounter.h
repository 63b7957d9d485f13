#pragma once
// Counts heap allocations made through the global operator new, so a
// benchmark can report allocations per frame.
#include <cstdint>

namespace qv::bench {
uint64_t allocationCount();
}
