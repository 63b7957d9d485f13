#pragma once
// A slider in the loading screen showing the progress of the scene load in
// progress: the sequencer's, or a chosen scene loader's. Shown when nothing
// is loading, it removes itself.
#include "core/Behaviour_SceneLoader.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;

class View_ManagerSceneSliderProgress : public Component {
 public:
  static void describe(Schema<View_ManagerSceneSliderProgress>& s);

  void onFirstFrame() override;
  void onFrame() override;

  void setCustomSceneLoader(Behaviour_SceneLoader* loader) { _customSceneLoader = loader; }

 private:
  Ref<Behaviour_SceneLoader> _customSceneLoader;
};

}  // namespace qv
