/*
 * Opens an SDL window with a GL context and a renderer on it, and takes them down in reverse.
 * GlSurface::open goes from video to attributes, window, context and renderer, each step needing
 * the one before. SurfaceRenderer borrows a surface, which must outlive it, and switches to its
 * context before drawing or reading.
 */
#include "platform/app/SdlGl.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/log/Log.h"

namespace qv {
namespace {

bool startVideo(bool offscreen, std::string& driver, std::string& error) {
  // The driver is chosen when video starts, so the hint is of no use once video is running; the
  // surface then shares the driver already in use.
  if (!SDL_WasInit(SDL_INIT_VIDEO) && offscreen) {
    // An explicit choice: SDL would not fall back to this driver by itself.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  }
  bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  // Cleared after success and failure alike, so a later start of video is not forced offscreen.
  if (offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!ok) {
    error = std::string("SDL video cannot start: ") + SDL_GetError();
    return false;
  }
  const char* name = SDL_GetCurrentVideoDriver();
  driver = name ? name : "";
  return true;
}

// SDL reads these attributes while creating the window and the context, so they must be set before
// both.
void requestGlesContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

bool displayAvailable() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return v && *v;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

std::unique_ptr<GlSurface> GlSurface::open(const std::string& title, int width, int height, bool offscreen, bool resizable,
                                           bool hidden, std::string& error) {
  // Owned from the start, so an early return below runs the destructor, which releases just the
  // parts made so far.
  std::unique_ptr<GlSurface> s(new GlSurface());
  if (!startVideo(offscreen, s->driver_, error)) return nullptr;
  // SDL counts the starts of a subsystem; this flag makes the destructor give back one start, and
  // only if there was one.
  s->videoStarted_ = true;
  requestGlesContext();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (hidden) flags |= SDL_WINDOW_HIDDEN;
  s->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!s->window_) {
    error = std::string("no window: ") + SDL_GetError();
    return nullptr;
  }
  s->context_ = SDL_GL_CreateContext(s->window_);
  if (!s->context_) {
    error = std::string("no GL ES 3.0 context: ") + SDL_GetError();
    return nullptr;
  }
  s->makeCurrent();
  // Looking up and calling GL functions needs a current context, so this follows makeCurrent.
  s->renderer_ = GlRenderer::create(&SDL_GL_GetProcAddress, &error);
  if (!s->renderer_) return nullptr;
  return s;
}

GlSurface::~GlSurface() {
  if (context_) {
    makeCurrent();
    // The renderer's GL objects belong to the context, so it has to go while that context still
    // exists and is current.
    renderer_.reset();
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlSurface::makeCurrent() {
  if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
}

void SurfaceRenderer::render(const FrameData& frame) {
  surface_.makeCurrent();
  surface_.renderer().render(frame);
  count(frame);
}

bool SurfaceRenderer::readPixels(Image& out) {
  surface_.makeCurrent();
  return surface_.renderer().readPixels(out);
}

}  // namespace qv
