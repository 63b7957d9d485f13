/*
 * Copies the camera's view direction and up vector to the object late in each frame, using a
 * camera settled once on the first frame.
 */
#include "components/Behaviour_Billboard.h"

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_Billboard::describe(Schema<Behaviour_Billboard>& s) {
  s.field("useMainCamera", &Behaviour_Billboard::useMainCamera).field("m_Camera", &Behaviour_Billboard::m_Camera);
}

void Behaviour_Billboard::onFirstFrame() {
  // This replaces any camera assigned earlier.
  if (useMainCamera) m_Camera = Camera::main();
}

void Behaviour_Billboard::onLateFrame() {
  Camera* camera = m_Camera.get();
  if (!camera) {
    Log::error("Behaviour_Billboard on '" + name() + "' has no camera");
    return;
  }
  Transform& view = camera->transform();
  // The target lies along the camera's forward from the object itself, so billboards sharing a
  // camera stay parallel wherever they stand.
  transform().lookAt(transform().position() + view.forward(), view.up());
}

}  // namespace qv
