/*
 * Uploads meshes and textures to GL when they are first asked for and hands back the cached copy
 * afterwards. Each lookup compares the stored version with the object's, uploads again when they
 * differ, and stamps the entry with the frame last given to setFrame(). sweep() measures age
 * against those stamps, so its frame number must come from the same count. init() has to run
 * first, because texture() answers null with the white texture made there.
 */
#include "platform/render/GlResources.h"

#include <cstddef>
#include <cstring>

#include "platform/render/FrameData.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace qv {

// Position, normal and uv take 3 + 3 + 2 floats, 32 bytes; any padding would shift what the
// attribute pointers read.
static_assert(sizeof(MeshVertex) == 32, "mesh vertices are uploaded as they are");
// Six vec4s of 16 bytes, one for each of the attributes 3 to 8.
static_assert(sizeof(InstanceData) == 96, "instances are uploaded as they are");

GlResources::~GlResources() {
  for (auto& [id, m] : meshes_) {
    gl_.DeleteVertexArrays(1, &m.vao);
    gl_.DeleteBuffers(1, &m.vbo);
    gl_.DeleteBuffers(1, &m.ibo);
  }
  for (auto& [id, t] : textures_) gl_.DeleteTextures(1, &t.name);
  if (white_) gl_.DeleteTextures(1, &white_);
}

bool GlResources::init() {
  const uint8_t pixel[4] = {255, 255, 255, 255};
  gl_.GenTextures(1, &white_);
  gl_.BindTexture(GL_TEXTURE_2D, white_);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  // GL's default minifying filter expects mipmaps, and with a single level the texture would be
  // incomplete and not sample as white.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return white_ != 0;
}

// The returned reference survives later insertions into the map, but not the sweep() that erases
// its entry. The vertex array is bound here only when it is made or uploaded, so a caller must
// bind it before drawing.
const GpuMesh& GlResources::mesh(const Mesh& mesh, GLuint instanceBuffer) {
  GpuMesh& g = meshes_[mesh.id()];
  if (!g.vao) {
    gl_.GenVertexArrays(1, &g.vao);
    gl_.GenBuffers(1, &g.vbo);
    gl_.GenBuffers(1, &g.ibo);
    gl_.BindVertexArray(g.vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    gl_.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    for (GLuint a = 0; a < 3; ++a) gl_.EnableVertexAttribArray(a);
    gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // The divisor of 1 advances these once per instance instead of once per vertex. Their pointers
    // are not set in this loop.
    for (GLuint a = 3; a < 9; ++a) {
      gl_.EnableVertexAttribArray(a);
      gl_.VertexAttribDivisor(a, 1);
    }
    // The index buffer binding is stored in the vertex array, so it must be made while that array
    // is bound.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  }
  if (g.version != mesh.version()) upload(g, mesh);
  g.lastUsed = frame_;
  return g;
}

void GlResources::upload(GpuMesh& g, const Mesh& mesh) {
  // Bound first, since binding the index buffer below would otherwise alter whichever vertex array
  // was current.
  gl_.BindVertexArray(g.vao);
  gl_.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
  gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices().size() * sizeof(MeshVertex)), mesh.vertices().data(), GL_STATIC_DRAW);
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices().size() * sizeof(uint32_t)), mesh.indices().data(), GL_STATIC_DRAW);
  g.indexCount = GLsizei(mesh.indices().size());
  g.version = mesh.version();
}

GLuint GlResources::texture(const Texture* texture) {
  if (!texture) return white_;
  GpuTexture& g = textures_[texture->id()];
  if (!g.name) gl_.GenTextures(1, &g.name);
  if (g.version != texture->version()) upload(g, *texture);
  g.lastUsed = frame_;
  return g.name;
}

void GlResources::upload(GpuTexture& g, const Texture& t) {
  // GL's first row is the bottom one; our pictures start at the top.
  const size_t row = size_t(t.width()) * 4;
  flipped_.resize(t.pixels().size());
  // With a height of 4, row 0 is copied to row 3 and row 1 to row 2.
  for (int y = 0; y < t.height(); ++y)
    std::memcpy(flipped_.data() + size_t(t.height() - 1 - y) * row, t.pixels().data() + size_t(y) * row, row);
  gl_.BindTexture(GL_TEXTURE_2D, g.name);
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped_.data());
  GLint mag = t.smooth ? GL_LINEAR : GL_NEAREST;
  // Only minifying can use mipmaps, so the magnifying filter stays plain.
  GLint min = t.mipmaps ? (t.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
  if (t.mipmaps) gl_.GenerateMipmap(GL_TEXTURE_2D);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  g.version = t.version();
}

void GlResources::sweep(uint64_t frame, uint64_t frames) {
  if (frame < frames) return;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // With `frames` at 60, an entry last used in frame 10 is kept in frame 70 and released in
    // frame 71.
    if (it->second.lastUsed + frames < frame) {
      gl_.DeleteVertexArrays(1, &it->second.vao);
      gl_.DeleteBuffers(1, &it->second.vbo);
      gl_.DeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.lastUsed + frames < frame) {
      gl_.DeleteTextures(1, &it->second.name);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace qv
