#pragma once
// A levelled counter, like an experience bar: points gather within a level,
// and reaching the level's requirement consumes it and raises the level.
// State lives under SAVE_KEY + "_PROGRESS" (64-bit) and SAVE_KEY + "_LEVEL".
#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/Component.h"
#include "progression/Data_LevelProgressList.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_Progression : public Component {
 private:
  std::string _id;

 public:
  std::string SAVE_KEY;

 private:
  bool _autoLoad = true;
  bool _autoSave = true;
  std::shared_ptr<Data_LevelProgressList> _dataProgress;
  int64_t _totalProgress = 0;
  int32_t _startLevel = 1;
  int32_t _progressLevel = 1;

 public:
  static void describe(Schema<Behaviour_Progression>& s);

  void onCreate() override;
  void onFirstFrame() override;

  const std::string& id() const { return _id; }
  const std::shared_ptr<Data_LevelProgressList>& data() const { return _dataProgress; }
  int32_t progressLevel() const { return _progressLevel; }
  int64_t currentProgressInLevel() const { return _totalProgress; }
  int64_t nextLevelProgressRequired() const;
  int64_t remainProgressInLevel() const;
  bool isOnLevelCap() const;

  void AddProgress(int64_t amount);
  void AddProgress(int32_t amount) { AddProgress(int64_t(amount)); }
  void SetDataProgress(std::shared_ptr<Data_LevelProgressList> data) { _dataProgress = std::move(data); }
  void LoadProgress();
  void SaveProgress();
  void UpdateCurrentProgressLevel();

  void configure(std::string id, std::string saveKey, bool autoLoad, bool autoSave, int32_t startLevel = 1) {
    _id = std::move(id);
    SAVE_KEY = std::move(saveKey);
    _autoLoad = autoLoad;
    _autoSave = autoSave;
    _startLevel = startLevel;
  }

 private:
  void addProgressOp(int amount) { AddProgress(int64_t(amount)); }
};

}  // namespace qv
