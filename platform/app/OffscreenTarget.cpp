/*
 * Renders frames on a hidden GL surface and reads them back as images. create opens the surface
 * and is the only way to get a target, so the other methods use surface_ without checking it. They
 * make its context current first, because a window's context may be the current one.
 */
#include "platform/app/OffscreenTarget.h"

#include "platform/app/SdlGl.h"
#include "platform/log/Log.h"

namespace qv {

std::unique_ptr<OffscreenTarget> OffscreenTarget::create(OffscreenOptions options, std::string* error) {
  std::unique_ptr<OffscreenTarget> t(new OffscreenTarget());
  std::string why;
  // Without a display the offscreen driver is used even if the options did not force it.
  bool offscreen = options.forceOffscreenDriver || !displayAvailable();
  // The window's own size does not matter: frames are drawn into a framebuffer of their size.
  t->surface_ = GlSurface::open("qorva offscreen", 16, 16, offscreen, false, true, why);
  if (!t->surface_) {
    Log::error("No offscreen rendering: " + why);
    if (error) *error = why;
    return nullptr;
  }
  return t;
}

RenderSystem::RendererFactory OffscreenTarget::factory(OffscreenOptions options) {
  // The options are copied into the closure, which can therefore outlive the caller's own.
  return [options]() -> std::unique_ptr<Renderer> { return create(options); };
}

OffscreenTarget::OffscreenTarget() = default;
OffscreenTarget::~OffscreenTarget() = default;

void OffscreenTarget::render(const FrameData& frame) {
  surface_->makeCurrent();
  surface_->renderer().render(frame);
  count(frame);
}

bool OffscreenTarget::readPixels(Image& out) {
  surface_->makeCurrent();
  return surface_->renderer().readPixels(out);
}

bool OffscreenTarget::captureToPng(const std::string& path) { return readPixels(image_) && image_.writePng(path); }

std::string OffscreenTarget::description() const {
  surface_->makeCurrent();
  return surface_->renderer().description() + " on SDL's " + surface_->videoDriver() + " driver";
}

}  // namespace qv
