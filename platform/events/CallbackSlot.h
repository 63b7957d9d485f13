#pragma once
// A public list of delegates: `+=` appends, `-=` removes the first equal
// entry, assignment replaces the whole list, raising an empty slot does
// nothing. Raising walks a snapshot, so listeners may subscribe, unsubscribe
// or destroy objects while it runs.
//
// The snapshot is the list itself, shared: a raise holds a reference to it,
// and a change made while one is held copies the list first. So raising
// copies nothing, and a change outside a raise edits in place.
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/events/Delegate.h"

namespace qv {

template <class... Args>
class CallbackSlot {
 public:
  using Entry = Delegate<void(Args...)>;
  using List = std::vector<Entry>;

  CallbackSlot& operator+=(const Entry& d) {
    if (!d.empty()) writable().push_back(d);
    return *this;
  }
  CallbackSlot& operator-=(const Entry& d) {
    if (!entries_) return *this;
    auto it = std::find(entries_->begin(), entries_->end(), d);
    if (it == entries_->end()) return *this;
    const auto at = it - entries_->begin();  // before writable() may swap the list
    List& list = writable();
    list.erase(list.begin() + at);
    return *this;
  }
  CallbackSlot& operator=(const Entry& d) {
    clear();
    return *this += d;
  }
  CallbackSlot& operator=(std::nullptr_t) {
    clear();
    return *this;
  }

  void raise(Args... args) {
    if (!entries_ || entries_->empty()) return;
    std::shared_ptr<const List> snapshot = entries_;
    for (const Entry& e : *snapshot) e(args...);
  }
  void operator()(Args... args) { raise(args...); }

  bool contains(const Entry& d) const {
    return entries_ && std::find(entries_->begin(), entries_->end(), d) != entries_->end();
  }
  size_t size() const { return entries_ ? entries_->size() : 0; }
  bool empty() const { return size() == 0; }
  void clear() {
    if (entries_ && entries_.use_count() == 1) entries_->clear();
    else entries_.reset();
  }
  const List& entries() const {
    static const List none;
    return entries_ ? *entries_ : none;
  }

 private:
  // The list to change: copied first while a raise (or a copy of this slot) shares it.
  List& writable() {
    if (!entries_) entries_ = std::make_shared<List>();
    else if (entries_.use_count() > 1) entries_ = std::make_shared<List>(*entries_);
    return *entries_;
  }

  std::shared_ptr<List> entries_;
};

}  // namespace qv
