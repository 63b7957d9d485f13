#include "platform/runtime/HeapSettings.h"

#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace qv {

// glibc keeps small freed blocks in "fast bins" and merges them with their neighbours later, in one
// pass over all of them. After a scene of a hundred thousand objects is read, that pass walks
// millions of blocks that have long left the caches and takes a tenth of the load. Without fast
// bins a block is merged as it is freed, while its neighbours (freed just before) are still in
// cache; the per-thread cache of recently freed blocks still serves small allocations as fast.
void settleHeap() {
#if defined(__GLIBC__)
  static const bool once = [] { return mallopt(M_MXFAST, 0) == 1; }();
  (void)once;
#endif
}

}  // namespace qv
