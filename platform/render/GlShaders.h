#pragma once
// The two programs of the GL backend, in GLSL ES 3.00: lit meshes drawn
// instanced, and flat coloured, textured triangles (sprites, particles,
// lines, UI).
#include <string>

#include "platform/render/GlApi.h"

namespace qv {

struct LitProgram {
  GLuint program = 0;
  GLint viewProjection = -1, texture = -1, toLight = -1, lightColor = -1, ambient = -1, unlit = -1;
};

struct FlatProgram {
  GLuint program = 0;
  GLint viewProjection = -1, texture = -1;
};

// False with the compiler's or linker's message in `error`.
bool buildLitProgram(const GlApi& gl, LitProgram& out, std::string& error);
bool buildFlatProgram(const GlApi& gl, FlatProgram& out, std::string& error);

}  // namespace qv
