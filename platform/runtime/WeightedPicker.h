#pragma once
// Integer keys with non-negative integer weights, drawn by chance in
// proportion to their weight, with replacement or with removal. A draw from
// a picker whose total weight is zero is refused (an empty optional): the
// caller decides what an exhausted picker means for it.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/runtime/Random.h"

namespace qv {

class WeightedPicker {
 public:
  struct Entry {
    int key = 0;
    int64_t weight = 0;
  };

  // Adds a key or, when it is already there, replaces its weight. A negative
  // weight is refused (returns false) and changes nothing.
  bool set(int key, int64_t weight);
  bool remove(int key);
  void clear() { entries_.clear(); total_ = 0; }

  bool contains(int key) const;
  int64_t weight(int key) const;  // 0 for a key not held
  int64_t totalWeight() const { return total_; }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // True when a draw would be refused: no key, or every weight zero.
  bool exhausted() const { return total_ == 0; }
  const std::vector<Entry>& entries() const { return entries_; }

  std::optional<int> draw(Random& random) const;
  // Draws a key and takes it out, so it cannot come again until set anew.
  std::optional<int> drawAndRemove(Random& random);

 private:
  std::optional<size_t> drawIndex(Random& random) const;
  std::vector<Entry>::iterator find(int key);
  std::vector<Entry>::const_iterator find(int key) const;

  std::vector<Entry> entries_;  // insertion order, so a seed gives the same draws
  int64_t total_ = 0;
};

}  // namespace qv
