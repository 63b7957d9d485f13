#pragma once
// The enabled render components of one runtime, kept as they are enabled and
// disabled, so a frame reaches them without walking the scene. Cameras,
// lights and virtual cameras keep their enabling order (the first one wins
// ties); drawables and particle effects are unordered, removed in O(1).
#include <algorithm>
#include <vector>

namespace qv {

class Camera;
class Light;
class VirtualCamera;
class Drawable;
class ParticleEffect;
class Runtime;

template <class T>
class EnableOrder {
 public:
  void add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
  }
  void remove(T* item) { items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end()); }
  const std::vector<T*>& items() const { return items_; }
  void clear() { items_.clear(); }

 private:
  std::vector<T*> items_;
};

// Each item remembers its index, so removal swaps the last item into its place.
template <class T>
class SlotList {
 public:
  void add(T* item, int& slot) {
    if (slot >= 0) return;
    slot = int(items_.size());
    items_.push_back({item, &slot});
  }
  void remove(int& slot) {
    if (slot < 0 || size_t(slot) >= items_.size()) return;
    items_[size_t(slot)] = items_.back();
    *items_[size_t(slot)].slot = slot;
    items_.pop_back();
    slot = -1;
  }
  size_t size() const { return items_.size(); }
  T* operator[](size_t i) const { return items_[i].item; }
  void clear() {
    for (auto& e : items_) *e.slot = -1;
    items_.clear();
  }

 private:
  struct Entry {
    T* item;
    int* slot;
  };
  std::vector<Entry> items_;
};

// Reached as `runtime.system<RenderRegistry>()`: made on first use, it goes with the runtime,
// after its scenes, so every component has left it by then.
struct RenderRegistry {
  explicit RenderRegistry(Runtime&) {}
  RenderRegistry(const RenderRegistry&) = delete;
  RenderRegistry& operator=(const RenderRegistry&) = delete;

  EnableOrder<Camera> cameras;
  EnableOrder<Light> lights;
  EnableOrder<VirtualCamera> virtualCameras;
  SlotList<Drawable> drawables;
  SlotList<ParticleEffect> particles;
};

}  // namespace qv
