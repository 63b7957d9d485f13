// Font files from arbitrary bytes: the font check refuses them with a reason, or every glyph of
// a handful of characters it let through is rasterised as the font loader does (the same packer
// and glyph size), each inside the atlas.
//
// The player bakes some two hundred characters into a 1024x1024 atlas and the check kerns every
// pair of them; here a few characters, spread over the ranges the player draws, go through the
// same reads at a small fraction of the cost. The rasteriser is compiled into this program, so
// the sanitizers see its reads of the file and not only the check's.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/render/FontCheck.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

// A space, the fallback '?', letters that kern, a digit, Latin-1 and the typographic marks.
const std::vector<uint32_t> kCharacters = {' ',  '?',  'A',  'V',    'a',    'f',    'i',    '0',
                                           0xA0, 0xE7, 0xFF, 0x2014, 0x201C, 0x2022, 0x2026, 0x20AC};
constexpr int kAtlas = 256;
constexpr float kBakedSize = 64;  // the loader's
constexpr int kPadding = 4;

void rasterise(const unsigned char* ttf) {
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, ttf, 0)) std::abort();  // the check let through what the rasteriser cannot open
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  (void)stbtt_ScaleForPixelHeight(&info, kBakedSize);

  std::vector<unsigned char> coverage(size_t(kAtlas) * kAtlas);
  std::vector<stbtt_packedchar> chars(kCharacters.size());
  std::vector<int> codepoints(kCharacters.begin(), kCharacters.end());
  stbtt_pack_range range{};
  range.font_size = kBakedSize;
  range.array_of_unicode_codepoints = codepoints.data();
  range.num_chars = int(codepoints.size());
  range.chardata_for_range = chars.data();
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, coverage.data(), kAtlas, kAtlas, 0, kPadding, nullptr)) std::abort();
  stbtt_PackFontRanges(&pack, ttf, 0, &range, 1);  // glyphs too large for the atlas are left out
  stbtt_PackEnd(&pack);
  for (const stbtt_packedchar& c : chars)
    if (c.x1 > kAtlas || c.y1 > kAtlas || c.x0 > c.x1 || c.y0 > c.y1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Exactly the file's bytes, so a read past its end lands outside the allocation.
  const std::vector<unsigned char> ttf(data, data + size);
  qv::CheckedFont checked;
  if (auto problem = qv::checkFont(ttf, kCharacters, checked)) {
    if (problem->empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (checked.kerning.size() != kCharacters.size() * kCharacters.size()) std::abort();
  rasterise(ttf.data());
  return 0;
}
