#pragma once
// Draw input of the merge board: the player draws a line across blocks; on
// release, when their ids form a recipe, they all slide to the last block
// touched and merge there.
#include <cstdint>
#include <memory>
#include <vector>

#include "components/Data_PossibleCombinations.h"
#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ray.h"

namespace qv {

template <class T>
class Schema;
class Behaviour_MergeableBlock;
class PolylineRenderer;

class Behaviour_MergeDrawInput : public Component {
 public:
  static void describe(Schema<Behaviour_MergeDrawInput>& s);

  float _movementTweenTime = 0.2f;
  float _lineRendererpontDistance = 0.1f;
  Vec3 _lineRendererOffSet{};
  int32_t _blockLayer = 0;
  int32_t _lineRendererTouchLayer = 0;
  Ref<PolylineRenderer> _lineRenderer;
  std::shared_ptr<Data_PossibleCombinations> _combinations;
  EventHook<> OnTouchUp;

  const std::vector<Ref<Behaviour_MergeableBlock>>& selectedBlocks() const { return _selectedBlocks; }
  bool canUpdateLine() const { return _canUpdateLine; }

  void UpdateInput();
  void HandleTouchDown();
  void HandleTouchStay();
  void HandleTouchUp();
  void UpdateLineRenderer(Vec3 position);
  void AddBlock(Behaviour_MergeableBlock* block);
  void ResetInput();

  void onFrame() override { UpdateInput(); }

 private:
  Routine Merge(Vec3 position);

  bool _canUpdateLine = false;
  Ray _touchRay{};
  std::vector<Ref<Behaviour_MergeableBlock>> _selectedBlocks;
};

}  // namespace qv
