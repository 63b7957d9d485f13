#pragma once
// Places a fixed set of copies once, each on a different spawn point drawn at
// random, like players taking chairs; copies without a chair go to the origin.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;
class ObjectTemplate;
class SceneObject;
class Transform;

struct SpawnableTemplate {
  static void describe(Schema<SpawnableTemplate>& s);
  std::shared_ptr<ObjectTemplate> _template;
  int32_t _spawnTimes = -1;
  Ref<Transform> _parent;
};

class Behaviour_ChairDanceSpawner : public Component {
 public:
  static void describe(Schema<Behaviour_ChairDanceSpawner>& s);

  bool _spawnInRandomOrder = true;
  std::vector<SpawnableTemplate> _spawnableTemplates;
  std::vector<Ref<Transform>> _spawnPoints;

  void SpawnTemplates();
  // Removes and returns a random free spawn point; null when none is left.
  Transform* GetSpawnPointRandom();
  const std::vector<Ref<SceneObject>>& spawned() const { return spawned_; }

  void onFirstFrame() override { SpawnTemplates(); }

 private:
  std::vector<Ref<SceneObject>> spawned_;
};

}  // namespace qv
