#include "platform/runtime/HookList.h"

#include "platform/runtime/Assert.h"
#include "platform/runtime/ComponentBase.h"

namespace qv {

void HookList::add(Component& c) {
  int32_t& slot = c.state_->slots[index_];
  if (slot >= 0) {
    QV_INVARIANT(buckets_[size_t(c.type_->index)].items[size_t(slot)] == &c, "a listed component sits in its slot");
    return;
  }
  size_t typeIndex = size_t(c.type_->index);
  if (typeIndex >= buckets_.size()) buckets_.resize(typeIndex + 1);
  auto& items = buckets_[typeIndex].items;
  slot = int32_t(items.size());
  items.push_back(&c);
  ++count_;
}

void HookList::remove(Component& c) {
  int32_t& slot = c.state_->slots[index_];
  if (slot < 0) return;
  Bucket& bucket = buckets_[size_t(c.type_->index)];
  QV_INVARIANT(size_t(slot) < bucket.items.size() && bucket.items[size_t(slot)] == &c,
               "a listed component sits in its slot");
  bucket.items[size_t(slot)] = nullptr;
  slot = -1;
  --count_;
  holes_ = true;
  // Closing the holes only once they are half the bucket keeps a run of
  // removals (an unload) linear instead of rewriting the bucket each time.
  if (!walking_ && ++bucket.holes * 2 >= bucket.items.size()) compact(bucket);
  else if (walking_) ++bucket.holes;
}

// Closes the holes left by removals, keeping the order of the rest.
void HookList::compact() {
  holes_ = false;
  for (auto& bucket : buckets_)
    if (bucket.holes) compact(bucket);
}

void HookList::compact(Bucket& bucket) {
  size_t out = 0;
  for (Component* c : bucket.items) {
    if (!c) continue;
    c->state_->slots[index_] = int32_t(out);
    bucket.items[out++] = c;
  }
  bucket.items.resize(out);
  bucket.holes = 0;
}

}  // namespace qv
