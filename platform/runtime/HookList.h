#pragma once
// The components that receive one per-frame or per-step hook, kept in one
// bucket per component type so a frame calls each type's objects together.
// Removal leaves a hole, so components may be enabled, disabled or destroyed
// while the list is being walked. Holes are closed after a walk, or outside
// one once they make up half a bucket: a removal costs O(1) amortised, so
// unloading many components stays linear, and the order of the rest is kept.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv {

class Component;

// The runtime's hook lists; each names its slot in a component's record.
enum class HookListId : uint8_t { Frame, LateFrame, PhysicsStep, AppPause, AppFocus };
inline constexpr int kHookListCount = 5;

class HookList {
 public:
  explicit HookList(HookListId id) : index_(int(id)) {}
  void add(Component& c);
  void remove(Component& c);

  template <class F>
  void forEach(F&& f) {
    ++walking_;
    for (size_t b = 0; b < buckets_.size(); ++b) {
      // Indexed each time: a hook may add a bucket or append to this one.
      size_t n = buckets_[b].items.size();
      for (size_t i = 0; i < n; ++i)
        if (Component* c = buckets_[b].items[i]) f(*c);
    }
    --walking_;
    if (!walking_ && holes_) compact();
  }

  size_t size() const { return count_; }
  void compact();

 private:
  struct Bucket {
    std::vector<Component*> items;
    size_t holes = 0;
  };
  void compact(Bucket& bucket);

  std::vector<Bucket> buckets_;
  size_t count_ = 0;
  int index_;
  int walking_ = 0;
  bool holes_ = false;
};

}  // namespace qv
