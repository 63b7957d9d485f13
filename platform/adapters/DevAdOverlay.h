#pragma once
// The development ad on screen: a full-screen panel over everything with the
// ad's kind and placement, a countdown and a close button. Closing it ends
// the ad; a rewarded ad closed before its countdown reached zero is not
// earned. The countdown runs in real time, so a paused game still counts.
#include <functional>
#include <string>

#include "platform/adapters/ServiceAdapters.h"
#include "platform/runtime/Component.h"

namespace qv {

class Runtime;
class UiButton;
class UiText;

template <class T>
class Schema;
class Registry;

class DevAdOverlay : public Component {
 public:
  static void describe(Schema<DevAdOverlay>& s);
  static constexpr float kSeconds = 5;

  // Builds the overlay in the runtime's persistent scene; `finished(watched)` runs once at close.
  static DevAdOverlay& open(Runtime& runtime, AdKind kind, const std::string& placement,
                            std::function<void(bool watched)> finished);

  void onFrame() override;
  void Close();

  float remaining() const { return remaining_; }
  UiButton* closeButton() const { return close_; }
  UiText* countdownText() const { return countdown_; }

 private:
  void build(AdKind kind, const std::string& placement);
  std::function<void(bool)> finished_;
  float remaining_ = kSeconds;
  UiButton* close_ = nullptr;
  UiText* countdown_ = nullptr;
};

// The overlay as a DevAds presentation for windowed runs.
void useDevAdOverlay(class DevAds& ads, Runtime& runtime);
void registerAdapterComponents(Registry& registry);

}  // namespace qv
