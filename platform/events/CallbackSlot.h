#pragma once
// A public list of delegates: `+=` appends, `-=` removes the first equal
// entry, assignment replaces the whole list, raising an empty slot does
// nothing. Raising walks a snapshot, so listeners may subscribe, unsubscribe
// or destroy objects while it runs.
#include <algorithm>
#include <vector>

#include "platform/events/Delegate.h"

namespace qv {

template <class... Args>
class CallbackSlot {
 public:
  using Entry = Delegate<void(Args...)>;

  CallbackSlot& operator+=(const Entry& d) {
    if (!d.empty()) entries_.push_back(d);
    return *this;
  }
  CallbackSlot& operator-=(const Entry& d) {
    auto it = std::find(entries_.begin(), entries_.end(), d);
    if (it != entries_.end()) entries_.erase(it);
    return *this;
  }
  CallbackSlot& operator=(const Entry& d) {
    entries_.clear();
    return *this += d;
  }
  CallbackSlot& operator=(std::nullptr_t) {
    entries_.clear();
    return *this;
  }

  void raise(Args... args) {
    if (entries_.empty()) return;
    // The snapshot buffer is reused unless a listener raises this slot again.
    std::vector<Entry> local;
    std::vector<Entry>& snap = depth_ == 0 ? snapshot_ : local;
    snap.assign(entries_.begin(), entries_.end());
    ++depth_;
    struct Exit {
      int& d;
      ~Exit() { --d; }
    } exit{depth_};
    for (const Entry& e : snap) e(args...);
    snap.clear();
  }
  void operator()(Args... args) { raise(args...); }

  bool contains(const Entry& d) const { return std::find(entries_.begin(), entries_.end(), d) != entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  std::vector<Entry> snapshot_;
  int depth_ = 0;
};

}  // namespace qv
