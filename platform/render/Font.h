#pragma once
// A TrueType font baked once into a glyph atlas, for text of any size: glyphs
// are drawn scaled from the baked size. Covers printable ASCII, Latin-1 (so
// Portuguese and most western texts) and a few typographic marks; any other
// character shows as '?'.
//
// Lines break at '\n' and, when a wrap width is given, at spaces; a word
// longer than the width is broken between characters. measure() and
// layout() agree, so text is measured exactly as it is drawn.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Math.h"

namespace qv {

class Texture;

struct GlyphQuad {
  Rect rect;       // pixels, y up
  Vec2 uvMin, uvMax;  // in the atlas texture
};

class Font {
 public:
  ~Font();
  // Null, with a logged error, when the file cannot be read or is not a font.
  static std::shared_ptr<Font> load(const std::string& ttfFile);
  // Why the file cannot be used as a font, or nullopt when it can; reads it as load() would.
  static std::optional<std::string> problemWith(const std::string& ttfFile);
  // The bundled font: fonts/DejaVuSans.ttf in the project, else the framework's (BundledFiles.h);
  // loaded once.
  static std::shared_ptr<Font> bundled();

  float lineHeight(float size) const;
  float ascent(float size) const;
  // Width and height of the text at `size` pixels, wrapped at wrapWidth (infinity: no wrapping).
  Vec2 measure(std::string_view utf8, float size, float wrapWidth) const;
  // Calls line(text, width) for each line in order.
  template <class F>
  void lines(std::string_view utf8, float size, float wrapWidth, F&& line) const;
  // Width of one line of text, kerning included.
  float lineWidth(std::string_view utf8, float size) const;
  // Calls out(quad) for each visible glyph of one line whose baseline starts at `origin`.
  template <class F>
  void layoutLine(std::string_view utf8, Vec2 origin, float size, F&& out) const;

  // One character of `text` at `i` (moved past it) drawn at pen position x on a
  // baseline: fills `quad` and returns true when it shows ink; x moves on by its advance.
  bool nextGlyph(std::string_view text, size_t& i, float& x, float baseline, float size, GlyphQuad& quad) const;

  // White pixels whose alpha is the glyph coverage.
  const std::shared_ptr<Texture>& atlas() const { return atlas_; }
  // A spot of the atlas that is fully covered, so plain rectangles can be drawn with the atlas
  // and share a draw with the text around them; false when the atlas has no room for it.
  bool solidSpot(Vec2& uv) const {
    uv = solidUv_;
    return hasSolid_;
  }
  float bakedSize() const { return bakedSize_; }

 private:
  Font() = default;
  struct Impl;
  static bool readChecked(std::istream& in, Impl& impl, std::string& why);
  // The end of the line that starts at `start` of a paragraph when wrapping at `wrap`.
  size_t wrapEnd(std::string_view para, size_t start, float size, float wrap) const;

  std::unique_ptr<Impl> impl_;
  std::shared_ptr<Texture> atlas_;
  float bakedSize_ = 64;
  Vec2 solidUv_;
  bool hasSolid_ = false;
};

// Decodes one UTF-8 character at `i` and moves past it; malformed bytes give U+FFFD.
uint32_t nextCodepoint(std::string_view s, size_t& i);

template <class F>
void Font::lines(std::string_view text, float size, float wrap, F&& line) const {
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string_view para = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    size_t lineStart = 0;
    do {
      size_t lineEnd = wrapEnd(para, lineStart, size, wrap);
      std::string_view piece = para.substr(lineStart, lineEnd - lineStart);
      while (!piece.empty() && piece.back() == ' ' && lineEnd < para.size()) piece.remove_suffix(1);
      line(piece, lineWidth(piece, size));
      lineStart = lineEnd;
      while (lineStart < para.size() && para[lineStart] == ' ') ++lineStart;
    } while (lineStart < para.size());
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

template <class F>
void Font::layoutLine(std::string_view text, Vec2 origin, float size, F&& out) const {
  float x = origin.x;
  GlyphQuad q;
  for (size_t i = 0; i < text.size();)
    if (nextGlyph(text, i, x, origin.y, size, q)) out(q);
}

}  // namespace qv
