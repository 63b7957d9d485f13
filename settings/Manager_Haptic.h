#pragma once
// Plays named vibrations from its list through the haptics library. The first manager stays in
// charge: a later one removes itself (the component only) as it is created.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "settings/Vibration.h"

namespace qv {

template <class T>
class Schema;

class Manager_Haptic : public Singleton<Manager_Haptic, SingletonPolicy::FirstWins> {
 public:
  static void describe(Schema<Manager_Haptic>& s);
  bool onSecondInstance() override;

  void PlayVibration(const std::string& _vibrationName);

  const std::vector<Vibration>& vibrations() const { return _vibrations; }
  void setVibrations(std::vector<Vibration> v) { _vibrations = std::move(v); }

 private:
  std::vector<Vibration> _vibrations;
};

}  // namespace qv
