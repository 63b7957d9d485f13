#pragma once
// The glyph rasteriser trusts every offset and count in a font file. Before a file reaches it, the
// same reads it will make for the characters we draw are made here against the file's size, so a
// cut or damaged font is refused with a reason instead of being read out of bounds.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct CheckedFont {
  // Horizontal kerning in font units, codepoints.size() squared, row = first character.
  std::vector<int16_t> kerning;
};

// Why `ttf` cannot be drawn from, or nullopt when every read the rasteriser makes for
// `codepoints` stays inside the file. Fills `out` on success.
std::optional<std::string> checkFont(const std::vector<unsigned char>& ttf, const std::vector<uint32_t>& codepoints,
                                     CheckedFont& out);

}  // namespace qv
