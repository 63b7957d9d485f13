#pragma once
// Helpers for lists. Shuffling draws from the runtime's one seedable Random,
// so a seeded run shuffles the same way every time.
#include <utility>
#include <vector>

#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"

namespace qv {

class Extension_Collection {
 public:
  // Fisher–Yates: for n from the count down to 2, swap item n - 1 with a uniform pick in 0 .. n - 1.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    Shuffle(list, Runtime::get().random());
  }
  template <class T>
  static void Shuffle(std::vector<T>& list, Random& random) {
    for (int n = int(list.size()); n > 1; --n) {
      int k = random.range(0, n);
      using std::swap;
      swap(list[size_t(k)], list[size_t(n - 1)]);
    }
  }
};

}  // namespace qv
