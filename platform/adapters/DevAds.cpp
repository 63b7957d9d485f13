/*
 * Records and logs each ad request and answers it through callbacks posted to the runtime. An
 * accepted show raises the showing flag and posts a step that reports onShow, then gives a finish
 * function to the overlay, or posts it when there is no overlay. Finishing lowers the flag,
 * reports the reward result for a rewarded ad, and closes.
 */
#include "platform/adapters/DevAds.h"

#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"

namespace qv {

namespace {
const char* kindName(AdKind kind) { return kind == AdKind::Rewarded ? "rewarded" : "interstitial"; }
const char* withArticle(AdKind kind) { return kind == AdKind::Rewarded ? "a rewarded" : "an interstitial"; }
void call(const std::function<void()>& f) {
  if (f) f();
}
}  // namespace

bool parseDevAdMode(const std::string& text, DevAdMode& mode) {
  // The match is exact; any other text, "Earn" included, returns false and leaves mode as it was.
  if (text == "earn") mode = DevAdMode::Earn;
  else if (text == "fail") mode = DevAdMode::Fail;
  else return false;
  return true;
}

DevAds::DevAds(Runtime& runtime, DevAdMode mode) : runtime_(runtime), mode_(mode) {}

void DevAds::show(AdKind kind, const std::string& placement, AdOutcome outcome) {
  // Recorded ahead of the checks, so refused and failed shows are in the list too.
  shows_.push_back({kind, placement});
  if (showing_) {
    Log::warning(std::string("Ads: ") + withArticle(kind) + " ad was asked for while another is showing; it fails.");
    // The flag is left alone here because it belongs to the ad already showing; the refused show
    // gets onFail without onClose.
    runtime_.post([outcome] { call(outcome.onFail); });
    return;
  }
  if (mode_ == DevAdMode::Fail) {
    Log::info(std::string("Ads: the ") + kindName(kind) + " ad for placement \"" + placement + "\" failed to show.");
    runtime_.post([outcome] { call(outcome.onFail); });
    return;
  }
  Log::info(std::string("Ads: showing ") + withArticle(kind) + " ad for placement \"" + placement + "\".");
  // Raised now and not in the posted step, so that a second request made before that step runs is
  // refused.
  showing_ = true;
  std::weak_ptr<DevAds> weak = weak_from_this();
  runtime_.post([weak, kind, placement, outcome] {
    auto self = weak.lock();
    if (!self) return;  // the service was replaced; its shows go with it
    call(outcome.onShow);
    auto finish = [weak, kind, outcome](bool watched) {
      if (auto ads = weak.lock()) ads->finish(kind, outcome, watched);
    };
    if (self->overlay_) self->overlay_(kind, placement, finish);
    else self->runtime_.post([finish] { finish(true); });
  });
}

void DevAds::finish(AdKind kind, const AdOutcome& outcome, bool watched) {
  // Lowered before the callbacks run, so onEarn, onFail or onClose can ask for the next ad and
  // have it accepted.
  showing_ = false;
  if (kind == AdKind::Rewarded) {
    if (watched) call(outcome.onEarn);
    else call(outcome.onFail);
  }
  call(outcome.onClose);
}

}  // namespace qv
