#pragma once
// A remote switch: once the remote configuration is connected, raises its
// hook when the remote value of its key equals the required value.
#include <string>

#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_RemoteEvent : public Component {
 public:
  static void describe(Schema<Behaviour_RemoteEvent>& s);
  void onFirstFrame() override;

  void CheckEvent();
  void CallEvent();

  bool _checkOnStart = true;
  std::string _remoteKey;
  std::string _remoteDefaultValue;
  std::string _requiredRemoteValue;
  EventHook<> _onValueMatch;
};

}  // namespace qv
