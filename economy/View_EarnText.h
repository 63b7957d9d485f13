#pragma once
// Shows the coins earned since the level began between a prefix and a suffix.
#include <string>

#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class View_EarnText : public Component {
 private:
  bool _update = false;
  bool _awake = true;
  std::string _prefix;
  std::string _sufix;

 public:
  static void describe(Schema<View_EarnText>& s);

  void onEnable() override;
  void onFrame() override;
  void UpdateText();

  void configure(bool update, bool awake, std::string prefix, std::string suffix) {
    _update = update;
    _awake = awake;
    _prefix = std::move(prefix);
    _sufix = std::move(suffix);
  }
};

}  // namespace qv
