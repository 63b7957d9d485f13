#pragma once
// Watches the internet connection while a level is played: a failed probe
// pauses the game (when asked) and raises OnConnectionLost, and so does
// sending the application away mid-level. After a loss the checks stay off
// until the component starts again.
#include <string>

#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_ConnectionCheck : public Component {
 public:
  static void describe(Schema<Behaviour_ConnectionCheck>& s);
  // A well-known public site; project.json's "connection.probeUrl" replaces it.
  static constexpr const char* kDefaultProbeUrl = "http://example.com/";

  EventHook<> OnConnectionLost;

  void onFirstFrame() override;
  void onDisable() override;
  void onAppPause(bool paused) override;
  void onAppFocus(bool focused) override;

  void CheckConnection();

  float _checkInterval = 1;
  bool _pauseGame = true;

 private:
  std::string probeUrl() const;
  void leftPlay(bool away);
  void probeFailed();
  bool probing_ = false;
};

}  // namespace qv
