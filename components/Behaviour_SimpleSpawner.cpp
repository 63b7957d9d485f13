/*
 * Runs a loop that waits a random time and then copies a template, as long as fewer copies than
 * the limit are tracked. Spawn adds each copy to instances and attaches a Behaviour_OnDestroy
 * whose callback leads back to Unregister, which removes it again and so frees a place. Enabling
 * starts the loop.
 */
#include "components/Behaviour_SimpleSpawner.h"

#include <algorithm>

#include "core/Behaviour_OnDestroy.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/scenes/SceneApi.h"
#include "platform/schema/Schema.h"

namespace qv {

void TemplateVariant::describe(Schema<TemplateVariant>& s) {
  s.field("template", &TemplateVariant::template_).field("_weight", &TemplateVariant::_weight);
}

void Behaviour_SimpleSpawner::describe(Schema<Behaviour_SimpleSpawner>& s) {
  using T = Behaviour_SimpleSpawner;
  s.field("_templateVariants", &T::_templateVariants)
      .field("_template", &T::_template)
      .field("_spawnLimit", &T::_spawnLimit)
      .field("_spawnIntervalRange", &T::_spawnIntervalRange)
      .field("_removeOnSpawn", &T::_removeOnSpawn);
  s.hook("OnSpawn", &T::OnSpawn)
      .hook("OnSpawnObject", &T::OnSpawnObject)
      .hook("OnUnspawn", &T::OnUnspawn)
      .hook("OnUnspawnObject", &T::OnUnspawnObject);
  s.op("StartSpawnRoutine", &T::StartSpawnRoutine).op("Spawn", &T::Spawn).op("Unregister", &T::Unregister);
  s.report("liveCount", &T::liveCount);
}

int Behaviour_SimpleSpawner::liveCount() const {
  // Refs whose object is gone are left out, so this can be lower than instances.size(), which the
  // limit is compared with.
  return int(std::count_if(instances.begin(), instances.end(), [](const Ref<SceneObject>& r) { return r.alive(); }));
}

void Behaviour_SimpleSpawner::setUpPicker() {
  // Called at creation and again before each draw, so variants filled in later still get a picker.
  // Once built it is kept, and later weight changes do not reach it.
  if (_randomizer || _templateVariants.empty()) return;
  _randomizer.emplace();
  // The variant's index serves as its key, so a drawn key indexes _templateVariants directly.
  for (size_t i = 0; i < _templateVariants.size(); ++i)
    if (!_randomizer->set(int(i), _templateVariants[i]._weight))
      Log::warning("Behaviour_SimpleSpawner on '" + name() + "': variant " + std::to_string(i) +
                   " has a negative weight and is never drawn");
}

void Behaviour_SimpleSpawner::onCreate() { setUpPicker(); }

void Behaviour_SimpleSpawner::onEnable() { StartSpawnRoutine(); }

// Disabling ends the loops; the next enabling starts a fresh one.
void Behaviour_SimpleSpawner::onDisable() { stopAllRoutines(); }

void Behaviour_SimpleSpawner::StartSpawnRoutine() {
  // Each call starts a loop of its own and stops none.
  if (object().activeInHierarchy()) startRoutine(spawnLoop());
}

Routine Behaviour_SimpleSpawner::spawnLoop() {
  for (;;) {
    // The range may be given either way round: (3, 1) waits between 1 and 3. It is read anew on
    // each turn.
    const float lo = std::min(_spawnIntervalRange.x, _spawnIntervalRange.y);
    const float hi = std::max(_spawnIntervalRange.x, _spawnIntervalRange.y);
    co_await seconds(runtime().random().range(lo, hi));
    // A negative limit means no cap, and 0 keeps the loop from spawning. At a limit of 2 with two
    // copies tracked, the turn is skipped and the wait begins again. Spawn itself does not check
    // the limit.
    if (_spawnLimit < 0 || int(instances.size()) < _spawnLimit) Spawn();
  }
}

// An exhausted picker (every variant drawn with removal, or no positive weight) ends this
// spawner's draws: one warning, then no copies from the variants.
std::optional<int> Behaviour_SimpleSpawner::drawVariant() {
  setUpPicker();
  if (_pickerExhausted) return std::nullopt;
  std::optional<int> key = _removeOnSpawn ? _randomizer->drawAndRemove(runtime().random()) : _randomizer->draw(runtime().random());
  if (!key) {
    _pickerExhausted = true;
    Log::warning("Behaviour_SimpleSpawner on '" + name() + "' has no variant left to draw and stops spawning");
  }
  return key;
}

void Behaviour_SimpleSpawner::Spawn() {
  std::shared_ptr<ObjectTemplate> chosen = _template;
  if (!_templateVariants.empty()) {
    std::optional<int> key = drawVariant();
    if (!key) return;
    // A drawn variant without a template falls back on _template.
    if (const auto& t = _templateVariants[size_t(*key)].template_) chosen = t;
  }
  if (!chosen) return;
  SceneObject& copy = chosen->instantiate(object().scene());
  copy.transform().setPosition(transform().position());
  auto& notice = copy.addComponent<Behaviour_OnDestroy>();
  Ref<Behaviour_SimpleSpawner> self(this);
  SceneObject* raw = &copy;
  // The copy may outlive the spawner, so the callback holds a Ref and does nothing once the
  // spawner is gone.
  notice.OnDestroyedAction = [self, raw] {
    if (Behaviour_SimpleSpawner* s = self.get()) s->Unregister(raw);
  };
  instances.push_back(&copy);
  OnSpawn.raise();
  OnSpawnObject.raise(&copy);
}

// The destruction notice calls this while the copy is still being destroyed, so its Ref still reads it.
void Behaviour_SimpleSpawner::Unregister(SceneObject* copy) {
  if (!copy) return;
  auto it = std::find_if(instances.begin(), instances.end(), [&](const Ref<SceneObject>& r) { return r.get() == copy; });
  // A copy that is not tracked, or was already removed, raises no hooks.
  if (it == instances.end()) return;
  // Erased first, so listeners find the list already shortened.
  instances.erase(it);
  OnUnspawn.raise();
  OnUnspawnObject.raise(copy);
}

}  // namespace qv
