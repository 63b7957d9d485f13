#pragma once
// Base of components that keep one instance per concrete type in T::instance, under one of three
// policies:
//  - FirstWins: the first one created is kept; a later one warns and removes its own scene object.
//  - LastWins: each one created replaces the instance; the instance reads null once it is freed.
//  - LastWinsClearedOnDestroy: as LastWins, and the instance lets go as soon as its onDestroy runs,
//    so the last hooks of the objects going with it no longer find it.
// Derived types put their own creation work in onSingletonCreate and their own end in
// onSingletonDestroy; both run only for an instance that was kept, so a copy that is about to go
// never registers itself anywhere.
#include <string>
#include <typeinfo>

#include "platform/log/Log.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Statics.h"

namespace qv {

enum class SingletonPolicy { FirstWins, LastWins, LastWinsClearedOnDestroy };

template <class T, SingletonPolicy Policy = SingletonPolicy::FirstWins>
class Singleton : public Component {
 public:
  static Ref<T> instance;

  void onCreate() final {
    Statics::onReset(std::string("Singleton<") + typeid(T).name() + ">::instance", [] { instance.reset(); });
    if (Policy == SingletonPolicy::FirstWins && instance && instance.get() != this) {
      // The registered name, when T has one, is what designers know the type by.
      Log::warning(componentTypeOf<T>().name + " already has an instance!");
      runtime().destroy(object());
      return;
    }
    instance = static_cast<T*>(this);
    kept_ = true;
    onSingletonCreate();
  }

  void onDestroy() final {
    if (!kept_) return;
    if (Policy == SingletonPolicy::LastWinsClearedOnDestroy && instance.get() == this) instance.reset();
    onSingletonDestroy();
  }

 protected:
  virtual void onSingletonCreate() {}
  virtual void onSingletonDestroy() {}

 private:
  bool kept_ = false;
};

template <class T, SingletonPolicy Policy>
Ref<T> Singleton<T, Policy>::instance;

}  // namespace qv
