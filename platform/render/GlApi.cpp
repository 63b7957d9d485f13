/*
 * Fills the GlApi table by asking the loader for each listed name in turn, stopping at the first
 * one not found, which leaves the later pointers null.
 */
#include "platform/render/GlApi.h"

namespace qv {

bool GlApi::load(GlProcLoader loader, std::string& missing) {
#define QV_GL_LOAD(type, name)                                        \
  name = reinterpret_cast<type>(loader("gl" #name));                  \
  if (!name) {                                                        \
    missing = "gl" #name;                                             \
    return false;                                                     \
  }
  QV_GL_FUNCTIONS(QV_GL_LOAD)
#undef QV_GL_LOAD
  return true;
}

}  // namespace qv
