/*
 * Works through the templates in list order, and every copy takes one point out of a list that all
 * entries share. Points used by one entry are therefore gone for later entries and for later
 * calls. The copies are remembered in the order they were made.
 */
#include "components/Behaviour_ChairDanceSpawner.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/scenes/SceneApi.h"
#include "platform/schema/Schema.h"

namespace qv {

void SpawnableTemplate::describe(Schema<SpawnableTemplate>& s) {
  s.field("_template", &SpawnableTemplate::_template)
      .field("_spawnTimes", &SpawnableTemplate::_spawnTimes)
      .field("_parent", &SpawnableTemplate::_parent);
}

void Behaviour_ChairDanceSpawner::describe(Schema<Behaviour_ChairDanceSpawner>& s) {
  using T = Behaviour_ChairDanceSpawner;
  s.field("_spawnInRandomOrder", &T::_spawnInRandomOrder)
      .field("_spawnableTemplates", &T::_spawnableTemplates)
      .field("_spawnPoints", &T::_spawnPoints);
  s.op("SpawnTemplates", &T::SpawnTemplates);
}

Transform* Behaviour_ChairDanceSpawner::GetSpawnPointRandom() {
  std::erase_if(_spawnPoints, [](const Ref<Transform>& t) { return !t.alive(); });  // gone objects are no chairs
  if (_spawnPoints.empty()) return nullptr;
  // The upper bound is the list's size, so the draw covers whatever points are still free.
  const int i = runtime().random().range(0, int(_spawnPoints.size()));
  Transform* point = _spawnPoints[size_t(i)].get();
  // Removing the point keeps two copies off the same chair. The pointer was fetched beforehand
  // because erasing shifts the later elements down.
  _spawnPoints.erase(_spawnPoints.begin() + i);
  return point;
}

void Behaviour_ChairDanceSpawner::SpawnTemplates() {
  for (const SpawnableTemplate& entry : _spawnableTemplates) {
    int n = entry._spawnTimes;
    // A count of -1 asks for one copy per point still listed: with 5 live points and an earlier
    // entry that took 2, this makes 3. Entry order therefore matters, and once the list is empty
    // it makes none.
    if (n == -1) n = int(_spawnPoints.size());
    // An entry without a template uses up no points.
    if (!entry._template) continue;
    for (int i = 0; i < n; ++i) {
      SceneObject& copy = entry._template->instantiate(object().scene(), entry._parent.get());
      Transform* point = GetSpawnPointRandom();
      copy.transform().setPosition(point ? point->position() : Vec3{});
      spawned_.push_back(&copy);
    }
  }
}

}  // namespace qv
