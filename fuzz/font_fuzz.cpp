// Font files from arbitrary bytes: refused with a reason, or baked and used to lay out text with
// every character the atlas holds, each glyph inside the atlas.
#include <cstdlib>

#include "fuzz/FuzzFile.h"
#include "platform/log/Log.h"
#include "platform/render/Font.h"
#include "platform/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (qv::Log::setConsole(false), true);
  (void)quiet;
  const std::string file = qv::fuzz::inputFile(data, size, ".ttf");
  auto problem = qv::Font::problemWith(file);
  auto font = qv::Font::load(file);
  if (bool(font) == bool(problem)) std::abort();  // the check and the loader disagree
  if (!font) return 0;
  std::string text = "Hammer \xc3\xa7\xc3\xa3o \xe2\x80\x94 \xe2\x82\xac 0123 ?\n";
  for (char c = 32; c < 127; ++c) text += c;
  font->measure(text, 24, 200);
  font->layoutLine(text, {0, 0}, 24, [](const qv::GlyphQuad& q) {
    if (q.uvMin.x < 0 || q.uvMax.x > 1 || q.uvMin.y < 0 || q.uvMax.y > 1) std::abort();
  });
  return 0;
}
