#pragma once
// Gives the level one colour theme from the sibling Manager_ColorChanger and
// paints every View_ColorChanger of the scene with it (the ground, the blocks).
// The scene's manager is new with every level, so the themes already handed
// out are kept under `_prefsKey` and left out of its list: no theme comes back
// before all have been used, and a new round never starts with the last one.
#include <string>
#include <vector>

#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_VLM_LevelTheme : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_LevelTheme>& s);

  void onFirstFrame() override;

  // The index, in the manager's authored list, of the theme this level got (-1: none).
  int themeIndex() const { return themeIndex_; }

 private:
  std::vector<int> usedThemes(size_t themeCount) const;

  std::string _prefsKey = "hammerThemesUsed";
  int themeIndex_ = -1;
};

}  // namespace qv
