#pragma once
// Base of components that keep one instance per concrete type in T::instance, under one of these
// policies:
//  - FirstWins: the first one created is kept; a later one warns and removes its own scene object
//    (a type with its own rule for the newcomer overrides onSecondInstance).
//  - FirstWinsClearedOnDestroy: as FirstWins, and the instance lets go as soon as its onDestroy runs.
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

enum class SingletonPolicy { FirstWins, FirstWinsClearedOnDestroy, LastWins, LastWinsClearedOnDestroy };

template <class T, SingletonPolicy Policy = SingletonPolicy::FirstWins>
class Singleton : public Component {
 public:
  static Ref<T> instance;

  void onCreate() final {
    Statics::onReset(std::string("Singleton<") + typeid(T).name() + ">::instance", [] { instance.reset(); });
    if (firstWins() && instance && instance.get() != this && !onSecondInstance()) return;
    instance = static_cast<T*>(this);
    kept_ = true;
    onSingletonCreate();
  }

  void onDestroy() final {
    if (!kept_) return;
    // Still the instance while its own end runs, so it can tell whether it was replaced.
    onSingletonDestroy();
    if (clearedOnDestroy() && instance.get() == this) instance.reset();
  }

 protected:
  // A first-wins newcomer found an instance: by default it warns and removes its own scene object.
  // True makes the newcomer the instance after all (an override that removed the old one).
  virtual bool onSecondInstance() {
    // The registered name, when T has one, is what designers know the type by.
    Log::warning(componentTypeOf<T>().name + " already has an instance!");
    runtime().destroy(object());
    return false;
  }
  virtual void onSingletonCreate() {}
  virtual void onSingletonDestroy() {}

 private:
  static constexpr bool firstWins() {
    return Policy == SingletonPolicy::FirstWins || Policy == SingletonPolicy::FirstWinsClearedOnDestroy;
  }
  static constexpr bool clearedOnDestroy() {
    return Policy == SingletonPolicy::FirstWinsClearedOnDestroy || Policy == SingletonPolicy::LastWinsClearedOnDestroy;
  }

  bool kept_ = false;
};

template <class T, SingletonPolicy Policy>
Ref<T> Singleton<T, Policy>::instance;

}  // namespace qv
