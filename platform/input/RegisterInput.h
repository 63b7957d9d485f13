#pragma once
// The input folder's component types: the on-screen joystick.
namespace qv {

class Registry;

void registerInputComponents(Registry& registry);

}  // namespace qv
