#include "progression/Manager_Progression.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Statics.h"
#include "progression/Behaviour_Progression.h"

namespace qv {

std::vector<Ref<Behaviour_Progression>> Manager_Progression::_progressionsLeveledUpCache;
std::vector<std::pair<Manager_Progression::LevelUpAction, int32_t>> Manager_Progression::OnProgressLevelUpActions;
CallbackSlot<Behaviour_Progression*> Manager_Progression::OnProgressUpdate;

void Manager_Progression::registerReset() {
  static const bool registered = [] {
    Statics::onReset("Manager_Progression", [] {
      _progressionsLeveledUpCache.clear();
      OnProgressLevelUpActions.clear();
      OnProgressUpdate.clear();
    });
    return true;
  }();
  (void)registered;
}

void Manager_Progression::RegisterProgressionUpdate(Behaviour_Progression& progression) {
  registerReset();
  OnProgressUpdate.raise(&progression);
}

void Manager_Progression::RegisterProgressionLevelUp(Behaviour_Progression& progression) {
  registerReset();
  _progressionsLeveledUpCache.push_back(&progression);
  const size_t queued = _progressionsLeveledUpCache.size();
  Runtime::get().post([queued] { deliverIfLatest(queued); });
}

// Only the continuation of the latest level-up delivers, so every level-up raised
// before it goes out in one batch. The batch is taken out of the list first: a
// level-up that a listener causes starts the next batch, a frame later, instead of
// growing the one being delivered.
void Manager_Progression::deliverIfLatest(size_t queuedLength) {
  if (_progressionsLeveledUpCache.size() != queuedLength) return;
  std::vector<Ref<Behaviour_Progression>> batch;
  batch.swap(_progressionsLeveledUpCache);
  const auto listeners = OnProgressLevelUpActions;
  for (const auto& [action, order] : listeners)
    for (const auto& p : batch)
      if (p) action(p.get());
}

void Manager_Progression::AddActionOnProgressLevelUp(const LevelUpAction& action, int32_t order) {
  registerReset();
  for (const auto& entry : OnProgressLevelUpActions)
    if (entry.first == action) {
      Log::error("This level-up listener is registered already");
      return;
    }
  OnProgressLevelUpActions.emplace_back(action, order);
  std::stable_sort(OnProgressLevelUpActions.begin(), OnProgressLevelUpActions.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });
}

void Manager_Progression::RemoveActionOnProgressLevelUp(const LevelUpAction& action) {
  auto it = std::find_if(OnProgressLevelUpActions.begin(), OnProgressLevelUpActions.end(),
                         [&](const auto& e) { return e.first == action; });
  if (it != OnProgressLevelUpActions.end()) OnProgressLevelUpActions.erase(it);
}

}  // namespace qv
