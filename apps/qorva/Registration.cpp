#include "apps/qorva/Registration.h"

#include <mutex>

#include "core/RegisterCore.h"
#include "platform/schema/Schema.h"

namespace qv::app {

void registerAllComponents() {
  static std::once_flag once;
  std::call_once(once, [] { registerCoreComponents(Registry::global()); });
}

}  // namespace qv::app
