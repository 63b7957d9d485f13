#include "platform/render/RenderSystem.h"

#include "platform/log/Log.h"
#include "platform/render/Font.h"
#include "platform/ui/TextMeasure.h"

namespace qv {
namespace {
// The text measure is process-wide: the newest render system installs its font's, and only that
// one puts the estimate back when it goes.
const RenderSystem* g_measureOwner = nullptr;
}

RenderSystem::RenderSystem(Runtime& runtime) : runtime_(runtime) {
  runtime_.addSystem(*this);
  g_measureOwner = this;
  // Texts are laid out with the font they are drawn with, headless too.
  if (auto font = Font::bundled())
    setTextMeasure([font](std::string_view text, float size, float wrap) { return font->measure(text, size, wrap); });
}

RenderSystem::~RenderSystem() {
  runtime_.removeSystem(*this);
  if (g_measureOwner == this) {
    g_measureOwner = nullptr;
    setTextMeasure({});
  }
}

void RenderSystem::setRenderer(Renderer* renderer) { renderer_ = renderer ? renderer : &null_; }

void RenderSystem::requestCapture(std::string path) { pending_.push_back(std::move(path)); }

Renderer* RenderSystem::captureRenderer() {
  if (renderer_->keepsPixels()) return renderer_;
  if (!captureRenderer_ && factory_ && !factoryFailed_) {
    captureRenderer_ = factory_();
    factoryFailed_ = !captureRenderer_;
  }
  return captureRenderer_.get();
}

bool RenderSystem::renderAndWrite(const std::vector<std::string>& paths) {
  Renderer* r = captureRenderer();
  if (!r) {
    for (auto& p : paths) Log::error("Cannot capture " + p + ": no renderer that keeps pixels could be made");
    failedCaptures_.insert(failedCaptures_.end(), paths.begin(), paths.end());
    return false;
  }
  if (r != renderer_) r->render(frame_);
  const bool read = r->readPixels(image_);
  if (!read) Log::error("Cannot read the rendered frame back");
  bool ok = read;
  for (auto& p : paths) {
    if (read && image_.writePng(p)) continue;
    failedCaptures_.push_back(p);
    ok = false;
  }
  return ok;
}

void RenderSystem::onRender() {
  builder_.build(runtime_, frame_);
  renderer_->render(frame_);
  if (pending_.empty()) return;
  // Captures asked for while writing (a sink that captures) wait for the next frame.
  writing_.swap(pending_);
  renderAndWrite(writing_);
  writing_.clear();
}

bool RenderSystem::captureNow(const std::string& path) {
  builder_.build(runtime_, frame_);
  if (renderer_->keepsPixels()) renderer_->render(frame_);
  return renderAndWrite({path});
}

bool ScreenCapture::captureToPng(const std::string& path) {
  Runtime* runtime = Runtime::current();
  RenderSystem* r = runtime ? runtime->findSystem<RenderSystem>() : nullptr;
  if (!r) {
    Log::error("Cannot capture the screen to " + path + ": nothing is rendering");
    return false;
  }
  r->requestCapture(path);
  return true;
}

}  // namespace qv
