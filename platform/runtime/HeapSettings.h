#pragma once
// How the process's allocator is set for the runtime's pattern of use: scenes make and free
// hundreds of thousands of small blocks at once, frames allocate nothing.

namespace qv {

// Applied once per process (later calls do nothing); the runtime calls it when it is made.
void settleHeap();

}  // namespace qv
