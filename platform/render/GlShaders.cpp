/*
 * Holds the GLSL sources of the lit and flat programs and turns them into linked GL programs. Each
 * build function passes its pair of sources to link(), which compiles both stages, and then looks
 * up the uniform locations for the renderer to set. A failure at any stage travels back as a
 * program of 0, with the GL log in `error`, and the partly built objects are deleted on the way.
 * GL must be current, and the caller owns the finished program.
 */
#include "platform/render/GlShaders.h"

namespace qv {
namespace {

// Locations fixed in the sources, so every mesh's vertex array matches every program.
constexpr const char* kLitVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUvTransform;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  // For rotation times scale, the inverse transpose divides each axis by its squared length.
  vec3 c0 = iModel0.xyz, c1 = iModel1.xyz, c2 = iModel2.xyz;
  vNormal = c0 * (aNormal.x / max(dot(c0, c0), 1e-12)) + c1 * (aNormal.y / max(dot(c1, c1), 1e-12)) +
            c2 * (aNormal.z / max(dot(c2, c2), 1e-12));
  vUv = aUv * iUvTransform.zw + iUvTransform.xy;
  vColor = iColor;
  gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

// Interpolation shortens the normal between vertices, so it is normalised again for each pixel,
// while uToLight must arrive with unit length. A surface turned away from the light gets a diffuse
// term of 0 and keeps the ambient part. With uAmbient 0.3, uLightColor 0.7 and a diffuse term of
// 0.5, the base colour is scaled by 0.3 + 0.35 = 0.65. uUnlit at 1 gives the base colour
// unchanged; alpha is never lit.
constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uUnlit;
out vec4 fragColor;
void main() {
  vec4 base = texture(uTexture, vUv) * vColor;
  float diffuse = max(dot(normalize(vNormal), uToLight), 0.0);
  vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse);
  fragColor = vec4(mix(lit, base.rgb, uUnlit), base.a);
}
)";

// Locations 1 and 2 carry uv and colour here, but normal and uv in the lit program, so flat
// vertices need a vertex array of their own. Positions go straight to the view projection, without
// a model matrix.
constexpr const char* kFlatVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFlatFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Returns 0 on failure, after deleting the shader, so the caller has nothing to release.
GLuint compile(const GlApi& gl, GLenum kind, const char* source, std::string& error) {
  GLuint s = gl.CreateShader(kind);
  gl.ShaderSource(s, 1, &source, nullptr);
  gl.CompileShader(s);
  GLint ok = 0;
  gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Zero-filled, so the message is still a valid string if the driver writes no log.
    char log[1024] = {};
    gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    gl.DeleteShader(s);
    return 0;
  }
  return s;
}

GLuint link(const GlApi& gl, const char* vertex, const char* fragment, std::string& error) {
  GLuint vs = compile(gl, GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  GLuint fs = compile(gl, GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    // The vertex shader did compile, and nothing else would release it.
    gl.DeleteShader(vs);
    return 0;
  }
  GLuint p = gl.CreateProgram();
  gl.AttachShader(p, vs);
  gl.AttachShader(p, fs);
  gl.LinkProgram(p);
  // An attached shader is only marked for deletion and goes away with the program, so this is
  // right whether or not linking succeeded.
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint ok = 0;
  gl.GetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl.GetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    gl.DeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace

bool buildLitProgram(const GlApi& gl, LitProgram& out, std::string& error) {
  out.program = link(gl, kLitVertex, kLitFragment, error);
  if (!out.program) return false;
  // A uniform that the linker dropped as unused gives -1, which GL's uniform calls silently
  // ignore.
  out.viewProjection = gl.GetUniformLocation(out.program, "uViewProjection");
  out.texture = gl.GetUniformLocation(out.program, "uTexture");
  out.toLight = gl.GetUniformLocation(out.program, "uToLight");
  out.lightColor = gl.GetUniformLocation(out.program, "uLightColor");
  out.ambient = gl.GetUniformLocation(out.program, "uAmbient");
  out.unlit = gl.GetUniformLocation(out.program, "uUnlit");
  return true;
}

bool buildFlatProgram(const GlApi& gl, FlatProgram& out, std::string& error) {
  out.program = link(gl, kFlatVertex, kFlatFragment, error);
  if (!out.program) return false;
  out.viewProjection = gl.GetUniformLocation(out.program, "uViewProjection");
  out.texture = gl.GetUniformLocation(out.program, "uTexture");
  return true;
}

}  // namespace qv
