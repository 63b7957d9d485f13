// Pictures from arbitrary bytes: refused with a reason, or decoded within the size caps.
#include <cstdlib>

#include "fuzz/FuzzFile.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (qv::Log::setConsole(false), true);
  (void)quiet;
  std::string why;
  auto t = qv::Texture::decodeFile(qv::fuzz::inputFile(data, size, ".png"), why);
  if (!t) {
    if (why.empty()) std::abort();
    return 0;
  }
  if (t->width() > qv::Texture::kMaxSide || t->height() > qv::Texture::kMaxSide ||
      t->pixels().size() != size_t(t->width()) * size_t(t->height()) * 4)
    std::abort();
  return 0;
}
