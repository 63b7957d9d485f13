/*
 * Draws random names from a Data_NameList. The random engine is seeded in onCreate, Setup settles
 * in the first frame which list is used, and GetRandomName picks from it. Pressing Space logs a
 * sample name.
 */
#include "ranking/Behaviour_FakeNameGenerator.h"

#include "platform/input/InputState.h"
#include "platform/input/KeyInput.h"
#include "platform/log/Log.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"
#include "platform/scenes/SceneApi.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_FakeNameGenerator::describe(Schema<Behaviour_FakeNameGenerator>& s) {
  s.field("_fakeNamesAsset", &Behaviour_FakeNameGenerator::_fakeNamesAsset);
}

void Behaviour_FakeNameGenerator::onCreate() {
  const int64_t ticks = runtime().clock().utcNow().ticks;
  // The two halves go in separately because seed_seq keeps only 32 bits of each value.
  std::seed_seq seed{uint32_t(ticks), uint32_t(uint64_t(ticks) >> 32)};
  rnd.seed(seed);
}

void Behaviour_FakeNameGenerator::onFirstFrame() { Setup(); }

void Behaviour_FakeNameGenerator::onFrame() {
  if (runtime().system<InputState>().keyInput().keyDown("Space")) Log::info(GetRandomName());
}

void Behaviour_FakeNameGenerator::Setup() {
  // A list that is already set wins; the default only fills the gap.
  if (_fakeNamesAsset) return;
  if (SceneManager* scenes = runtime().findSystem<SceneManager>())
    _fakeNamesAsset = scenes->resource<Data_NameList>(kDefaultList);
  if (!_fakeNamesAsset) Log::warning(std::string("No name list at ") + kDefaultList);
}

std::string Behaviour_FakeNameGenerator::GetRandomName() {
  // The empty check must come before the range is built: size() - 1 on an empty list would wrap
  // round to the largest size_t.
  if (!_fakeNamesAsset || _fakeNamesAsset->names.empty()) return "";
  std::uniform_int_distribution<size_t> pick(0, _fakeNamesAsset->names.size() - 1);
  return _fakeNamesAsset->names[pick(rnd)];
}

}  // namespace qv
