/*
 * Chooses the live virtual camera and copies its computed view onto the main camera late in each
 * frame. Enabled cameras sit in the RenderRegistry; each one's onLateFrame() asks whether it is
 * live, and the others stop there. evaluate() rebuilds state_ from scratch in fixed stages, with
 * extensions and callbacks run after each, so a later stage builds on what they changed.
 */
#include "platform/render/VirtualCamera.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraNoise.h"
#include "platform/render/RenderRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"

namespace qv {

void VirtualCamera::setFieldOfView(float degrees) {
  // A refused value leaves the old angle in place.
  if (!Camera::validFieldOfView(degrees)) {
    Log::error("A virtual camera's field of view must lie between 0 and 180 degrees, not " + std::to_string(degrees));
    return;
  }
  fieldOfView_ = degrees;
}

CameraNoise* VirtualCamera::noise() const { return getComponent<CameraNoise>(); }

VirtualCamera* VirtualCamera::live() {
  VirtualCamera* best = nullptr;
  Runtime* runtime = Runtime::current();
  const RenderRegistry* registry = runtime ? runtime->findSystem<RenderRegistry>() : nullptr;
  if (!registry) return nullptr;
  for (VirtualCamera* v : registry->virtualCameras.items())
    if (!best || v->priority >= best->priority) best = v;
  return best;
}

const RigState& VirtualCamera::evaluate(float dt) {
  // Starts afresh, so changes by extensions in the last frame do not add up.
  state_ = RigState{};
  state_.fieldOfView = fieldOfView_;
  Transform* target = follow.get();
  state_.rawPosition = target ? target->position() + followOffset : transform().position();
  runExtensions(RigStage::Body);

  Transform* aim = lookAt.get();
  // Aims from the position after the Body stage, so an extension that moves the camera there also
  // turns its aim.
  Vec3 toTarget = aim ? aim->position() - state_.rawPosition : Vec3{};
  // A target within about a millionth of a unit gives no usable direction, so the object's own
  // rotation is kept.
  state_.rawRotation = toTarget.sqrLength() > 1e-12f ? Quat::lookRotation(toTarget) : transform().rotation();
  runExtensions(RigStage::Aim);

  CameraNoise* n = noise();
  if (n && n->enabled()) n->apply(state_, dt);
  runExtensions(RigStage::Noise);
  runExtensions(RigStage::Finalize);
  return state_;
}

void VirtualCamera::runExtensions(RigStage stage) {
  // An index walk over the object's own list: no copy, so no allocation per frame.
  const auto& components = object().components();
  for (size_t i = 0; i < components.size(); ++i) {
    auto* ext = dynamic_cast<CameraRigExtension*>(components[i].get());
    // Components run in the object's order and can change state_ in turn; callbacks follow, in the
    // order they were added.
    if (ext && ext->isActiveAndEnabled() && !ext->destroyed()) ext->afterStage(*this, stage, state_);
  }
  for (size_t i = 0; i < callbacks_.size(); ++i) callbacks_[i].second(*this, stage, state_);
}

int VirtualCamera::addStageCallback(StageCallback callback) {
  callbacks_.emplace_back(nextCallback_, std::move(callback));
  // Handles only count up, so a removed one is not given to a later callback.
  return nextCallback_++;
}

void VirtualCamera::removeStageCallback(int handle) {
  std::erase_if(callbacks_, [&](auto& c) { return c.first == handle; });
}

void VirtualCamera::onCreate() {
  // The schema writes fieldOfView_ directly, past the setter's check, so a loaded value is checked
  // here.
  if (!Camera::validFieldOfView(fieldOfView_)) {
    Log::error("Virtual camera " + object().name() + ": the field of view must lie between 0 and 180 degrees; 60 is used");
    fieldOfView_ = 60;
  }
}

void VirtualCamera::onEnable() { runtime().system<RenderRegistry>().virtualCameras.add(this); }
// Mirrors onEnable(): the registry must not keep offering a disabled camera to live().
void VirtualCamera::onDisable() { runtime().system<RenderRegistry>().virtualCameras.remove(this); }

void VirtualCamera::onLateFrame() {
  if (!isLive()) return;
  Camera* camera = Camera::main();
  // Without a main camera nothing is evaluated, and state() keeps its last result.
  if (!camera) return;
  const RigState& s = evaluate(time().delta);
  camera->transform().setPositionAndRotation(s.finalPosition(), s.finalRotation());
  camera->setFieldOfView(s.fieldOfView);
}

void VirtualCamera::describe(Schema<VirtualCamera>& s) {
  s.field("priority", &VirtualCamera::priority)
      .field("follow", &VirtualCamera::follow)
      .field("lookAt", &VirtualCamera::lookAt)
      .field("followOffset", &VirtualCamera::followOffset)
      .field("fieldOfView", &VirtualCamera::fieldOfView_);
}

}  // namespace qv
