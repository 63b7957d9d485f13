#pragma once
// A demonstration driver: fills the board with spawned rivals and gives
// them random scores shortly after.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class ObjectTemplate;

class Behaviour_ExampleRankingTest : public Component {
 private:
  int32_t _numberOfCompetitors = 0;
  std::shared_ptr<ObjectTemplate> _exampleCompetitor;
  Ref<Transform> _competitorsParent;
  std::vector<Ref<Transform>> _exampleCompetitors;

 public:
  static void describe(Schema<Behaviour_ExampleRankingTest>& s);

  void onFirstFrame() override;
  void SetRandomScores();
};

}  // namespace qv
