/*
 * Splits text with bold, italic, colour and size tags into runs of one style each, and also
 * collects the text without its tags. Parser walks the input once: an accepted tag changes the
 * current style, and anything else is emitted in the style then in force. Malformed or unknown
 * tags are not errors but stay visible as text. Tags need not close in nesting order, because each
 * of the four properties keeps its own depth or stack.
 */
#include "platform/ui/StyledMarkup.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace qv {
namespace {
constexpr size_t kMaxTagLength = 64;

std::string lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for most negative values, which a plain char can hold, hence the cast.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view unquote(std::string_view v) {
  // The length test keeps a lone quote from counting as both ends.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

std::optional<Color> parseHexColor(std::string_view v) {
  if (v.size() != 7 && v.size() != 9) return std::nullopt;
  if (v[0] != '#') return std::nullopt;
  float parts[4] = {1, 1, 1, 1};
  // #ff8000 gives 1, about 0.502 and 0 in three rounds and leaves alpha at 1; nine characters add
  // a fourth round for alpha.
  for (size_t k = 0; k * 2 + 1 < v.size(); ++k) {
    unsigned value = 0;
    auto [p, ec] = std::from_chars(v.data() + 1 + k * 2, v.data() + 3 + k * 2, value, 16);
    // from_chars succeeds on a partial match, so the end check is what refuses a pair such as 1g.
    if (ec != std::errc() || p != v.data() + 3 + k * 2) return std::nullopt;
    parts[k] = float(value) / 255.0f;
  }
  return Color{parts[0], parts[1], parts[2], parts[3]};
}

std::optional<float> parseSize(std::string_view v) {
  float value = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
  // from_chars also reads "nan", which would pass both comparisons below; the end check refuses
  // "12px".
  if (ec != std::errc() || p != v.data() + v.size() || !std::isfinite(value)) return std::nullopt;
  if (value <= 0 || value > kMaxStyledSize) return std::nullopt;
  return value;
}

class Parser {
 public:
  Parser(Color color, float size) : baseColor_(color), baseSize_(size) {}

  StyledMarkup run(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
      // The search stops at either bracket, so an opening bracket followed by another one before
      // any closing bracket is plain text, and the second gets its own chance to start a tag.
      size_t close = s[i] == '<' ? s.find_first_of("<>", i + 1) : std::string_view::npos;
      bool closed = close != std::string_view::npos && s[close] == '>' && close - i - 1 <= kMaxTagLength;
      if (closed && applyTag(s.substr(i + 1, close - i - 1))) {
        i = close + 1;
        continue;
      }
      // Searching from i + 1 takes at least one character, even a refused bracket, so the loop
      // moves on each round.
      size_t next = s.find('<', i + 1);
      emit(s.substr(i, next == std::string_view::npos ? std::string_view::npos : next - i));
      i = next == std::string_view::npos ? s.size() : next;
    }
    return std::move(out_);
  }

 private:
  // Applies a known, well-formed tag; false leaves it to be shown as text.
  bool applyTag(std::string_view body) {
    // Spaces are not trimmed, so a tag with a blank before its closing bracket is refused.
    std::string tag = lower(body);
    if (tag == "b") return open(bold_);
    if (tag == "i") return open(italic_);
    if (tag == "/b") return close(bold_);
    if (tag == "/i") return close(italic_);
    if (tag == "/color") return pop(colors_);
    if (tag == "/size") return pop(sizes_);
    if (tag.starts_with("color=")) return push(colors_, parseHexColor(unquote(std::string_view(tag).substr(6))));
    if (tag.starts_with("size=")) return push(sizes_, parseSize(unquote(std::string_view(tag).substr(5))));
    return false;
  }

  static bool open(int& depth) {
    ++depth;
    return true;
  }
  static bool close(int& depth) {
    // With nothing open the closing tag is refused, and so shown as text, instead of driving the
    // depth below 0.
    if (depth == 0) return false;
    --depth;
    return true;
  }
  template <class T>
  static bool push(std::vector<T>& stack, const std::optional<T>& value) {
    if (!value) return false;
    stack.push_back(*value);
    return true;
  }
  template <class T>
  static bool pop(std::vector<T>& stack) {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }

  void emit(std::string_view text) {
    if (text.empty()) return;
    out_.plain += text;
    StyledRun style{{}, bold_ > 0, italic_ > 0, colors_.empty() ? baseColor_ : colors_.back(),
                    sizes_.empty() ? baseSize_ : sizes_.back()};
    if (!out_.runs.empty()) {
      StyledRun& last = out_.runs.back();
      // A refused bracket splits text that has one style: "1 < 2" arrives as "1 " and "< 2" and is
      // joined here into a single run.
      if (last.bold == style.bold && last.italic == style.italic && last.color == style.color && last.size == style.size) {
        last.text += text;
        return;
      }
    }
    style.text = std::string(text);
    out_.runs.push_back(std::move(style));
  }

  Color baseColor_;
  float baseSize_;
  int bold_ = 0, italic_ = 0;
  std::vector<Color> colors_;
  std::vector<float> sizes_;
  StyledMarkup out_;
};
}  // namespace

StyledMarkup parseStyledMarkup(std::string_view markup, Color baseColor, float baseSize) {
  return Parser(baseColor, baseSize).run(markup);
}

}  // namespace qv
