#pragma once
// Slots of a table reused through a free list, so handles (slot plus
// generation) stay small and the table stops growing in steady state.
#include <cstdint>
#include <vector>

namespace qv {

// `slots` is any sequence with emplace_back (a deque keeps references stable).
template <class Table>
uint32_t takeSlot(Table& slots, std::vector<uint32_t>& free) {
  if (!free.empty()) {
    uint32_t slot = free.back();
    free.pop_back();
    return slot;
  }
  slots.emplace_back();
  return uint32_t(slots.size() - 1);
}

}  // namespace qv
