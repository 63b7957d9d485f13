/*
 * Picks one theme for the scene on the first frame, avoiding those recorded in prefs. The manager
 * is given only the unused themes before it is asked for a random one; the pick is then added to
 * the record and applied to the scene's colour views. Indices refer to the full list taken at the
 * start, not to the shortened one, so the recorded numbers keep their meaning between levels.
 */
#include "game/Behaviour_VLM_LevelTheme.h"

#include <algorithm>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"
#include "views/Manager_ColorChanger.h"
#include "views/View_ColorChanger.h"

namespace qv {

void Behaviour_VLM_LevelTheme::describe(Schema<Behaviour_VLM_LevelTheme>& s) {
  s.field("_prefsKey", &Behaviour_VLM_LevelTheme::_prefsKey);
}

// The kept record is a comma-separated list of theme indices; whatever does not read
// as an index of this list is dropped.
std::vector<int> Behaviour_VLM_LevelTheme::usedThemes(size_t themeCount) const {
  std::vector<int> used;
  std::istringstream in(Prefs::store().getString(_prefsKey, ""));
  for (std::string item; std::getline(in, item, ',');) {
    try {
      size_t end = 0;
      const int id = std::stoi(item, &end);
      // stoi stops at the first character that is not part of the number, so "3x" is dropped here
      // rather than read as 3. Duplicates are dropped too, which lets the caller compare the count
      // with the number of themes.
      if (end == item.size() && id >= 0 && size_t(id) < themeCount &&
          std::find(used.begin(), used.end(), id) == used.end())
        used.push_back(id);
    } catch (const std::exception&) {
    }
  }
  return used;
}

void Behaviour_VLM_LevelTheme::onFirstFrame() {
  auto* manager = getComponent<Manager_ColorChanger>();
  if (!manager) {
    Log::error("Behaviour_VLM_LevelTheme on " + object().path() + " has no Manager_ColorChanger on its object");
    return;
  }
  const auto all = manager->colorsData();
  if (all.empty()) return;
  std::vector<int> used = usedThemes(all.size());
  // Once all themes are used, only the last stays barred: with 4 themes and a record of 2,0,3,1
  // the new round bars just 1. A single theme has to clear the list, or nothing would be left to
  // pick.
  if (used.size() >= all.size()) used = all.size() > 1 ? std::vector<int>{used.back()} : std::vector<int>{};

  std::vector<std::shared_ptr<Data_ColorData>> open;
  for (size_t i = 0; i < all.size(); ++i)
    if (std::find(used.begin(), used.end(), int(i)) == used.end()) open.push_back(all[i]);
  manager->setColorsData(open);
  auto theme = manager->GetRandomColorData();
  if (!theme) return;
  themeIndex_ = int(std::find(all.begin(), all.end(), theme) - all.begin());
  used.push_back(themeIndex_);

  std::string record;
  for (int id : used) record += (record.empty() ? "" : ",") + std::to_string(id);
  Prefs::store().setString(_prefsKey, record);

  for (View_ColorChanger* view : object().scene().findComponents<View_ColorChanger>()) view->ChangeColorData(theme);
}

}  // namespace qv
