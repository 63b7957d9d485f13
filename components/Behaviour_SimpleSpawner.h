#pragma once
// Makes copies of a template (or of weighted variants) at its own place on a
// random timer, keeps the live copies and caps their number.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/WeightedPicker.h"

namespace qv {

template <class T>
class Schema;
class ObjectTemplate;
class SceneObject;

struct TemplateVariant {
  static void describe(Schema<TemplateVariant>& s);
  std::shared_ptr<ObjectTemplate> template_;  // authored as "template"
  int32_t _weight = 100;
};

class Behaviour_SimpleSpawner : public Component {
 public:
  static void describe(Schema<Behaviour_SimpleSpawner>& s);

  std::vector<TemplateVariant> _templateVariants;
  std::shared_ptr<ObjectTemplate> _template;
  int32_t _spawnLimit = 1;
  Vec2 _spawnIntervalRange{};
  bool _removeOnSpawn = false;
  std::vector<Ref<SceneObject>> instances;
  EventHook<> OnSpawn;
  EventHook<SceneObject*> OnSpawnObject;
  EventHook<> OnUnspawn;
  EventHook<SceneObject*> OnUnspawnObject;

  int32_t spawnLimit() const { return _spawnLimit; }
  Vec2 spawnIntervalRange() const { return _spawnIntervalRange; }
  int liveCount() const;

  void StartSpawnRoutine();
  void Spawn();
  void Unregister(SceneObject* copy);

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  Routine spawnLoop();
  void setUpPicker();
  std::optional<int> drawVariant();

  std::optional<WeightedPicker> _randomizer;
  bool _pickerExhausted = false;
};

}  // namespace qv
