#pragma once
// GPU copies of meshes and textures, made on first use and made again when
// the CPU side's version changes. Keyed by the objects' process-unique ids, so
// a freed mesh can never be mistaken for a new one at the same address;
// entries unused for a while are released.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/GlApi.h"

namespace qv {

class Mesh;
class Texture;

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  uint64_t version = 0;
  uint64_t lastUsed = 0;
};

class GlResources {
 public:
  explicit GlResources(const GlApi& gl) : gl_(gl) {}
  ~GlResources();  // needs the context current
  GlResources(const GlResources&) = delete;
  GlResources& operator=(const GlResources&) = delete;

  bool init();
  // The mesh's vertex array, with the instance attributes reading from instanceBuffer.
  const GpuMesh& mesh(const Mesh& mesh, GLuint instanceBuffer);
  // The texture's name; a white pixel for null.
  GLuint texture(const Texture* texture);
  // Releases what was not used during the last `frames` frames.
  void sweep(uint64_t frame, uint64_t frames);
  void setFrame(uint64_t frame) { frame_ = frame; }

 private:
  struct GpuTexture {
    GLuint name = 0;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
  };
  void upload(GpuMesh& g, const Mesh& mesh);
  void upload(GpuTexture& g, const Texture& texture);

  const GlApi& gl_;
  GLuint white_ = 0;
  uint64_t frame_ = 0;
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  std::vector<uint8_t> flipped_;
};

}  // namespace qv
