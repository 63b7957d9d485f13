// The per-runtime instance behind Tweens::get().
#include <memory>

#include "platform/runtime/Statics.h"
#include "platform/tween/Tweens.h"

namespace qv {
namespace {

std::unique_ptr<Tweens>& instance() {
  static std::unique_ptr<Tweens> tweens;
  return tweens;
}

}  // namespace

// Every runtime resets the statics when it is created and when it is
// destroyed, so an instance that exists belongs to a runtime that is still
// alive (possibly inside its destructor) and can be taken off its systems.
void Tweens::dropInstance() {
  std::unique_ptr<Tweens>& tweens = instance();
  if (!tweens) return;
  tweens->runtime_.removeSystem(*tweens);
  tweens.reset();
}

Tweens& Tweens::get() {
  Runtime& runtime = Runtime::get();
  std::unique_ptr<Tweens>& tweens = instance();
  if (tweens && &tweens->runtime_ != &runtime) dropInstance();
  if (!tweens) {
    tweens.reset(new Tweens(runtime));
    runtime.addSystem(*tweens);
    Statics::onReset("qv.tweens", &Tweens::dropInstance);
  }
  return *tweens;
}

}  // namespace qv
