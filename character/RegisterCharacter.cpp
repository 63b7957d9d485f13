#include "character/RegisterCharacter.h"

#include "character/Behaviour_CameraShake.h"
#include "character/Behaviour_ExpressionChanger.h"
#include "character/Behaviour_PanCameraMove.h"
#include "character/Behaviour_PinchInput.h"
#include "character/Behaviour_ZoomPinch.h"
#include "character/CameraRigAxisLock.h"
#include "platform/render/CameraRig.h"
#include "platform/schema/Schema.h"

namespace qv {

void registerCharacterComponents(Registry& registry) {
  registry.record<ExpressionObject>("ExpressionObject");
  registry.record<ExpressionBlendShape>("ExpressionBlendShape");
  registry.component<Behaviour_ExpressionChanger>("Behaviour_ExpressionChanger");
  registry.component<Behaviour_PinchInput>("Behaviour_PinchInput");
  registry.component<Behaviour_ZoomPinch>("Behaviour_ZoomPinch");
  registry.component<Behaviour_PanCameraMove>("Behaviour_PanCameraMove");
  registry.component<Behaviour_CameraShake>("Behaviour_CameraShake");
  registry.component<CameraRigAxisLock, CameraRigExtension>("CameraRigAxisLock");
}

}  // namespace qv
