/*
 * Copies the progress of a scene load into the slider on its own object. The load handle is
 * fetched anew each frame, so a load that begins later is picked up too.
 */
#include "views/View_ManagerSceneSliderProgress.h"

#include "core/Behaviour_SceneLoader.h"
#include "core/Manager_Scene.h"
#include "platform/runtime/Runtime.h"
#include "platform/scenes/SceneApi.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiSlider.h"

namespace qv {

void View_ManagerSceneSliderProgress::describe(Schema<View_ManagerSceneSliderProgress>& s) {
  s.field("_customSceneLoader", &View_ManagerSceneSliderProgress::_customSceneLoader);
}

void View_ManagerSceneSliderProgress::onFirstFrame() {
  // A chosen loader may start its load later, so the object stays even when nothing is loading
  // yet. The self-removal below applies to the sequencer only, and takes the whole object.
  if (_customSceneLoader) return;
  Manager_Scene* sequencer = Manager_Scene::instance.get();
  const LoadHandle* load = sequencer ? sequencer->asyncLoad() : nullptr;
  if (!load || load->done) runtime().destroy(object());
}

void View_ManagerSceneSliderProgress::onFrame() {
  const LoadHandle* load = nullptr;
  if (!_customSceneLoader) {
    if (Manager_Scene* sequencer = Manager_Scene::instance.get()) load = sequencer->asyncLoad();
  } else if (Behaviour_SceneLoader* loader = _customSceneLoader.get()) {
    load = loader->asyncLoad();
  }
  if (!load) return;
  if (auto* slider = object().getComponent<UiSlider>()) slider->setValue(load->progress);
}

}  // namespace qv
