#pragma once
// Plays a vibration from an event hook or whenever it is enabled: by name through the haptic
// manager (nothing, silently, when there is none) or directly with its own kind.
#include <string>

#include "platform/haptics/HapticKind.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_Haptic : public Component {
 public:
  static void describe(Schema<Behaviour_Haptic>& s);

  void onEnable() override;

  void PlayHaptic();
  void PlayHaptic(const std::string& haptic);

  void setPlayOnEnable(bool on) { _playOnEnable = on; }
  void setHaptic(std::string name) { _haptic = std::move(name); }
  void setUseHapticManager(bool on) { _useHapticManager = on; }
  void setHapticType(HapticKind kind) { _hapticType = kind; }
  void setDefaultToRegular(bool on) { _defaultToRegular = on; }

 private:
  bool _playOnEnable = false;
  std::string _haptic;
  bool _useHapticManager = true;
  HapticKind _hapticType = HapticKind::Selection;
  bool _defaultToRegular = false;
};

}  // namespace qv
