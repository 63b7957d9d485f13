/*
 * Registers the on-screen joystick component under the type name "UiJoystick".
 */
#include "platform/input/RegisterInput.h"

#include "platform/input/UiJoystick.h"
#include "platform/schema/Schema.h"

namespace qv {

void registerInputComponents(Registry& registry) { registry.component<UiJoystick>("UiJoystick"); }

}  // namespace qv
