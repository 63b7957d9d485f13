/*
 * Draws a FrameData into an offscreen framebuffer, which readPixels copies out and present scales
 * onto the window. create hands out a renderer only once the functions, programs and buffers are
 * all in place. render uploads the frame's instances and flat vertices once, then draws each
 * camera's batches and after them its runs, and finally the UI over the whole target. GL state
 * carries over from call to call, so each step sets what it depends on, and the context must be
 * current throughout.
 */
#include "platform/render/GlRenderer.h"

#include <cmath>
#include <cstddef>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"

namespace qv {
namespace {
// Both how often render calls sweep and the second number it passes to it; ten seconds at 60
// frames a second.
constexpr uint64_t kSweepFrames = 600;

// Rounds to the nearest pixel: 359.5 becomes 360, where a plain cast would give 359.
GLint px(float v) { return GLint(std::lround(v)); }
}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::create(GlProcLoader loader, std::string* error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  std::string why;
  // On failure the unique_ptr destroys the half-built renderer, so the destructor must cope with
  // handles that were never made.
  if (!r->init(loader, why)) {
    Log::error("The GL renderer cannot start: " + why);
    if (error) *error = why;
    return nullptr;
  }
  return r;
}

bool GlRenderer::init(GlProcLoader loader, std::string& error) {
  if (!loader || !gl_.load(loader, error)) {
    // load has left the missing name in `error`, and it is wrapped into a sentence here.
    error = "the GL function " + error + " is missing";
    return false;
  }
  if (!buildLitProgram(gl_, lit_, error) || !buildFlatProgram(gl_, flat_, error) || !resources_.init()) return false;
  gl_.GenBuffers(1, &instanceBuffer_);
  gl_.GenBuffers(1, &flatBuffer_);
  gl_.GenVertexArrays(1, &flatVao_);
  gl_.BindVertexArray(flatVao_);
  // The buffer must be bound before the pointers are set, because each pointer records the buffer
  // bound at that moment. Later uploads refill this same buffer, so the layout is set up only
  // once.
  gl_.BindBuffer(GL_ARRAY_BUFFER, flatBuffer_);
  gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(offsetof(FlatVertex, position)));
  gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(offsetof(FlatVertex, uv)));
  // Reads r, g, b and a as four adjacent bytes, normalised so that 255 arrives in the shader as
  // 1.0.
  gl_.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(FlatVertex), reinterpret_cast<void*>(offsetof(FlatVertex, r)));
  for (GLuint a = 0; a < 3; ++a) gl_.EnableVertexAttribArray(a);
  gl_.BindVertexArray(0);
  ready_ = gl_.GetError() == GL_NO_ERROR;
  if (!ready_) error = "setting up buffers failed";
  return ready_;
}

GlRenderer::~GlRenderer() {
  if (!gl_.DeleteBuffers) return;
  releaseTarget();
  gl_.DeleteBuffers(1, &instanceBuffer_);
  gl_.DeleteBuffers(1, &flatBuffer_);
  gl_.DeleteVertexArrays(1, &flatVao_);
  if (lit_.program) gl_.DeleteProgram(lit_.program);
  if (flat_.program) gl_.DeleteProgram(flat_.program);
}

std::string GlRenderer::description() const {
  auto text = [&](GLenum e) {
    const GLubyte* s = gl_.GetString(e);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return text(GL_VERSION) + " (" + text(GL_RENDERER) + ")";
}

void GlRenderer::releaseTarget() {
  if (framebuffer_) gl_.DeleteFramebuffers(1, &framebuffer_);
  if (colorBuffer_) gl_.DeleteRenderbuffers(1, &colorBuffer_);
  if (depthBuffer_) gl_.DeleteRenderbuffers(1, &depthBuffer_);
  // Zeroed handles mark the target as gone, so a second release does nothing and ensureTarget
  // builds a new one.
  framebuffer_ = colorBuffer_ = depthBuffer_ = 0;
  width_ = height_ = 0;
}

bool GlRenderer::ensureTarget(int width, int height) {
  if (framebuffer_ && width == width_ && height == height_) return true;
  releaseTarget();
  // Checked after the release, so a frame of no size leaves no target, and readPixels and present
  // then return early.
  if (width <= 0 || height <= 0) return false;
  gl_.GenFramebuffers(1, &framebuffer_);
  gl_.GenRenderbuffers(1, &colorBuffer_);
  gl_.GenRenderbuffers(1, &depthBuffer_);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
  gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::error("A " + std::to_string(width) + "x" + std::to_string(height) + " framebuffer cannot be made");
    releaseTarget();
    return false;
  }
  // The size is recorded only for a complete framebuffer. After a failure the next frame tries
  // again.
  width_ = width;
  height_ = height;
  return true;
}

void GlRenderer::render(const FrameData& frame) {
  count(frame);
  if (!ready_ || !ensureTarget(frame.width, frame.height)) return;
  resources_.setFrame(stats_.frames);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // Clearing obeys both the scissor box and the depth mask, so they are opened first. Otherwise
  // part of the old picture, or its depth, could remain.
  gl_.Disable(GL_SCISSOR_TEST);
  gl_.Viewport(0, 0, width_, height_);
  gl_.DepthMask(GL_TRUE);
  gl_.ClearColor(frame.background.r, frame.background.g, frame.background.b, frame.background.a);
  gl_.ClearDepthf(1);
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // One upload of everything the frame draws; draws then read it at offsets.
  gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(frame.instances.size() * sizeof(InstanceData)), frame.instances.data(), GL_STREAM_DRAW);
  gl_.BindBuffer(GL_ARRAY_BUFFER, flatBuffer_);
  gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(frame.vertices.size() * sizeof(FlatVertex)), frame.vertices.data(), GL_STREAM_DRAW);
  gl_.ActiveTexture(GL_TEXTURE0);

  for (const CameraPass& pass : frame.passes) drawPass(frame, pass);

  // The UI covers the whole target in pixels, over every camera.
  gl_.Disable(GL_SCISSOR_TEST);
  gl_.Viewport(0, 0, width_, height_);
  // The UI is layered purely by drawing order. The camera passes left the depth test on, and with
  // it scene depth could hide widgets.
  gl_.Disable(GL_DEPTH_TEST);
  drawRuns(frame, Mat4::pixels(float(width_), float(height_)), frame.firstUiRun, frame.uiRunCount);
  gl_.BindVertexArray(0);
  if (stats_.frames % kSweepFrames == 0) resources_.sweep(stats_.frames, kSweepFrames);
}

void GlRenderer::drawPass(const FrameData& frame, const CameraPass& pass) {
  GLint x = px(pass.pixelRect.x), y = px(pass.pixelRect.y), w = px(pass.pixelRect.width), h = px(pass.pixelRect.height);
  gl_.Viewport(x, y, w, h);
  // The viewport does not limit a clear, but the scissor box does. Without it a camera covering a
  // corner would wipe the whole target.
  gl_.Enable(GL_SCISSOR_TEST);
  gl_.Scissor(x, y, w, h);
  gl_.DepthMask(GL_TRUE);
  if (pass.clear == CameraClear::Color) {
    gl_.ClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (pass.clear == CameraClear::DepthOnly) {
    gl_.Clear(GL_DEPTH_BUFFER_BIT);
  }
  gl_.Enable(GL_DEPTH_TEST);
  // Equal depth passes, so a mesh drawn again for its next material slot is not rejected by its
  // own first drawing.
  gl_.DepthFunc(GL_LEQUAL);
  // Batches go first so that the flat runs, which test depth but do not write it, are hidden
  // behind solid meshes.
  drawBatches(frame, pass);
  drawRuns(frame, pass.viewProjection, pass.firstRun, pass.runCount);
}

void GlRenderer::drawBatches(const FrameData& frame, const CameraPass& pass) {
  if (pass.batchCount == 0) return;
  gl_.UseProgram(lit_.program);
  gl_.UniformMatrix4fv(lit_.viewProjection, 1, GL_FALSE, pass.viewProjection.m);
  gl_.Uniform1i(lit_.texture, 0);
  const Lighting& l = frame.lighting;
  // Negated because the shader is given the direction towards the light.
  gl_.Uniform3f(lit_.toLight, -l.direction.x, -l.direction.y, -l.direction.z);
  gl_.Uniform3f(lit_.lightColor, l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity);
  gl_.Uniform3f(lit_.ambient, l.ambient.r, l.ambient.g, l.ambient.b);
  // Faces whose triangles turn clockwise on screen face the camera (see Mesh).
  gl_.Enable(GL_CULL_FACE);
  gl_.FrontFace(GL_CW);
  gl_.CullFace(GL_BACK);
  for (uint32_t i = pass.firstBatch; i < pass.firstBatch + pass.batchCount; ++i) {
    const MeshBatch& b = frame.batches[i];
    if (b.blended) {
      gl_.Enable(GL_BLEND);
      // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1
      // * 0.5 = 1, where the colour factors would give 0.75.
      gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      gl_.DepthMask(GL_FALSE);
    } else {
      gl_.Disable(GL_BLEND);
      gl_.DepthMask(GL_TRUE);
    }
    gl_.Uniform1f(lit_.unlit, b.unlit ? 1.0f : 0.0f);
    gl_.BindTexture(GL_TEXTURE_2D, resources_.texture(b.texture));
    const GpuMesh& m = resources_.mesh(*b.mesh, instanceBuffer_);
    gl_.BindVertexArray(m.vao);
    // The array buffer binding is not part of a vertex array, so it is set again before the
    // pointers below are recorded into the mesh's.
    gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // GL ES 3.0 has no draw call that takes a first instance, so the attributes are moved to the
    // batch's start instead. With instances of 96 bytes, a batch starting at instance 3 reads from
    // byte 288.
    const size_t base = size_t(b.firstInstance) * sizeof(InstanceData);
    // The matrix takes attributes 3 to 6, four floats or 16 bytes each.
    for (GLuint c = 0; c < 4; ++c)
      gl_.VertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(base + c * 16));
    gl_.VertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
    gl_.VertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(base + offsetof(InstanceData, uvTransform)));
    gl_.DrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.instanceCount));
  }
  gl_.Disable(GL_CULL_FACE);
  gl_.DepthMask(GL_TRUE);
}

void GlRenderer::drawRuns(const FrameData& frame, const Mat4& viewProjection, uint32_t first, uint32_t count) {
  if (count == 0) return;
  gl_.UseProgram(flat_.program);
  gl_.UniformMatrix4fv(flat_.viewProjection, 1, GL_FALSE, viewProjection.m);
  gl_.Uniform1i(flat_.texture, 0);
  gl_.Disable(GL_CULL_FACE);
  gl_.Enable(GL_BLEND);
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended things test against what is drawn but leave the depth to the solid ones.
  gl_.DepthMask(GL_FALSE);
  gl_.BindVertexArray(flatVao_);
  for (uint32_t i = first; i < first + count; ++i) {
    const FlatRun& r = frame.runs[i];
    gl_.BindTexture(GL_TEXTURE_2D, resources_.texture(r.texture));
    // The vertex array always points at the start of the flat buffer, and firstVertex picks the
    // run's part of it.
    gl_.DrawArrays(GL_TRIANGLES, GLint(r.firstVertex), GLsizei(r.vertexCount));
  }
  gl_.DepthMask(GL_TRUE);
  gl_.Disable(GL_BLEND);
}

bool GlRenderer::readPixels(Image& out) {
  if (!framebuffer_) return false;
  out.width = width_;
  out.height = height_;
  out.pixels.resize(size_t(width_) * size_t(height_) * 4);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
  // GL returns the bottom row first, so the rows are turned over to put the top one first.
  out.flipRows();
  return gl_.GetError() == GL_NO_ERROR;
}

void GlRenderer::present(int windowWidth, int windowHeight, int x, int y, int width, int height) {
  if (!framebuffer_) return;
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl_.Disable(GL_SCISSOR_TEST);
  gl_.Viewport(0, 0, windowWidth, windowHeight);
  gl_.ClearColor(0, 0, 0, 1);
  // Blackens the whole window first, so whatever the picture does not cover shows as bars: 1280 x
  // 720 at y = 40 in a 1280 x 800 window leaves 40 pixels above and below.
  gl_.Clear(GL_COLOR_BUFFER_BIT);
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Scales the target to the given rectangle, whose y counts from the window's bottom. A blit is
  // cut by the scissor box too, another reason it is off.
  gl_.BlitFramebuffer(0, 0, width_, height_, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace qv
