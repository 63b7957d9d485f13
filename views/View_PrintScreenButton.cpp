#include "views/View_PrintScreenButton.h"

#include <filesystem>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Statics.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace qv {
namespace {

View_PrintScreenButton::Capture& captureSlot() {
  static View_PrintScreenButton::Capture capture;
  return capture;
}

bool capture(const std::string& path) {
  if (captureSlot()) return captureSlot()(path);
  return ScreenCapture::captureToPng(path);
}

}  // namespace

void View_PrintScreenButton::describe(Schema<View_PrintScreenButton>& s) {
  s.field("dir", &View_PrintScreenButton::dir).field("_canvasRoots", &View_PrintScreenButton::_canvasRoots);
  s.op("TakeScreenShot", &View_PrintScreenButton::TakeScreenShot).op("UpdateCanvas", &View_PrintScreenButton::UpdateCanvas);
}

void View_PrintScreenButton::setCapture(Capture c) {
  Statics::onReset("View_PrintScreenButton::capture", [] { captureSlot() = nullptr; });
  captureSlot() = std::move(c);
}

std::string View_PrintScreenButton::screenshotPath(const std::string& dir, int32_t index) {
  return dir + "/screenshot_" + std::to_string(index) + ".png";
}

bool View_PrintScreenButton::prepareFolder() const {
  // An empty folder would put the pictures at the root of the file system.
  if (dir.empty()) {
    Log::error("View_PrintScreenButton on " + object().path() + ": no folder is set for the screenshots");
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!ec && std::filesystem::is_directory(dir, ec)) return true;
  std::string why = ec ? ec.message() : "something else has that name";
  Log::error("Cannot save screenshots in \"" + dir + "\": the folder cannot be made (" + why + ")");
  return false;
}

void View_PrintScreenButton::TakeScreenShot() {
  // A picture that was never taken keeps its number for the next one.
  if (!prepareFolder() || !capture(screenshotPath(dir, index))) return;
  ++index;
}

void View_PrintScreenButton::UpdateCanvas() {
  for (const Ref<UiRect>& root : _canvasRoots) {
    if (!root) continue;
    // Parents come before their children here, so outer layouts settle first.
    for (UiLayout* layout : root->object().getComponentsInChildren<UiLayout>())
      if (layout->enabled()) layout->rebuild();
  }
  // Rectangles are computed from their parents on every read, so they need no refresh of their own.
  runtime().system<UiSystem>().refreshLayouts();
}

}  // namespace qv
