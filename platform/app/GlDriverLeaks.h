#pragma once
// The GL driver leaks a little at exit, as drivers do. Sanitizer builds of the tests and of the
// player leave these libraries out of the leak report; the player also keeps them loaded to the
// end so the report can name them (a library unloaded before the check shows as unknown).
namespace qv {

inline constexpr const char* kGlDriverLeakSuppressions =
    "leak:libgallium\nleak:libLLVM\nleak:libEGL_mesa\nleak:libGLX_mesa\nleak:libglapi\nleak:libdrm\nleak:swrast_dri\nleak:libgbm\n";

}  // namespace qv
