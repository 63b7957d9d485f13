/*
 * Compares one remote configuration value with a required one and raises a hook on a match. The
 * first frame hands the check to the remote configuration's connection callback, and the schema
 * operations allow it to be run at other times too.
 */
#include "services/Behaviour_RemoteEvent.h"

#include "platform/log/Log.h"
#include "platform/schema/Schema.h"
#include "services/QorvaRemoteConfig.h"

namespace qv {

void Behaviour_RemoteEvent::describe(Schema<Behaviour_RemoteEvent>& s) {
  s.field("_checkOnStart", &Behaviour_RemoteEvent::_checkOnStart)
      .field("_remoteKey", &Behaviour_RemoteEvent::_remoteKey)
      .field("_remoteDefaultValue", &Behaviour_RemoteEvent::_remoteDefaultValue)
      .field("_requiredRemoteValue", &Behaviour_RemoteEvent::_requiredRemoteValue);
  s.hook("_onValueMatch", &Behaviour_RemoteEvent::_onValueMatch);
  s.op("CheckEvent", &Behaviour_RemoteEvent::CheckEvent).op("CallEvent", &Behaviour_RemoteEvent::CallEvent);
}

void Behaviour_RemoteEvent::onFirstFrame() {
  if (_checkOnStart) QorvaRemoteConfig::DoOnRemoteConnected(Delegate<void()>(this, &Behaviour_RemoteEvent::CheckEvent));
}

void Behaviour_RemoteEvent::CheckEvent() {
  const std::string value = QorvaRemoteConfig::GetValue(_remoteKey, _remoteDefaultValue);
  // An exact, case-sensitive match: a required "true" is not met by "True".
  if (value == _requiredRemoteValue) _onValueMatch.raise();
  Log::info("Remote value of `" + _remoteKey + "` is `" + value + "`.");
}

// Raises the hook without looking at the remote value.
void Behaviour_RemoteEvent::CallEvent() { _onValueMatch.raise(); }

}  // namespace qv
