/*
 * Shows a development ad as a canvas in the persistent scene and reports whether it was watched to
 * the end. Opening stores the callback and builds the panel, labels and button; each frame then
 * lowers the remaining time and rewrites the countdown. The button leads to Close, which judges
 * the remaining time, destroys the overlay's object and runs the callback. A DevAds service is
 * connected by giving it a function that opens an overlay for each show.
 */
#include "platform/adapters/DevAdOverlay.h"

#include <cmath>

#include "platform/adapters/DevAds.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiText.h"

namespace qv {

namespace {
UiRect& rectOf(SceneObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size) {
  UiRect& r = o.addComponent<UiRect>();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.anchoredPosition = position;
  r.sizeDelta = size;
  return r;
}

UiText& label(Scene& scene, Transform& parent, const std::string& name, const std::string& text, Vec2 position,
              float fontSize, Color color) {
  SceneObject& o = scene.createObject(name, &parent);
  // Centred on the parent, with a box that grows with the font: size 72 gives a height of 72 * 1.6
  // = 115.2.
  rectOf(o, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {1000, fontSize * 1.6f});
  UiText& t = o.addComponent<UiText>();
  t.setText(text);
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = UiAlign::Center;
  return t;
}
}  // namespace

void DevAdOverlay::describe(Schema<DevAdOverlay>& s) { s.op("Close", &DevAdOverlay::Close); }

void registerAdapterComponents(Registry& registry) { registry.component<DevAdOverlay>("DevAdOverlay"); }

DevAdOverlay& DevAdOverlay::open(Runtime& runtime, AdKind kind, const std::string& placement,
                                 std::function<void(bool)> finished) {
  SceneObject& root = runtime.persistentScene().createObject("DevAdOverlay");
  DevAdOverlay& overlay = root.addComponent<DevAdOverlay>();
  overlay.finished_ = std::move(finished);
  overlay.build(kind, placement);
  return overlay;
}

void DevAdOverlay::build(AdKind kind, const std::string& placement) {
  Scene& scene = runtime().persistentScene();
  SceneObject& root = object();
  UiCanvas& canvas = root.addComponent<UiCanvas>();
  canvas.sortOrder = 32000;  // above every canvas of the game
  canvas.overrideSorting = true;
  canvas.scaleMode = UiScaleMode::ScaleWithScreen;

  SceneObject& panel = scene.createObject("Panel", &root.transform());
  // Anchored from corner to corner of the root with no extra size, which makes the panel cover the
  // whole canvas.
  rectOf(panel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  panel.addComponent<UiImage>().color = Color{0.05f, 0.05f, 0.08f, 0.92f};

  const Color white{1, 1, 1, 1};
  label(scene, panel.transform(), "Kind", kind == AdKind::Rewarded ? "Rewarded ad" : "Interstitial ad", {0, 300}, 72,
        white);
  label(scene, panel.transform(), "Placement", placement.empty() ? "(no placement)" : placement, {0, 180}, 44, white);
  // Starts blank and is kept as a pointer; onFrame writes through it, so it has to be set before
  // build reaches its last line.
  countdown_ = &label(scene, panel.transform(), "Countdown", "", {0, 0}, 96, white);

  SceneObject& button = scene.createObject("Close", &panel.transform());
  rectOf(button, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {420, 150});
  button.addComponent<UiImage>().color = Color{0.85f, 0.25f, 0.2f, 1};
  close_ = &button.addComponent<UiButton>();
  close_->OnClick.addListener(Delegate<void()>(this, &DevAdOverlay::Close));
  label(scene, button.transform(), "Label", "Close", {0, 0}, 56, white);
  // Fills in the countdown at once instead of leaving it blank until the next frame. This call
  // also subtracts a frame's delta: with 5 seconds and a delta of 0.1, the first text is ceil(4.9)
  // = 5.
  onFrame();
}

void DevAdOverlay::onFrame() {
  // Stops at exactly zero: 0.01 left and a delta of 0.016 give 0, not -0.006.
  if (remaining_ > 0) remaining_ = std::max(0.f, remaining_ - time().unscaledDelta);
  // Rounds up so that the number does not reach 0 while time is left: 4.2 reads 5 and 0.3 reads 1.
  countdown_->setText(remaining_ > 0 ? std::to_string(int(std::ceil(remaining_))) : "Reward ready");
}

void DevAdOverlay::Close() {
  // A second call finds the callback already taken and does nothing, so the result is reported
  // once.
  if (!finished_) return;
  // The callback and the watched flag are moved into locals because the members belong to the
  // object destroyed below. The member is also set to null by hand, since a moved-from
  // std::function is not guaranteed to be empty.
  auto finished = std::move(finished_);
  finished_ = nullptr;
  const bool watched = remaining_ <= 0;
  runtime().destroy(object());
  finished(watched);
}

void useDevAdOverlay(DevAds& ads, Runtime& runtime) {
  // The runtime is captured by reference, so it has to outlive the function stored in the service.
  ads.setOverlay([&runtime](AdKind kind, const std::string& placement, std::function<void(bool)> finished) {
    DevAdOverlay::open(runtime, kind, placement, std::move(finished));
  });
}

}  // namespace qv
