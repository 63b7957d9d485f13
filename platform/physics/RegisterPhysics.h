#pragma once
namespace qv {

class Registry;

// Names the physics components and their authored fields for scene files.
void registerPhysicsComponents(Registry& registry);

}  // namespace qv
