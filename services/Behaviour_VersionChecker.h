#pragma once
// Raises OnOutdated, once the remote configuration is connected, when the
// remote "game_version" is newer than the installed version and the game has
// a store page to send the player to.
#include <string>

#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_VersionChecker : public Component {
 public:
  static void describe(Schema<Behaviour_VersionChecker>& s);
  void onFirstFrame() override;
  void CheckGameVersions();

  std::string VERSION_KEY() const;

  EventHook<> OnOutdated;
  std::string VERSION_KEY_GA = "game_version";
};

// Clicks of the button on its object open the game's store page.
class Behaviour_GameUrlButton : public Component {
 public:
  static void describe(Schema<Behaviour_GameUrlButton>& s);
  void onFirstFrame() override;

 private:
  void OpenStorePage();
};

}  // namespace qv
