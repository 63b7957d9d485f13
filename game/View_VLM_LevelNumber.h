#pragma once
// The HUD's "Level N". From the menu the scene sequencer knows the number the
// player has reached (its fake progress, which keeps counting after the
// levels wrap round); a level started on its own has no sequencer, and then
// its place in the build list is its number (the menu is build index 0).
#include <string>

#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class View_VLM_LevelNumber : public Component {
 public:
  static void describe(Schema<View_VLM_LevelNumber>& s);

  void UpdateText();
  // The number shown: the sequencer's fake progress, else this scene's build index.
  int levelNumber() const;

  void onFirstFrame() override;

 private:
  std::string _textPrefix = "Level ";
  std::string _textSufix;
};

}  // namespace qv
