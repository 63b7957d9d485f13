/*
 * Turns points into levels, by a table or by doubling. The level is 0 from onCreate until
 * LoadProgress sets it, and AddProgress refuses points until then. Both settle the points in
 * UpdateCurrentProgressLevel, which reports each level gained to Manager_Progression, and then
 * report one update. _totalProgress holds the points within the current level, not a lifetime sum.
 */
#include "progression/Behaviour_Progression.h"

#include <algorithm>
#include <limits>

#include "core/Extension_Prefs.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/schema/Schema.h"
#include "progression/Manager_Progression.h"

namespace qv {

void Behaviour_Progression::describe(Schema<Behaviour_Progression>& s) {
  using Self = Behaviour_Progression;
  s.field("_id", &Self::_id)
      .field("SAVE_KEY", &Self::SAVE_KEY)
      .field("_autoLoad", &Self::_autoLoad)
      .field("_autoSave", &Self::_autoSave)
      .field("_dataProgress", &Self::_dataProgress)
      .field("_totalProgress", &Self::_totalProgress)
      .field("_startLevel", &Self::_startLevel)
      .field("_progressLevel", &Self::_progressLevel);
  s.op("AddProgress", &Self::addProgressOp)
      .op("LoadProgress", &Self::LoadProgress)
      .op("SaveProgress", &Self::SaveProgress);
}

void Behaviour_Progression::onCreate() { _progressLevel = 0; }

void Behaviour_Progression::onFirstFrame() {
  // Without _autoLoad, other code has to call LoadProgress before points can be added.
  if (_autoLoad) LoadProgress();
}

// 0 means no requirement: no data, an empty list, a level below 1 or past the table, or the cap in
// doubling mode.
int64_t Behaviour_Progression::nextLevelProgressRequired() const {
  if (!_dataProgress || _dataProgress->progressList.empty() || _progressLevel < 1) return 0;
  const auto& list = _dataProgress->progressList;
  // The table starts at level 1: with 100, 250, 500, level 2 needs 250 and level 4 needs nothing.
  if (_dataProgress->autoType == LevelProgressAutoType::NONE)
    return size_t(_progressLevel) <= list.size() ? list[size_t(_progressLevel) - 1] : 0;
  if (_progressLevel == _dataProgress->levelCap) return 0;
  // Doubling past the 64-bit range would be undefined; such a level is out of reach anyway.
  const int64_t last = list.back();
  // Doubling starts from the list's last entry: if that is 100, level 1 needs 100, level 2 needs
  // 200 and level 4 needs 800.
  const int shift = _progressLevel - 1;
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  if (last == 0) return 0;
  if (shift >= 63) return last > 0 ? kMax : std::numeric_limits<int64_t>::min();
  // Tested before shifting, so a product that is too large becomes the maximum instead of
  // wrapping.
  if (last > 0 && last > (kMax >> shift)) return kMax;
  // Adding 1 first avoids negating the smallest 64-bit value, which has no positive counterpart.
  if (last < 0 && -(last + 1) > (kMax >> shift)) return std::numeric_limits<int64_t>::min();
  return int64_t(uint64_t(last) << shift);
}

int64_t Behaviour_Progression::remainProgressInLevel() const {
  return std::max<int64_t>(0, nextLevelProgressRequired() - _totalProgress);
}

bool Behaviour_Progression::isOnLevelCap() const {
  return _dataProgress && _dataProgress->levelCap > 0 && _progressLevel >= _dataProgress->levelCap;
}

// One call can raise several levels: 400 points at level 1, with requirements 100, 250 and 500,
// end at level 3 with 50 left.
void Behaviour_Progression::UpdateCurrentProgressLevel() {
  while (_dataProgress) {
    const int64_t required = nextLevelProgressRequired();
    if (_totalProgress < required) return;
    _totalProgress -= required;
    // Doubling mode takes levelCap as it is, with 0 or less meaning no cap. Otherwise an unset cap
    // becomes one past the table: three entries allow levels 1 to 4.
    int64_t cap = _dataProgress->autoType == LevelProgressAutoType::DOUBLE ? _dataProgress->levelCap
                  : _dataProgress->levelCap > 0 ? _dataProgress->levelCap
                                                : int64_t(_dataProgress->progressList.size()) + 1;
    if (cap > 0 && int64_t(_progressLevel) + 1 > cap) return;
    // Without a cap, a requirement of nothing would raise the level for ever.
    if (cap <= 0 && required <= 0) return;
    // Raised before the report, so listeners handed this object read the new level.
    ++_progressLevel;
    Manager_Progression::RegisterProgressionLevelUp(*this);
  }
}

void Behaviour_Progression::AddProgress(int64_t amount) {
  // Before its load the level is 0 and has no requirement; saving then would overwrite
  // the stored state with level 0 and these points alone.
  if (_progressLevel < 1) {
    Log::warning("Progression " + _id + " is not loaded yet; " + std::to_string(amount) + " points ignored");
    return;
  }
  if (isOnLevelCap()) return;
  _totalProgress += amount;
  // Saved before levels are settled, so the store may hold level 1 with 120 points of a required
  // 100. LoadProgress settles them again and arrives at level 2 with 20.
  if (_autoSave) SaveProgress();
  UpdateCurrentProgressLevel();
  Manager_Progression::RegisterProgressionUpdate(*this);
}

void Behaviour_Progression::SaveProgress() {
  Extension_Prefs::SetLong(SAVE_KEY + "_PROGRESS", _totalProgress);
  Prefs::store().setInt(SAVE_KEY + "_LEVEL", _progressLevel);
}

void Behaviour_Progression::LoadProgress() {
  _totalProgress = Extension_Prefs::GetLong(SAVE_KEY + "_PROGRESS");
  int32_t stored = Prefs::store().getInt(SAVE_KEY + "_LEVEL", 0);
  // 0 means none stored; a negative level can only come from a damaged entry.
  _progressLevel = stored >= 1 ? stored : _startLevel;
  UpdateCurrentProgressLevel();
  Manager_Progression::RegisterProgressionUpdate(*this);
}

}  // namespace qv
