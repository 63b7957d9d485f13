#pragma once
// A text showing the player's level number: the sequencer's fake progress
// between a prefix and a suffix, optionally the number of the next level.
#include <string>

#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class View_FakeSceneProgress : public Component {
 private:
  std::string _textPrefix = "关卡";
  std::string _textSufix;
  bool _update = false;
  bool _showNextLevel = false;

 public:
  static void describe(Schema<View_FakeSceneProgress>& s);

  void onFirstFrame() override;
  void UpdateText();

  void setTexts(std::string prefix, std::string suffix) {
    _textPrefix = std::move(prefix);
    _textSufix = std::move(suffix);
  }
  void setUpdate(bool on) { _update = on; }
  void setShowNextLevel(bool on) { _showNextLevel = on; }
};

}  // namespace qv
