#pragma once
// The level-distance bar: a slider that fills as a moving object nears a
// goal, measured along one axis or in straight-line distance. It runs from
// -d (the distance when it was set up) to 0 (the goal reached), so moving
// away beyond the starting distance keeps it empty. One bar per scene: a
// second one removes itself, and markers talk to the first.
#include <cstdint>

#include "core/Singleton.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class UiSlider;

class View_LevelSlider : public Singleton<View_LevelSlider, SingletonPolicy::FirstWins> {
 public:
  enum class CompareAxis : int32_t { X = 0, Y = 1, Z = 2, All = 3 };


 private:
  CompareAxis _axisToComapre = CompareAxis::All;
  Ref<Transform> _start;
  Ref<Transform> _end;
  Ref<UiSlider> _levelSlider;
  bool _updateSlider = true;

 public:
  static void describe(Schema<View_LevelSlider>& s);

  bool onSecondInstance() override;
  void onSingletonCreate() override;
  void onFirstFrame() override;
  void onFrame() override;

  // Each replaces one end and sets the bar up again at once.
  void SetStartTransform(Transform* newStart);
  void SetEndTransform(Transform* newEnd);
  void SetStartTransform(SceneObject* newStart);
  void SetEndTransform(SceneObject* newEnd);
  void StartSlider();
  void UpdateSlider();

  CompareAxis axisToCompare() const { return _axisToComapre; }
  void setAxisToCompare(CompareAxis axis) { _axisToComapre = axis; }
  Transform* start() const { return _start.get(); }
  Transform* end() const { return _end.get(); }
  UiSlider* levelSlider() const { return _levelSlider.get(); }
  bool updatesSlider() const { return _updateSlider; }
  void setUpdateSlider(bool on) { _updateSlider = on; }

 private:
  bool ready() const { return _levelSlider && _start && _end; }
  float distance() const;
};

}  // namespace qv
