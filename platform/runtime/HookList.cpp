#include "platform/runtime/HookList.h"

#include "platform/runtime/Component.h"
#include "platform/runtime/Runtime.h"

namespace qv {

void HookList::add(Component& c) {
  int32_t& slot = c.slots_[index_];
  if (slot >= 0) return;
  size_t typeIndex = size_t(c.type_->index);
  if (typeIndex >= buckets_.size()) buckets_.resize(typeIndex + 1);
  auto& bucket = buckets_[typeIndex];
  slot = int32_t(bucket.size());
  bucket.push_back(&c);
}

void HookList::remove(Component& c) {
  int32_t& slot = c.slots_[index_];
  if (slot < 0) return;
  buckets_[size_t(c.type_->index)][size_t(slot)] = nullptr;
  slot = -1;
  holes_ = true;
  if (!walking_) compact();
}

size_t HookList::size() const {
  size_t n = 0;
  for (auto& b : buckets_)
    for (auto* c : b) n += c != nullptr;
  return n;
}

// Closes the holes left by removals, keeping the order of the rest.
void HookList::compact() {
  holes_ = false;
  for (auto& bucket : buckets_) {
    size_t out = 0;
    for (Component* c : bucket) {
      if (!c) continue;
      c->slots_[index_] = int32_t(out);
      bucket[out++] = c;
    }
    bucket.resize(out);
  }
}

}  // namespace qv
