#pragma once
// Template bodies that need the runtime's component definitions.
#include "platform/runtime/Component.h"
#include "platform/runtime/SceneObject.h"

namespace qv {

template <class T>
std::string Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>>::typeName() {
  (void)componentTypeOf<T>();
  return "reference to a component";
}

template <class T>
void Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>>::read(const Json& v, Ref<T>& o, ReadContext& c) {
  // The reader checks that the target holds a T; the cast only narrows the pointer it found.
  c.deferComponent(v, componentTypeOf<T>(), [&o](Component* comp) { o = dynamic_cast<T*>(comp); });
}

template <class T>
void Codec<std::vector<T>>::read(const Json& v, std::vector<T>& o, ReadContext& c) {
  if (!v.is_array()) {
    c.error("expected a " + typeName() + ", found " + codec::describeValue(v));
    return;
  }
  // References fill their elements later, so the list must not reallocate after this.
  o.clear();
  o.resize(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    ReadContext::At at(c, i);
    Codec<T>::read(v[i], o[i], c);
  }
}

}  // namespace qv
