#pragma once
// The voices a backend is playing, by id. Every effect is a voice that comes and goes, so the
// entries live in a pool of their own: once the busiest moment has been played, starting and
// ending voices takes nothing more from the heap. Not thread-safe: a backend whose voices are also
// read by an audio callback guards the pool with the device's lock.
#include <cstddef>
#include <iterator>
#include <map>
#include <memory_resource>
#include <utility>

#include "platform/audio/AudioBackend.h"

namespace qv {

template <class Voice>
class VoicePool {
 public:
  using Map = std::pmr::map<VoiceId, Voice>;

  VoicePool() = default;
  VoicePool(const VoicePool&) = delete;
  VoicePool& operator=(const VoicePool&) = delete;

  // Replaces a voice already kept under `id`.
  Voice& put(VoiceId id, Voice voice) { return voices_.insert_or_assign(id, std::move(voice)).first->second; }
  Voice* find(VoiceId id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
  }
  const Voice* find(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
  }
  bool contains(VoiceId id) const { return voices_.count(id) != 0; }
  void erase(VoiceId id) { voices_.erase(id); }
  // Drops every voice for which `over(voice)` holds; `over` may change the voice it is given.
  template <class Pred>
  void eraseIf(Pred over) {
    for (auto it = voices_.begin(); it != voices_.end();) it = over(it->second) ? voices_.erase(it) : std::next(it);
  }
  void clear() { voices_.clear(); }
  size_t size() const { return voices_.size(); }

  typename Map::iterator begin() { return voices_.begin(); }
  typename Map::iterator end() { return voices_.end(); }

 private:
  std::pmr::unsynchronized_pool_resource pool_;
  Map voices_{&pool_};
};

}  // namespace qv
