#pragma once
// Template bodies that need the runtime's component definitions.
#include "platform/runtime/Component.h"
#include "platform/runtime/SceneObject.h"

namespace qv {

template <class T>
void Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>>::read(const Json& v, Ref<T>& o, ReadContext& c) {
  c.deferObject(v, [&o, &c](SceneObject* obj) {
    if (!obj) {
      o = nullptr;
      return;
    }
    T* t = obj->getComponent<T>();
    if (!t) c.error("the object " + obj->name() + " has no " + componentTypeOf<T>().name);
    o = t;
  });
}

template <class T>
void Codec<std::vector<T>>::read(const Json& v, std::vector<T>& o, ReadContext& c) {
  if (!v.is_array()) {
    c.error("expected " + typeName());
    return;
  }
  // References fill their elements later, so the list must not reallocate after this.
  o.clear();
  o.resize(v.size());
  for (size_t i = 0; i < v.size(); ++i) Codec<T>::read(v[i], o[i], c);
}

}  // namespace qv
