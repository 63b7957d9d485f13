/*
 * Draws integer keys by chance in proportion to their weights by walking a flat list and
 * subtracting weights from a random ticket. The methods that edit the list adjust the running
 * total in the same step, because drawIndex takes the ticket's range from that total and relies on
 * the two agreeing. Lookups and draws take time linear in the number of entries.
 */
#include "platform/runtime/WeightedPicker.h"

#include <algorithm>

namespace qv {

std::vector<WeightedPicker::Entry>::iterator WeightedPicker::find(int key) {
  return std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.key == key; });
}

std::vector<WeightedPicker::Entry>::const_iterator WeightedPicker::find(int key) const {
  return std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.key == key; });
}

bool WeightedPicker::set(int key, int64_t weight) {
  if (weight < 0) return false;
  if (auto it = find(key); it != entries_.end()) {
    // Adds just the difference, so the old weight leaves the total: replacing 3 by 5 in a total of
    // 10 gives 12.
    total_ += weight - it->weight;
    it->weight = weight;
  } else {
    entries_.push_back({key, weight});
    total_ += weight;
  }
  return true;
}

bool WeightedPicker::remove(int key) {
  auto it = find(key);
  if (it == entries_.end()) return false;
  total_ -= it->weight;
  entries_.erase(it);
  return true;
}

bool WeightedPicker::contains(int key) const { return find(key) != entries_.end(); }

int64_t WeightedPicker::weight(int key) const {
  auto it = find(key);
  return it == entries_.end() ? 0 : it->weight;
}

std::optional<size_t> WeightedPicker::drawIndex(Random& random) const {
  if (total_ <= 0) return std::nullopt;
  // next() is 64 bits; the modulo bias over a total below 2^40 is negligible.
  int64_t ticket = static_cast<int64_t>(random.next() % static_cast<uint64_t>(total_));
  // With weights 2, 0, 3 and ticket 2, the first entry fails 2 < 2 and leaves 0, the zero weight
  // fails 0 < 0, and the third is drawn.
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (ticket < entries_[i].weight) return i;
    ticket -= entries_[i].weight;
  }
  return std::nullopt;  // unreachable while total_ is the sum of the weights
}

std::optional<int> WeightedPicker::draw(Random& random) const {
  auto i = drawIndex(random);
  if (!i) return std::nullopt;
  return entries_[*i].key;
}

std::optional<int> WeightedPicker::drawAndRemove(Random& random) {
  auto i = drawIndex(random);
  if (!i) return std::nullopt;
  // Copied out first, as the erase below invalidates the entry.
  const int key = entries_[*i].key;
  total_ -= entries_[*i].weight;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(*i));
  return key;
}

}  // namespace qv
