/*
 * Keeps a single list of GL functions and expands it twice: into the pointer members of GlApi, and
 * in load into the lookups that fill them, so the two cannot drift apart. The members start null,
 * so load must have succeeded before any of them is called. Prototypes are switched off ahead of
 * the GL header, which then supplies only the types, constants and pointer typedefs used here.
 */
#pragma once
// The GL ES 3.0 functions the renderer calls, looked up through the context's
// own loader (SDL_GL_GetProcAddress), so the same code runs on a GL ES
// context and on desktop GL, and nothing links a GL library directly.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

#include <string>

namespace qv {

using GlProcLoader = void* (*)(const char* name);

// Each entry pairs a pointer type with the function's name without its gl prefix.
// X(PFNGLENABLEPROC, Enable) becomes the member Enable, and in load a lookup of "glEnable". To
// call another GL function, add its entry here and nothing else. One name the context lacks makes
// the whole load fail, so an entry must exist on every context the renderer is meant to run on.
#define QV_GL_FUNCTIONS(X)                                                                                    \
  X(PFNGLGETSTRINGPROC, GetString) X(PFNGLGETERRORPROC, GetError) X(PFNGLGETINTEGERVPROC, GetIntegerv)        \
  X(PFNGLVIEWPORTPROC, Viewport) X(PFNGLSCISSORPROC, Scissor) X(PFNGLENABLEPROC, Enable)                      \
  X(PFNGLDISABLEPROC, Disable) X(PFNGLCLEARCOLORPROC, ClearColor) X(PFNGLCLEARPROC, Clear)                   \
  X(PFNGLCLEARDEPTHFPROC, ClearDepthf) X(PFNGLDEPTHFUNCPROC, DepthFunc) X(PFNGLDEPTHMASKPROC, DepthMask)      \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate) X(PFNGLCULLFACEPROC, CullFace)                            \
  X(PFNGLFRONTFACEPROC, FrontFace) X(PFNGLCREATESHADERPROC, CreateShader) X(PFNGLSHADERSOURCEPROC, ShaderSource) \
  X(PFNGLCOMPILESHADERPROC, CompileShader) X(PFNGLGETSHADERIVPROC, GetShaderiv)                               \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog) X(PFNGLDELETESHADERPROC, DeleteShader)                       \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram) X(PFNGLATTACHSHADERPROC, AttachShader)                             \
  X(PFNGLLINKPROGRAMPROC, LinkProgram) X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                 \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog) X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                   \
  X(PFNGLUSEPROGRAMPROC, UseProgram) X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                       \
  X(PFNGLUNIFORM1IPROC, Uniform1i) X(PFNGLUNIFORM1FPROC, Uniform1f) X(PFNGLUNIFORM3FPROC, Uniform3f)          \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv) X(PFNGLGENBUFFERSPROC, GenBuffers)                           \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers) X(PFNGLBINDBUFFERPROC, BindBuffer) X(PFNGLBUFFERDATAPROC, BufferData) \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays) X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)             \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray) X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)   \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer) X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)   \
  X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced) X(PFNGLDRAWARRAYSPROC, DrawArrays)                 \
  X(PFNGLGENTEXTURESPROC, GenTextures) X(PFNGLDELETETEXTURESPROC, DeleteTextures)                             \
  X(PFNGLBINDTEXTUREPROC, BindTexture) X(PFNGLTEXIMAGE2DPROC, TexImage2D) X(PFNGLTEXPARAMETERIPROC, TexParameteri) \
  X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap) X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                         \
  X(PFNGLPIXELSTOREIPROC, PixelStorei) X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                           \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers) X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)             \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                                               \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus) X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)   \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers) X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)         \
  X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage) X(PFNGLREADPIXELSPROC, ReadPixels)                     \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer) X(PFNGLFINISHPROC, Finish)

// The members are plain function pointers, called as gl.Enable(...). Since load returns at the
// first failure, a table it returned false for may be partly filled.
struct GlApi {
#define QV_GL_MEMBER(type, name) type name = nullptr;
  QV_GL_FUNCTIONS(QV_GL_MEMBER)
#undef QV_GL_MEMBER

  // Looks every function up; false with the first missing name in `missing`.
  bool load(GlProcLoader loader, std::string& missing);
};

}  // namespace qv
