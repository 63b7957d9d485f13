#pragma once
// Base of components that keep one instance per concrete type: the first one
// created becomes T::instance, and any later one warns and removes its own
// scene object. Derived types put their own creation work in
// onSingletonCreate, which runs only for the kept instance, so a copy that is
// about to go never registers itself anywhere.
#include <string>
#include <typeinfo>

#include "platform/log/Log.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Statics.h"

namespace qv {

template <class T>
class Singleton : public Component {
 public:
  static Ref<T> instance;

  void onCreate() final {
    Statics::onReset(std::string("Singleton<") + typeid(T).name() + ">::instance", [] { instance.reset(); });
    if (!instance) {
      instance = static_cast<T*>(this);
      onSingletonCreate();
      return;
    }
    // The registered name, when T has one, is what designers know the type by.
    Log::warning(componentTypeOf<T>().name + " already has an instance!");
    runtime().destroy(object());
  }

 protected:
  virtual void onSingletonCreate() {}
};

template <class T>
Ref<T> Singleton<T>::instance;

}  // namespace qv
