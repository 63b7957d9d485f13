#pragma once
// The runtime's loaded scenes in load order with the persistent one last, read
// in place: walking it allocates nothing, so per-frame searches stay free of
// the heap. It reads the runtime's list live; a loop that loads or unloads
// scenes as it goes collects what it needs first (as Refs) and acts after.
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace qv {

class Scene;

class SceneList {
 public:
  using Loaded = std::vector<std::unique_ptr<Scene>>;

  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Scene*;
    using difference_type = std::ptrdiff_t;
    using pointer = Scene* const*;
    using reference = Scene*;

    iterator() = default;
    iterator(const Loaded* loaded, Scene* persistent, size_t at) : loaded_(loaded), persistent_(persistent), at_(at) {}
    Scene* operator*() const { return at_ < loaded_->size() ? (*loaded_)[at_].get() : persistent_; }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    iterator operator++(int) {
      iterator was = *this;
      ++at_;
      return was;
    }
    bool operator==(const iterator& o) const { return at_ == o.at_; }

   private:
    const Loaded* loaded_ = nullptr;
    Scene* persistent_ = nullptr;
    size_t at_ = 0;
  };

  SceneList(const Loaded& loaded, Scene* persistent) : loaded_(&loaded), persistent_(persistent) {}

  size_t size() const { return loaded_->size() + 1; }
  // Past the loaded scenes (also after one was unloaded mid-walk) is the persistent one.
  Scene* operator[](size_t i) const { return *iterator(loaded_, persistent_, i); }
  iterator begin() const { return {loaded_, persistent_, 0}; }
  iterator end() const { return {loaded_, persistent_, size()}; }

 private:
  const Loaded* loaded_;
  Scene* persistent_;
};

}  // namespace qv
