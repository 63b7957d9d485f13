#pragma once
// The components that receive one per-frame or per-step hook, kept in one
// bucket per component type so a frame calls each type's objects together.
// Removal leaves a hole that is closed after the walk, so components may be
// enabled, disabled or destroyed while the list is being walked.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv {

class Component;

class HookList {
 public:
  // `index` names this list's slot in each component.
  explicit HookList(int index) : index_(index) {}
  void add(Component& c);
  void remove(Component& c);

  template <class F>
  void forEach(F&& f) {
    ++walking_;
    for (size_t b = 0; b < buckets_.size(); ++b) {
      size_t n = buckets_[b].size();
      for (size_t i = 0; i < n; ++i)
        if (Component* c = buckets_[b][i]) f(*c);
    }
    --walking_;
    if (!walking_ && holes_) compact();
  }

  size_t size() const;
  void compact();

 private:
  std::vector<std::vector<Component*>> buckets_;
  int index_;
  int walking_ = 0;
  bool holes_ = false;
};

}  // namespace qv
