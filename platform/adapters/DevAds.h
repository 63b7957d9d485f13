#pragma once
// The development ad service. Every show reports back in later frames, on the
// main thread: in Earn mode an ad shows, a rewarded one earns, and it closes;
// in Fail mode it fails to show. A show asked for while another is on screen
// fails at once, so every rewarded show still ends in exactly one of earned
// and failed. In a window the ad is an overlay (see DevAdOverlay) whose close
// button ends it: closed before the countdown ends, a rewarded ad fails.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/adapters/ServiceAdapters.h"

namespace qv {

class Runtime;

enum class DevAdMode { Earn, Fail };

class DevAds final : public AdService, public std::enable_shared_from_this<DevAds> {
 public:
  struct Shown {
    AdKind kind;
    std::string placement;
  };
  // What a windowed show puts on screen; it calls `finished(watched)` once.
  using Overlay = std::function<void(AdKind kind, const std::string& placement, std::function<void(bool)> finished)>;

  // Made with std::make_shared: its answers in later frames hold it weakly.
  DevAds(Runtime& runtime, DevAdMode mode);
  void setOverlay(Overlay overlay) { overlay_ = std::move(overlay); }

  void show(AdKind kind, const std::string& placement, AdOutcome outcome) override;

  const std::vector<Shown>& shows() const { return shows_; }
  bool showing() const { return showing_; }

 private:
  void finish(AdKind kind, const AdOutcome& outcome, bool watched);
  Runtime& runtime_;
  DevAdMode mode_;
  Overlay overlay_;
  std::vector<Shown> shows_;
  bool showing_ = false;
};

bool parseDevAdMode(const std::string& text, DevAdMode& mode);

}  // namespace qv
