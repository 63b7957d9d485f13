/*
 * Bakes the characters of kRanges from a TrueType file into one coverage atlas and turns UTF-8
 * text into textured quads scaled from it. Font::load sends the file through readChecked, which
 * must accept it before the glyphs are packed, and keeps the packed boxes, kerning and metrics in
 * Impl. Measuring, wrapping and drawing all move the pen through nextGlyph, so their widths agree.
 * Packed boxes and kerning rows share one numbering: the position of a character in kRanges.
 */
#include "platform/render/Font.h"

#include <stb_truetype.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>

#include "platform/log/Log.h"
#include "platform/render/BundledFiles.h"
#include "platform/render/FontCheck.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Runtime.h"

namespace qv {
namespace {
constexpr int kAtlasSize = 1024;
constexpr int kPadding = 4;  // keeps neighbours out of the smaller mip levels
constexpr uint32_t kFallback = '?';

// The order of the ranges sets the glyph numbering: ASCII takes 0 to 94, Latin-1 95 to 190, and
// the euro sign is last at 199. drawnCodepoints(), load() and glyphIndex() must walk the ranges in
// the same order, or characters get another glyph's box or kerning.
struct Range {
  uint32_t first;
  int count;
};
// ASCII, Latin-1, and the quotes, dash, bullet, ellipsis and euro sign that texts use.
constexpr Range kRanges[] = {{32, 95}, {160, 96}, {0x2013, 2}, {0x2018, 2}, {0x201C, 2}, {0x2022, 1}, {0x2026, 1}, {0x20AC, 1}};
constexpr size_t kRangeCount = std::size(kRanges);
constexpr int glyphTotal() {
  int n = 0;
  for (auto& r : kRanges) n += r.count;
  return n;
}
std::vector<uint32_t> drawnCodepoints() {
  std::vector<uint32_t> out;
  for (auto& r : kRanges)
    for (int i = 0; i < r.count; ++i) out.push_back(r.first + uint32_t(i));
  return out;
}
}  // namespace

struct Font::Impl {
  std::vector<unsigned char> ttf;
  // Points into ttf once initialised, so ttf must not be resized while this is in use.
  stbtt_fontinfo info{};
  // Starts zeroed, so a glyph the packer leaves out keeps an empty box and nextGlyph() reports no
  // ink for it.
  std::vector<stbtt_packedchar> chars = std::vector<stbtt_packedchar>(size_t(glyphTotal()));
  float bakeScale = 1;  // font units to baked pixels
  int ascent = 0, descent = 0, lineGap = 0;
  CheckedFont checked;  // kerning of every pair of drawable characters
};

// `i` must be below s.size() on entry. Every path moves it by at least one byte, so loops over a
// text come to an end.
uint32_t nextCodepoint(std::string_view s, size_t& i) {
  uint32_t c = uint8_t(s[i]);
  if (c < 0x80) {
    ++i;
    return c;
  }
  int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + size_t(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask drops the length bits of the lead byte. For the bytes E2 82 AC, extra is 2 and the
  // mask 0x0F, so cp goes 2, 0x82, 0x20AC: the euro sign.
  uint32_t cp = c & (0x3Fu >> extra);
  for (int k = 1; k <= extra; ++k) {
    uint32_t b = uint8_t(s[i + size_t(k)]);
    // Stops on the offending byte rather than past it, so that byte is decoded next: C3 41 gives
    // U+FFFD and then 'A'.
    if ((b >> 6) != 0x2) {
      i += size_t(k);
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += size_t(extra) + 1;
  return cp;
}

// Defined here because destroying impl_ needs the complete Impl.
Font::~Font() = default;

namespace {
constexpr std::streamsize kMaxFontBytes = 32 << 20;
}

bool Font::readChecked(std::istream& in, Impl& impl, std::string& why) {
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0);
  if (size < 0 || size > kMaxFontBytes) {
    why = size < 0 ? "the file cannot be read" : "the file is larger than 32 MiB";
    return false;
  }
  impl.ttf.resize(size_t(size));
  if (!in.read(reinterpret_cast<char*>(impl.ttf.data()), size)) {
    why = "the file cannot be read";
    return false;
  }
  // Must come before stbtt_InitFont, since stb_truetype does not check the offsets it finds in a
  // file. It also fills the kerning.
  if (auto problem = checkFont(impl.ttf, drawnCodepoints(), impl.checked)) {
    why = *problem;
    return false;
  }
  if (!stbtt_InitFont(&impl.info, impl.ttf.data(), 0)) {
    why = "not a TrueType font";
    return false;
  }
  return true;
}

std::optional<std::string> Font::problemWith(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "the file cannot be opened";
  Impl impl;
  std::string why;
  if (!readChecked(in, impl, why)) return why;
  return std::nullopt;
}

std::shared_ptr<Font> Font::load(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::error("Cannot open the font " + file);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  std::string why;
  if (!readChecked(in, *impl, why)) {
    Log::error("The font " + file + " is refused: " + why);
    return nullptr;
  }
  // The constructor is private, so std::make_shared cannot call it.
  std::shared_ptr<Font> font(new Font());
  std::vector<uint8_t> coverage(size_t(kAtlasSize) * kAtlasSize);
  stbtt_pack_context pack;
  stbtt_PackBegin(&pack, coverage.data(), kAtlasSize, kAtlasSize, 0, kPadding, nullptr);
  stbtt_pack_range ranges[kRangeCount];
  int offset = 0;
  for (size_t r = 0; r < kRangeCount; ++r) {
    ranges[r] = {};
    ranges[r].font_size = font->bakedSize_;
    ranges[r].first_unicode_codepoint_in_range = int(kRanges[r].first);
    ranges[r].num_chars = kRanges[r].count;
    // Each range writes its boxes into its own slice of chars, right after the slice of the range
    // before it.
    ranges[r].chardata_for_range = impl->chars.data() + offset;
    offset += kRanges[r].count;
  }
  int packed = stbtt_PackFontRanges(&pack, impl->ttf.data(), 0, ranges, int(kRangeCount));
  stbtt_PackEnd(&pack);
  if (!packed) Log::warning("Some glyphs of " + file + " did not fit the atlas; they are drawn empty");
  // The same scale the packer used for this pixel height, so kerning in font units lines up with
  // the baked advances.
  impl->bakeScale = stbtt_ScaleForPixelHeight(&impl->info, font->bakedSize_);
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);

  // The packer fills from the top left; claim an empty corner at the bottom right as a solid spot.
  constexpr int kSpot = 4;
  bool free = true;
  for (int y = kAtlasSize - kSpot; y < kAtlasSize; ++y)
    for (int x = kAtlasSize - kSpot; x < kAtlasSize; ++x) free = free && coverage[size_t(y) * kAtlasSize + size_t(x)] == 0;
  // If a glyph already reaches the corner it is left alone and hasSolid_ stays false. The sampled
  // point is the middle of the 4 by 4 block, two texels from its edges, so filtering does not pick
  // up empty neighbours at full size.
  if (free) {
    for (int y = kAtlasSize - kSpot; y < kAtlasSize; ++y)
      for (int x = kAtlasSize - kSpot; x < kAtlasSize; ++x) coverage[size_t(y) * kAtlasSize + size_t(x)] = 255;
    font->hasSolid_ = true;
    // The spot's centre; row kAtlasSize - 2 from the top is v = 1.5 / size from the bottom.
    font->solidUv_ = {float(kAtlasSize - kSpot / 2) / kAtlasSize, float(kSpot / 2) / kAtlasSize};
  }

  // White glyphs, coverage in alpha; rows reversed so (0, 0) is the bottom left like every texture.
  std::vector<uint8_t> rgba(coverage.size() * 4, 255);
  for (int y = 0; y < kAtlasSize; ++y)
    for (int x = 0; x < kAtlasSize; ++x) rgba[(size_t(y) * kAtlasSize + size_t(x)) * 4 + 3] = coverage[size_t(y) * kAtlasSize + size_t(x)];
  font->atlas_ = std::make_shared<Texture>(kAtlasSize, kAtlasSize, std::move(rgba));
  font->atlas_->repeat = false;
  font->atlas_->mipmaps = true;
  // Only the pointer moves; the Impl stays where it is, so info still points at valid bytes.
  font->impl_ = std::move(impl);
  return font;
}

// The first call settles the result for the whole process, a failure included: later calls return
// the same pointer, possibly null, even if the current project has changed. The lock makes other
// threads wait for that first load.
std::shared_ptr<Font> Font::bundled() {
  static std::mutex mutex;
  static std::shared_ptr<Font> font;
  static bool tried = false;
  std::lock_guard lock(mutex);
  if (tried) return font;
  tried = true;
  std::string root = Runtime::current() ? Runtime::current()->project().root : std::string();
  std::string inProject = root.empty() ? std::string() : root + "/fonts/DejaVuSans.ttf";
  // A project's own font that is refused stays refused (logged): texts then go undrawn rather
  // than quietly appearing in another face.
  const bool own = !inProject.empty() && std::ifstream(inProject).good();
  if (own) font = load(inProject);
  else if (std::string framework = bundledFile("fonts/DejaVuSans.ttf"); !framework.empty()) font = load(framework);
  if (!font) Log::error("No font was found; texts are not drawn");
  return font;
}

namespace {
// Position of the character in chars, or -1 when it is not baked. For U+00E9 (233) the ASCII range
// adds 95, and 233 - 160 gives 73, so the result is 168.
int glyphIndex(uint32_t cp) {
  int offset = 0;
  for (auto& r : kRanges) {
    if (cp >= r.first && cp < r.first + uint32_t(r.count)) return offset + int(cp - r.first);
    offset += r.count;
  }
  return -1;
}
// The fallback is itself in the first range, so the result can be passed to glyphIndex() without a
// test for -1.
uint32_t drawable(uint32_t cp) { return glyphIndex(cp) >= 0 ? cp : kFallback; }
}  // namespace

bool Font::nextGlyph(std::string_view text, size_t& i, float& x, float baseline, float size, GlyphQuad& q) const {
  const float scale = size / bakedSize_;
  uint32_t cp = drawable(nextCodepoint(text, i));
  // Peeks at the following character through a copy, so `i` stays on it for the next call. Zero
  // can stand for "no next character" because drawable() never returns it.
  size_t j = i;
  uint32_t next = j < text.size() ? drawable(nextCodepoint(text, j)) : 0;
  const stbtt_packedchar& c = impl_->chars[size_t(glyphIndex(cp))];
  bool ink = c.x1 > c.x0 && c.y1 > c.y0;
  if (ink) {
    constexpr float inv = 1.0f / float(kAtlasSize);
    // The packer's offsets run downwards from the baseline; ours run upwards.
    q.rect = {x + c.xoff * scale, baseline - c.yoff2 * scale, (c.xoff2 - c.xoff) * scale, (c.yoff2 - c.yoff) * scale};
    q.uvMin = {float(c.x0) * inv, 1.0f - float(c.y1) * inv};
    q.uvMax = {float(c.x1) * inv, 1.0f - float(c.y0) * inv};
  }
  x += c.xadvance * scale;
  // Kerning is in font units: bakeScale takes it to baked pixels, `scale` to the wanted size. With
  // a bakeScale of 1/32, a kerning of -64 at size 32 moves the pen back by one pixel.
  if (next) {
    const size_t n = impl_->chars.size();
    x += float(impl_->checked.kerning[size_t(glyphIndex(cp)) * n + size_t(glyphIndex(next))]) * impl_->bakeScale * scale;
  }
  return ink;
}

// Descent is negative below the baseline, hence the subtraction. With ascent 1900, descent -500
// and gap 240, bakeScale is 64/2400 and size 32 gives 35.2; without a gap the result would equal
// the size.
float Font::lineHeight(float size) const {
  float s = impl_->bakeScale * size / bakedSize_;
  return float(impl_->ascent - impl_->descent + impl_->lineGap) * s;
}

float Font::ascent(float size) const { return float(impl_->ascent) * impl_->bakeScale * size / bakedSize_; }

float Font::lineWidth(std::string_view text, float size) const {
  float x = 0;
  GlyphQuad q;
  for (size_t i = 0; i < text.size();) nextGlyph(text, i, x, 0, size, q);
  return x;
}

// Returns the offset just after the last word that fits, leaving the spaces behind it for lines()
// to skip. If "one" fits but "one two" does not, the result is 3. It equals `start` only at the
// end of the paragraph or when `start` is on a space, so lines() still moves forward.
size_t Font::wrapEnd(std::string_view para, size_t start, float size, float wrap) const {
  if (!std::isfinite(wrap)) return para.size();
  // Grow the line word by word while it fits.
  size_t end = start, cursor = start;
  while (cursor < para.size()) {
    size_t wordEnd = para.find(' ', cursor);
    if (wordEnd == std::string_view::npos) wordEnd = para.size();
    // Measures from the start of the line each time, so inner spaces and the kerning across them
    // count.
    if (lineWidth(para.substr(start, wordEnd - start), size) > wrap) break;
    end = cursor = wordEnd;
    while (cursor < para.size() && para[cursor] == ' ') ++cursor;
  }
  if (end > start || start >= para.size()) return end;
  // A word wider than the line: break it before the first character that does not fit (keeping one).
  size_t fit = start;
  for (size_t i = start; i < para.size() && para[i] != ' ';) {
    size_t k = i;
    nextCodepoint(para, k);
    if (fit > start && lineWidth(para.substr(start, k - start), size) > wrap) break;
    fit = i = k;
  }
  return fit;
}

// Each paragraph yields at least one line, even an empty one, so "abc\n" is two lines high.
Vec2 Font::measure(std::string_view text, float size, float wrap) const {
  if (text.empty() || size <= 0) return {};
  float width = 0;
  int count = 0;
  lines(text, size, wrap, [&](std::string_view, float w) {
    width = std::max(width, w);
    ++count;
  });
  return {width, float(count) * lineHeight(size)};
}

}  // namespace qv
