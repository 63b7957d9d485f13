/*
 * Checks a TrueType file before stb_truetype gets to see it, by making the reads that library
 * needs for a given set of characters, each one bounds-checked. checkFont builds a Checker, which
 * locates the tables and the character map, then maps each character to a glyph and verifies its
 * metrics and outline, and last looks up the kerning of every pair. A failed test at any depth
 * throws Refused, which checkFont turns into the returned reason.
 */
#include "platform/render/FontCheck.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string_view>

namespace qv {
namespace {

// Carries the reason from any depth of the checks up to checkFont(), which catches it.
struct Refused {
  std::string why;
};

// Big-endian reads that refuse to leave the file.
class Bytes {
 public:
  // Keeps a reference, so the vector must outlive this object and must not be resized meanwhile.
  explicit Bytes(const std::vector<unsigned char>& d) : d_(d) {}
  uint64_t size() const { return d_.size(); }
  // Compares n with the bytes left instead of adding at + n, which could wrap around. In a file of
  // 100 bytes, at 98 and n 4 are refused because only 2 bytes are left.
  void need(uint64_t at, uint64_t n, const char* what) const {
    if (at > d_.size() || n > d_.size() - at) throw Refused{std::string(what) + " lies past the end of the file"};
  }
  uint8_t u8(uint64_t at, const char* what) const {
    need(at, 1, what);
    return d_[at];
  }
  uint16_t u16(uint64_t at, const char* what) const {
    need(at, 2, what);
    return uint16_t(d_[at] << 8 | d_[at + 1]);
  }
  int16_t s16(uint64_t at, const char* what) const { return int16_t(u16(at, what)); }
  uint32_t u32(uint64_t at, const char* what) const {
    need(at, 4, what);
    return uint32_t(d_[at]) << 24 | uint32_t(d_[at + 1]) << 16 | uint32_t(d_[at + 2]) << 8 | d_[at + 3];
  }

 private:
  const std::vector<unsigned char>& d_;
};

// Offsets from the start of the file. Zero means absent, which is unambiguous because the font
// header sits at offset 0. kern and gpos may stay zero; the others are required.
struct Tables {
  uint64_t cmap = 0, loca = 0, head = 0, glyf = 0, hhea = 0, hmtx = 0, kern = 0, gpos = 0, maxp = 0;
};

Tables findTables(const Bytes& b) {
  uint32_t tag = b.u32(0, "the font header");
  if (tag == 0x74746366) throw Refused{"font collections are not supported"};        // "ttcf"
  if (tag == 0x4F54544F) throw Refused{"fonts with CFF outlines are not supported"};  // "OTTO"
  if (tag != 0x00010000 && tag != 0x74727565) throw Refused{"the file does not start like a TrueType font"};
  const uint16_t count = b.u16(4, "the table count");
  // The directory follows the 12-byte header with one 16-byte record per table: tag, checksum,
  // offset, length.
  b.need(12, uint64_t(count) * 16, "the table directory");
  Tables t;
  std::map<std::string_view, uint64_t*> wanted = {{"cmap", &t.cmap}, {"loca", &t.loca}, {"head", &t.head},
                                                  {"glyf", &t.glyf}, {"hhea", &t.hhea}, {"hmtx", &t.hmtx},
                                                  {"kern", &t.kern}, {"GPOS", &t.gpos}, {"maxp", &t.maxp}};
  // Holds the keys of `wanted`, which view string literals, and not `name`, whose buffer is gone
  // after each pass.
  std::set<std::string_view> seen;
  for (uint64_t i = 0; i < count; ++i) {
    const uint64_t rec = 12 + 16 * i;
    char name[4];
    for (int k = 0; k < 4; ++k) name[k] = char(b.u8(rec + uint64_t(k), "the table directory"));
    auto it = wanted.find(std::string_view(name, 4));
    if (it == wanted.end() || !seen.insert(it->first).second) continue;  // the first of a tag is the one read
    // Both are widened to 64 bits, so their sum cannot wrap before it is compared with the file
    // size.
    const uint64_t offset = b.u32(rec + 8, "the table directory"), length = b.u32(rec + 12, "the table directory");
    if (offset + length > b.size()) throw Refused{"the table " + std::string(it->first) + " lies past the end of the file"};
    *it->second = offset;
  }
  const std::pair<const char*, uint64_t> required[] = {{"cmap", t.cmap}, {"head", t.head}, {"hhea", t.hhea},
                                                       {"hmtx", t.hmtx}, {"glyf", t.glyf}, {"loca", t.loca},
                                                       {"maxp", t.maxp}};
  for (auto& [name, offset] : required)
    if (offset == 0) throw Refused{std::string("the table ") + name + " is missing"};
  return t;
}

// Walks one font for checkFont(). The constructor must succeed before any lookup, and kerning()
// expects glyph numbers that glyphOf() returned.
class Checker {
 public:
  Checker(const std::vector<unsigned char>& ttf) : b_(ttf), t_(findTables(b_)) {
    numGlyphs_ = b_.u16(t_.maxp + 4, "maxp");
    locFormat_ = b_.u16(t_.head + 50, "head");
    if (locFormat_ > 1) throw Refused{"the glyph index format is unknown"};
    const int ascent = b_.s16(t_.hhea + 4, "hhea"), descent = b_.s16(t_.hhea + 6, "hhea");
    b_.need(t_.hhea, 36, "hhea");
    // The line height divides the pixel size to give the glyph scale, so zero or a tiny value
    // would blow it up. At 64 pixels, 16 units already mean 4 pixels per unit.
    if (ascent - descent < 16) throw Refused{"the line height is below 16 font units"};
    numLong_ = b_.u16(t_.hhea + 34, "hhea");
    // checkMetrics() relies on this: it reads the record numLong_ - 1.
    if (numLong_ == 0) throw Refused{"the horizontal metrics are empty"};
    indexMap_ = findIndexMap();
  }

  // A character missing from the map gives glyph 0, which is checked like any other since it is
  // what gets drawn. The map can also yield a negative number, so both ends of the range are
  // tested.
  int glyphOf(uint32_t cp) {
    int64_t g = lookUp(cp);
    if (g < 0 || g >= numGlyphs_) throw Refused{"the character map points past the last glyph"};
    checkMetrics(int(g));
    checkGlyph(int(g), 0);
    return int(g);
  }

  // The kern table is read only when there is no GPOS table; a pair GPOS does not adjust gets 0
  // and is not looked up in kern.
  int16_t kerning(int g1, int g2) const {
    if (t_.gpos) return gposAdvance(g1, g2);
    if (t_.kern) return kernAdvance(g1, g2);
    return 0;
  }

 private:
  static constexpr int kMaxComposite = 8;      // nesting of glyphs built from glyphs
  static constexpr int kMaxComponents = 256;   // in the whole tree of one glyph
  static constexpr double kMaxCoordinate = 32000;

  // The loop does not stop at the first match, so the last suitable record wins. The map offset is
  // relative to the cmap table, whose own offset is not zero, so zero can mean that none was
  // found.
  uint64_t findIndexMap() const {
    const uint16_t n = b_.u16(t_.cmap + 2, "cmap");
    uint64_t map = 0;
    for (uint64_t i = 0; i < n; ++i) {
      const uint64_t rec = t_.cmap + 4 + 8 * i;
      const uint16_t platform = b_.u16(rec, "cmap");
      const uint16_t encoding = b_.u16(rec + 2, "cmap");
      if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))
        map = t_.cmap + b_.u32(rec + 4, "cmap");
    }
    if (map == 0) throw Refused{"the font has no Unicode character map"};
    if (map > 0xFFFFFFFFu) throw Refused{"the character map lies past the end of the file"};
    return map;
  }

  // Returns the glyph for a character, 0 when the map does not cover it. The result is not yet
  // checked against numGlyphs_; glyphOf() does that.
  int64_t lookUp(uint32_t cp) const {
    const uint64_t m = indexMap_;
    const uint16_t format = b_.u16(m, "cmap");
    if (format == 0) {
      // The stated length includes a 6-byte header, so a length of 262 covers characters 0 to 255.
      const int bytes = b_.u16(m + 2, "cmap");
      return int64_t(cp) < bytes - 6 ? b_.u8(m + 6 + cp, "cmap") : 0;
    }
    if (format == 6) {
      const uint32_t first = b_.u16(m + 6, "cmap"), count = b_.u16(m + 8, "cmap");
      return cp >= first && cp < first + count ? b_.u16(m + 10 + (cp - first) * 2, "cmap") : 0;
    }
    if (format == 4) return lookUpSegments(cp);
    if (format == 12 || format == 13) {
      const uint32_t groups = b_.u32(m + 12, "cmap");
      // 64-bit bounds keep the search and the record offsets from overflowing, whatever group
      // count the file states.
      int64_t low = 0, high = groups;
      while (low < high) {
        const int64_t mid = low + ((high - low) >> 1);
        const uint32_t start = b_.u32(m + 16 + uint64_t(mid) * 12, "cmap"), end = b_.u32(m + 20 + uint64_t(mid) * 12, "cmap");
        if (cp < start) high = mid;
        else if (cp > end) low = mid + 1;
        else {
          const uint32_t glyph = b_.u32(m + 24 + uint64_t(mid) * 12, "cmap");
          // Format 12 numbers a group consecutively, format 13 gives the whole group one glyph.
          // For a group starting at 0x20 with glyph 3, character 0x41 is glyph 36 in format 12 and
          // glyph 3 in format 13.
          return format == 12 ? int64_t(int32_t(glyph + cp - start)) : int64_t(int32_t(glyph));
        }
      }
      return 0;
    }
    throw Refused{"the character map format " + std::to_string(format) + " is not supported"};
  }

  // The binary search over segments, step for step as the rasteriser's library walks it.
  int64_t lookUpSegments(uint32_t cp) const {
    const uint64_t m = indexMap_;
    // The header stores these values doubled, as byte counts, hence the halving. Four arrays of
    // segcount entries follow: ends, starts, deltas and offsets, with 2 spare bytes after the
    // ends. With 3 segments they begin at m + 14, 22, 28 and 34.
    const uint16_t segcount = b_.u16(m + 6, "cmap") >> 1;
    uint16_t searchRange = b_.u16(m + 8, "cmap") >> 1;
    uint16_t entrySelector = b_.u16(m + 10, "cmap");
    const uint16_t rangeShift = b_.u16(m + 12, "cmap") >> 1;
    const uint64_t endCount = m + 14;
    uint64_t search = endCount;
    if (cp > 0xffff) return 0;
    if (cp >= b_.u16(search + rangeShift * 2u, "cmap")) search += rangeShift * 2u;
    // Steps one entry back so that the loop can settle on the last segment ending before cp; the
    // += 2 after it moves on to the first segment that ends at or after cp.
    search -= 2;
    while (entrySelector) {
      searchRange >>= 1;
      if (cp > b_.u16(search + searchRange * 2u, "cmap")) search += searchRange * 2u;
      --entrySelector;
    }
    search += 2;
    const uint16_t item = uint16_t((search - endCount) >> 1);
    const uint16_t start = b_.u16(m + 14 + segcount * 2u + 2 + 2u * item, "cmap");
    const uint16_t last = b_.u16(endCount + 2u * item, "cmap");
    if (cp < start || cp > last) return 0;
    const uint16_t offset = b_.u16(m + 14 + segcount * 6u + 2 + 2u * item, "cmap");
    // The sum wraps at 16 bits, so a delta can shift downwards: character 65 with delta -29 is
    // glyph 36.
    if (offset == 0) return uint16_t(cp + uint32_t(b_.s16(m + 14 + segcount * 4u + 2 + 2u * item, "cmap")));
    // The offset counts from its own place in the offsets array. With 3 segments, item 1 has its
    // entry at m + 36; an offset of 4 and cp two past the start read the glyph at m + 36 + 4 + 4 =
    // m + 44.
    return b_.u16(offset + (cp - start) * 2u + m + 14 + segcount * 6u + 2 + 2u * item, "cmap");
  }

  // The first numLong_ glyphs have 4-byte records of advance and bearing. Later ones reuse the
  // last advance and keep only a 2-byte bearing after those records: with numLong_ 3, glyph 5
  // reads its advance at 8 and its bearing at 16.
  void checkMetrics(int g) const {
    if (g < numLong_) {
      b_.need(t_.hmtx + 4u * uint64_t(g), 4, "hmtx");
    } else {
      b_.need(t_.hmtx + 4u * uint64_t(numLong_ - 1), 2, "hmtx");
      b_.need(t_.hmtx + 4u * uint64_t(numLong_) + 2u * uint64_t(g - numLong_), 2, "hmtx");
    }
  }

  // The glyph's data offset, or -1 when it is empty.
  int64_t glyphOffset(int g) const {
    // Can happen for a part named by a composite glyph, which then counts as empty.
    if (g >= numGlyphs_) return -1;
    uint64_t g1, g2;
    // The short format stores half the offset, so 100 means byte 200. Both formats also read the
    // next glyph's entry, since equal neighbours mark a glyph without an outline.
    if (locFormat_ == 0) {
      g1 = t_.glyf + uint64_t(b_.u16(t_.loca + uint64_t(g) * 2, "loca")) * 2;
      g2 = t_.glyf + uint64_t(b_.u16(t_.loca + uint64_t(g) * 2 + 2, "loca")) * 2;
    } else {
      g1 = t_.glyf + b_.u32(t_.loca + uint64_t(g) * 4, "loca");
      g2 = t_.glyf + b_.u32(t_.loca + uint64_t(g) * 4 + 4, "loca");
    }
    if (g1 == g2) return -1;
    if (g1 > 0x7fffffff) throw Refused{"a glyph lies past the end of the file"};
    return int64_t(g1);
  }

  // Bounding box grown point by point. `empty` tells a box without points from one holding only
  // the origin, and makes the first point set all four sides.
  struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty = true;
    void add(double x, double y) {
      if (empty) x0 = x1 = x, y0 = y1 = y;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      empty = false;
    }
  };
  struct Outline {
    double reach = 0;  // the largest coordinate the outline reaches
    int parts = 1;     // glyphs read to draw it, its own included
    Box points;        // where its points lie, parts placed
  };

  // Checks every byte the glyph's outline is read from.
  Outline checkGlyph(int g, int depth) {
    // Glyphs shared by several composites are walked once; the stored parts count lets each use
    // still be added to its parent's total.
    if (auto it = checked_.find(g); it != checked_.end()) return it->second;
    // Also ends cycles: a result is stored only once a glyph is finished, so a glyph that contains
    // itself keeps descending until this refuses it.
    if (depth > kMaxComposite) throw Refused{"composite glyphs nest deeper than " + std::to_string(kMaxComposite)};
    const int64_t at = glyphOffset(g);
    if (at < 0) return checked_[g] = {};
    const uint64_t p0 = uint64_t(at);
    b_.need(p0, 10, "a glyph header");
    if (b_.s16(p0 + 2, "glyf") > b_.s16(p0 + 6, "glyf") || b_.s16(p0 + 4, "glyf") > b_.s16(p0 + 8, "glyf"))
      throw Refused{"a glyph's bounding box is inside out"};
    const int contours = b_.s16(p0, "glyf");
    Outline o;
    // A glyph with zero contours matches neither branch and keeps an empty box, which skips the
    // box test below.
    if (contours > 0) o.reach = checkOutline(p0, contours, o.points);
    else if (contours < 0) o = checkComposite(p0, depth);
    // The glyph is drawn into a bitmap of its stated box; a point above it has the rasteriser
    // meet an edge that ends before the bitmap's first row, which it asserts never happens.
    if (!o.points.empty && (o.points.y0 < b_.s16(p0 + 4, "glyf") || o.points.y1 > b_.s16(p0 + 8, "glyf")))
      throw Refused{"a glyph's points lie outside its bounding box"};
    return checked_[g] = o;
  }

  // Walks a simple glyph: the 10-byte header, the end point of each contour, the instructions, the
  // flags, all x values, then all y values. Only the flags tell how long the last two are, so `p`
  // has to run through them in this order. Returns the largest absolute coordinate and adds the
  // points to `box`.
  double checkOutline(uint64_t p0, int contours, Box& box) const {
    const uint64_t ends = p0 + 10;
    const uint16_t instructions = b_.u16(ends + uint64_t(contours) * 2, "glyf");
    uint64_t p = ends + uint64_t(contours) * 2 + 2 + instructions;
    // End points are indices, so the last contour's end plus one is the number of points.
    const int n = 1 + b_.u16(ends + uint64_t(contours) * 2 - 2, "glyf");
    for (int c = 0; c < contours; ++c) b_.u16(ends + uint64_t(c) * 2, "glyf");
    std::vector<uint8_t> flags(static_cast<size_t>(n));
    uint8_t flag = 0, repeat = 0;
    for (int i = 0; i < n; ++i) {
      if (repeat == 0) {
        flag = b_.u8(p++, "glyph points");
        // The byte after such a flag says how many further points share it: a count of 3 covers 4
        // points.
        if (flag & 8) repeat = b_.u8(p++, "glyph points");
      } else {
        --repeat;
      }
      flags[size_t(i)] = flag;
    }
    checkContourStarts(ends, flags);
    double reach = 0;
    // Keeps the x values of the first pass, so the second can add complete points to the box.
    std::vector<int16_t> xs(static_cast<size_t>(n));
    for (int axis = 0; axis < 2; ++axis) {
      const uint8_t shortBit = axis == 0 ? 2 : 4, sameBit = axis == 0 ? 16 : 32;
      int32_t v = 0;
      for (int i = 0; i < n; ++i) {
        const uint8_t f = flags[size_t(i)];
        // A short delta is one unsigned byte whose sign comes from sameBit: a byte of 5 with
        // sameBit clear moves by -5. Without shortBit, sameBit means no change and takes no bytes;
        // otherwise two signed bytes follow.
        if (f & shortBit) {
          const int16_t d = b_.u8(p++, "glyph points");
          v += (f & sameBit) ? d : -d;
        } else if (!(f & sameBit)) {
          v += b_.s16(p, "glyph points");
          p += 2;
        }
        // Measures the value after it is cut to 16 bits, the width the coordinates are stored in.
        reach = std::max(reach, std::abs(double(int16_t(v))));
        if (axis == 0) xs[size_t(i)] = int16_t(v);
        else box.add(xs[size_t(i)], int16_t(v));
      }
    }
    return reach;
  }

  // A contour that starts off the curve is started from the point after it. The rasteriser walks
  // the contour starts as done here (passing over that next point when it is on the curve), and
  // one that starts off the curve at the last point would have it read past the outline.
  void checkContourStarts(uint64_t ends, const std::vector<uint8_t>& flags) const {
    const size_t n = flags.size();
    size_t nextStart = 0;
    uint64_t contour = 0;
    for (size_t i = 0; i < n; ++i) {
      // Only contour starts are examined. With end points 3 and 7 these are 0 and 4; the next, 8,
      // equals n and is never reached.
      if (i != nextStart) continue;
      if (!(flags[i] & 1)) {
        // Also keeps flags[i + 1] below within the vector.
        if (i + 1 == n) throw Refused{"a glyph's last contour is one point off the curve"};
        if (flags[i + 1] & 1) ++i;
      }
      nextStart = size_t(1) + b_.u16(ends + contour * 2, "glyf");
      ++contour;
    }
  }

  // Parts are drawn anew wherever they are used, so their count is of the whole tree.
  Outline checkComposite(uint64_t p0, int depth) {
    uint64_t comp = p0 + 10;
    Outline out;
    for (bool more = true; more;) {
      const uint16_t flags = b_.u16(comp, "a composite glyph");
      const uint16_t part = b_.u16(comp + 2, "a composite glyph");
      comp += 4;
      // Without this flag the two arguments are point numbers instead of x and y offsets.
      if (!(flags & 2)) throw Refused{"composite glyphs placed by matching points are not supported"};
      // Used as x' = m[0]x + m[2]y + m[4] and y' = m[1]x + m[3]y + m[5]; it stays the identity
      // when the record has no scale.
      double m[6] = {1, 0, 0, 1, 0, 0};
      if (flags & 1) {
        m[4] = b_.s16(comp, "a composite glyph"), m[5] = b_.s16(comp + 2, "a composite glyph");
        comp += 4;
      } else {
        m[4] = int8_t(b_.u8(comp, "a composite glyph")), m[5] = int8_t(b_.u8(comp + 1, "a composite glyph"));
        comp += 2;
      }
      auto scale = [&] {
        // Fixed point with 14 fraction bits: 16384 is 1.0 and 8192 is 0.5.
        double s = b_.s16(comp, "a composite glyph") / 16384.0;
        comp += 2;
        return s;
      };
      if (flags & 8) {
        m[0] = m[3] = scale();
      } else if (flags & 64) {
        m[0] = scale();
        m[3] = scale();
      } else if (flags & 128) {
        // The comma operator runs the four reads from left to right, which matters because each
        // one advances comp.
        m[0] = scale(), m[1] = scale(), m[2] = scale(), m[3] = scale();
      }
      const Outline part_ = checkGlyph(part, depth + 1);
      // out.parts starts at 1 for the composite itself, so three simple parts make 4.
      out.parts += part_.parts;
      if (out.parts > kMaxComponents) throw Refused{"a glyph is built from more than " + std::to_string(kMaxComponents) + " parts"};
      const double inner = part_.reach;
      const double sx = std::sqrt(m[0] * m[0] + m[1] * m[1]), sy = std::sqrt(m[2] * m[2] + m[3] * m[3]);
      // The parts are placed in float and stored in 16 bits: a value past that range is undefined.
      const double rx = sx * ((std::abs(m[0]) + std::abs(m[2])) * inner + std::abs(m[4]));
      const double ry = sy * ((std::abs(m[1]) + std::abs(m[3])) * inner + std::abs(m[5]));
      out.reach = std::max({out.reach, rx, ry});
      if (!part_.points.empty) {
        // Placed as the rasteriser places them: the corners of the part's points are the extremes.
        const Box& b = part_.points;
        for (double x : {b.x0, b.x1})
          for (double y : {b.y0, b.y1})
            out.points.add(std::trunc(sx * (m[0] * x + m[2] * y + m[4])), std::trunc(sy * (m[1] * x + m[3] * y + m[5])));
      }
      if (out.reach > kMaxCoordinate) throw Refused{"a composite glyph reaches past the coordinate range"};
      // Every record takes at least 6 bytes, so a file that keeps setting this flag runs into the
      // bounds check in the end.
      more = flags & 32;
    }
    return out;
  }

  // Uses the first subtable only, and only when its coverage field is exactly 1. With no pairs r
  // starts at -1 and the search is skipped.
  int16_t kernAdvance(int g1, int g2) const {
    const uint64_t k = t_.kern;
    if (b_.u16(k + 2, "kern") < 1 || b_.u16(k + 8, "kern") != 1) return 0;
    int l = 0, r = b_.u16(k + 10, "kern") - 1;
    // Pairs are sorted by both glyphs read as one 32-bit number: 36 and 57 become 0x00240039.
    const uint32_t needle = uint32_t(g1) << 16 | uint32_t(g2);
    while (l <= r) {
      const int mid = (l + r) >> 1;
      const uint32_t straw = b_.u32(k + 18 + uint64_t(mid) * 6, "kern");
      if (needle < straw) r = mid - 1;
      else if (needle > straw) l = mid + 1;
      else return b_.s16(k + 22 + uint64_t(mid) * 6, "kern");
    }
    return 0;
  }

  // Position of the glyph in a coverage table, or -1 when it is not covered or the format is
  // unknown. In format 2, a range from 10 to 20 whose first index is 5 puts glyph 12 at 7.
  int64_t coverageIndex(uint64_t table, int glyph) const {
    const uint16_t format = b_.u16(table, "GPOS");
    if (format != 1 && format != 2) return -1;
    const int count = b_.u16(table + 2, "GPOS");
    int l = 0, r = count - 1;
    while (l <= r) {
      const int mid = (l + r) >> 1;
      if (format == 1) {
        const int straw = b_.u16(table + 4 + 2 * uint64_t(mid), "GPOS");
        if (glyph < straw) r = mid - 1;
        else if (glyph > straw) l = mid + 1;
        else return mid;
      } else {
        const uint64_t rec = table + 4 + 6 * uint64_t(mid);
        const int start = b_.u16(rec, "GPOS"), end = b_.u16(rec + 2, "GPOS");
        if (glyph < start) r = mid - 1;
        else if (glyph > end) l = mid + 1;
        else return b_.u16(rec + 4, "GPOS") + glyph - start;
      }
    }
    return -1;
  }

  // Class of a glyph for class-based pairs. A glyph that is not listed has class 0, a real class
  // with its own row or column; -1 is kept for an unknown format.
  int64_t glyphClass(uint64_t table, int glyph) const {
    const uint16_t format = b_.u16(table, "GPOS");
    if (format == 1) {
      const int start = b_.u16(table + 2, "GPOS"), count = b_.u16(table + 4, "GPOS");
      return glyph >= start && glyph < start + count ? b_.u16(table + 6 + 2 * uint64_t(glyph - start), "GPOS") : 0;
    }
    if (format != 2) return -1;
    int l = 0, r = b_.u16(table + 2, "GPOS") - 1;
    while (l <= r) {
      const int mid = (l + r) >> 1;
      const uint64_t rec = table + 4 + 6 * uint64_t(mid);
      const int start = b_.u16(rec, "GPOS"), end = b_.u16(rec + 2, "GPOS");
      if (glyph < start) r = mid - 1;
      else if (glyph > end) l = mid + 1;
      else return b_.u16(rec + 4, "GPOS");
    }
    return 0;
  }

  // Pair adjustments of the positioning table, in the one value layout the rasteriser's library reads.
  int16_t gposAdvance(int g1, int g2) const {
    const uint64_t d = t_.gpos;
    if (b_.u16(d, "GPOS") != 1 || b_.u16(d + 2, "GPOS") != 0) return 0;
    const uint64_t list = d + b_.u16(d + 8, "GPOS");
    const uint16_t lookups = b_.u16(list, "GPOS");
    for (uint64_t i = 0; i < lookups; ++i) {
      const uint64_t lookup = list + b_.u16(list + 2 + 2 * i, "GPOS");
      const uint16_t type = b_.u16(lookup, "GPOS");
      const uint16_t subtables = b_.u16(lookup + 4, "GPOS");  // read for every lookup, as the library does
      if (type != 2) continue;
      for (uint64_t s = 0; s < subtables; ++s) {
        const uint64_t table = lookup + b_.u16(lookup + 6 + 2 * s, "GPOS");
        const uint16_t format = b_.u16(table, "GPOS");
        const int64_t coverage = coverageIndex(table + b_.u16(table + 2, "GPOS"), g1);
        // Only an uncovered first glyph moves the search on. The first subtable that covers g1
        // decides the result, even if it has nothing for g2 and the answer is 0.
        if (coverage == -1) continue;
        if (format != 1 && format != 2) return 0;
        if (b_.u16(table + 4, "GPOS") != 4 || b_.u16(table + 6, "GPOS") != 0) return 0;
        if (format == 1) {
          const uint16_t sets = b_.u16(table + 8, "GPOS");
          const uint64_t pairs = table + b_.u16(table + 10 + 2 * uint64_t(coverage), "GPOS");
          const uint16_t count = b_.u16(pairs, "GPOS");
          if (coverage >= sets) return 0;
          int l = 0, r = count - 1;
          while (l <= r) {
            const int mid = (l + r) >> 1;
            // Pair records are 4 bytes, the second glyph and the adjustment, sorted by glyph for
            // this search.
            const uint64_t pair = pairs + 2 + 4 * uint64_t(mid);
            const int straw = b_.u16(pair, "GPOS");
            if (g2 < straw) r = mid - 1;
            else if (g2 > straw) l = mid + 1;
            else return b_.s16(pair + 2, "GPOS");
          }
          return 0;
        }
        const int64_t c1 = glyphClass(table + b_.u16(table + 8, "GPOS"), g1);
        const int64_t c2 = glyphClass(table + b_.u16(table + 10, "GPOS"), g2);
        const uint16_t count1 = b_.u16(table + 12, "GPOS"), count2 = b_.u16(table + 14, "GPOS");
        if (c1 < 0 || c1 >= count1 || c2 < 0 || c2 >= count2) return 0;
        // A matrix with a row per class of g1 and a column per class of g2. With count2 10, c1 2
        // and c2 3 the value is at table + 16 + 40 + 6.
        return b_.s16(table + 16 + 2 * uint64_t(c1 * count2) + 2 * uint64_t(c2), "GPOS");
      }
    }
    return 0;
  }

  // Must stay declared before t_, whose initialiser reads through it.
  Bytes b_;
  Tables t_;
  int numGlyphs_ = 0, locFormat_ = 0, numLong_ = 0;
  uint64_t indexMap_ = 0;
  // Finished outlines by glyph number.
  std::map<int, Outline> checked_;
};

}  // namespace

// Returns the reason for a refusal, or nullopt when the font passes; `out` is meaningful only in
// the second case.
std::optional<std::string> checkFont(const std::vector<unsigned char>& ttf, const std::vector<uint32_t>& codepoints,
                                     CheckedFont& out) {
  try {
    Checker checker(ttf);
    std::vector<int> glyphs;
    glyphs.reserve(codepoints.size());
    for (uint32_t cp : codepoints) {
      glyphs.push_back(checker.glyphOf(cp));
    }
    // The matrix is indexed by position in `codepoints`, not by glyph number, with the first
    // character as the row. Font passes 200 characters, giving 40000 entries, and finds a pair at
    // a * 200 + b, so both sides must keep the same order.
    const size_t n = glyphs.size();
    out.kerning.assign(n * n, 0);
    for (size_t a = 0; a < n; ++a)
      for (size_t b = 0; b < n; ++b) out.kerning[a * n + b] = checker.kerning(glyphs[a], glyphs[b]);
    return std::nullopt;
  } catch (const Refused& r) {
    return r.why;
  }
}

}  // namespace qv
