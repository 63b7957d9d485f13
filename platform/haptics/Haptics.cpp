/*
 * Turns each haptic request into an entry of the record and, where allowed, a rumble. Patterns and
 * the plain vibration both end in one function that stamps the game time, consults the switch,
 * drives the device and then appends the outcome. Switch, record and device share one state, built
 * on first use.
 */
#include "platform/haptics/Haptics.h"

#include "platform/haptics/ControllerRumble.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Statics.h"

namespace qv {
namespace {

struct State {
  State() { requests.reserve(256); }  // a level's worth of blows before the record grows
  bool enabled = true;
  std::vector<HapticRequest> requests;
  std::unique_ptr<HapticDevice> device = std::make_unique<ControllerRumble>();
};

State& state() {
  static State s;
  // A static's initializer runs once, so the reset is registered a single time, with the first use
  // of the state.
  static bool registered = [] {
    Statics::onReset("Haptics", [] {
      s.enabled = true;
      s.requests.clear();
    });
    return true;
  }();
  (void)registered;
  return s;
}

// 0 when no runtime is current, so a request made then is still recorded.
double gameTime() {
  Runtime* rt = Runtime::current();
  return rt ? rt->time().time : 0.0;
}

void request(HapticRequest r, const Rumble& feel) {
  State& s = state();
  r.time = gameTime();
  r.played = s.enabled;
  // None has 0 milliseconds, so with the switch on it is recorded as played but never reaches the
  // device.
  if (r.played && r.alsoRumble && feel.milliseconds > 0) r.rumbled = s.device->rumble(r.controllerId, feel);
  s.requests.push_back(r);
}

}  // namespace

std::string_view hapticKindName(HapticKind kind) {
  switch (kind) {
    case HapticKind::Selection: return "Selection";
    case HapticKind::Success: return "Success";
    case HapticKind::Warning: return "Warning";
    case HapticKind::Failure: return "Failure";
    case HapticKind::LightImpact: return "LightImpact";
    case HapticKind::MediumImpact: return "MediumImpact";
    case HapticKind::HeavyImpact: return "HeavyImpact";
    case HapticKind::RigidImpact: return "RigidImpact";
    case HapticKind::SoftImpact: return "SoftImpact";
    case HapticKind::None: return "None";
  }
  // Reached by a number outside the enumerators, which a cast from a stored integer can give.
  return "None";
}

// Rough desktop stand-ins for the phone patterns: impacts short, notifications longer.
Rumble Haptics::rumbleOf(HapticKind kind) {
  switch (kind) {
    case HapticKind::Selection: return {0.1f, 0.25f, 20};
    case HapticKind::Success: return {0.4f, 0.6f, 150};
    case HapticKind::Warning: return {0.6f, 0.6f, 200};
    case HapticKind::Failure: return {0.8f, 0.9f, 300};
    case HapticKind::LightImpact: return {0.2f, 0.3f, 40};
    case HapticKind::MediumImpact: return {0.5f, 0.5f, 60};
    case HapticKind::HeavyImpact: return {1.0f, 1.0f, 80};
    case HapticKind::RigidImpact: return {0.3f, 1.0f, 40};
    case HapticKind::SoftImpact: return {0.6f, 0.2f, 80};
    case HapticKind::None: return {};
  }
  return {};
}

void Haptics::play(HapticKind kind, bool fallbackToRegular, bool alsoRumble, int controllerId) {
  HapticRequest r;
  r.kind = kind;
  r.fallbackToRegular = fallbackToRegular;
  r.alsoRumble = alsoRumble;
  r.controllerId = controllerId;
  request(r, rumbleOf(kind));
}

void Haptics::vibrate() {
  HapticRequest r;
  // The kind stays None, so this flag is what tells the entry from a pattern; controllerId stays
  // -1.
  r.plain = true;
  r.alsoRumble = true;
  request(r, {0.7f, 0.7f, 400});
}

void Haptics::setEnabled(bool on) { state().enabled = on; }
bool Haptics::enabled() { return state().enabled; }

// The live record, not a copy: a later request may move its storage, so don't hold references to
// entries across one.
const std::vector<HapticRequest>& Haptics::requests() { return state().requests; }
void Haptics::clearRequests() { state().requests.clear(); }

void Haptics::useDevice(std::unique_ptr<HapticDevice> device) {
  state().device = device ? std::move(device) : std::make_unique<ControllerRumble>();
}

}  // namespace qv
