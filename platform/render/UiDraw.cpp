/*
 * Turns the visible widgets into textured triangles appended to the frame's vertices and runs.
 * build() loads the font once, prepares hidden widgets, refreshes the layouts, then hands each
 * widget in drawing order to image() or text(). Both open a run with begin() and add corners with
 * put(), which counts them on the last run, so begin() must come first. Neighbouring widgets with
 * the same texture share a run, and plain rectangles borrow the font atlas to join the text around
 * them.
 */
#include "platform/render/UiDraw.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/Font.h"
#include "platform/render/FrameData.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"

namespace qv {
namespace {

void put(FrameData& out, Vec2 p, Vec2 uv, Color c) {
  out.vertices.push_back(FlatVertex::of({p.x, p.y, 0}, uv, c));
  out.runs.back().vertexCount += 1;
}

void begin(FrameData& out, const Texture* texture) {
  // Only the last run may grow, as joining an earlier one would change the drawing order. The
  // firstUiRun test keeps UI vertices out of a run that was there before the UI.
  if (out.runs.size() > out.firstUiRun && out.runs.back().texture == texture) return;
  FlatRun r;
  r.texture = texture;
  r.firstVertex = uint32_t(out.vertices.size());
  out.runs.push_back(r);
}

// A rectangle with its texture coordinates; x0 < x1 and y0 < y1 in pixels, y up.
void rect(FrameData& out, Rect r, Vec2 uv0, Vec2 uv1, Color c, float skew = 0) {
  // The skew moves just the top edge, which slants a glyph while its foot stays in place. The
  // corners then form two triangles along the diagonal from a to cc.
  Vec2 a{r.x, r.y}, b{r.x + r.width, r.y}, cc{r.x + r.width + skew, r.y + r.height}, d{r.x + skew, r.y + r.height};
  put(out, a, uv0, c);
  put(out, b, {uv1.x, uv0.y}, c);
  put(out, cc, uv1, c);
  put(out, a, uv0, c);
  put(out, cc, uv1, c);
  put(out, d, {uv0.x, uv1.y}, c);
}

// The point where a ray from the centre at `angle` (0 straight up, growing clockwise) leaves the rectangle.
Vec2 edgePoint(const Rect& r, float angle) {
  float dx = std::sin(angle), dy = std::cos(angle);
  float hx = r.width * 0.5f, hy = r.height * 0.5f;
  // The nearer of the two sides ends the ray; a direction almost parallel to a side gets a huge
  // distance instead of a division by zero. For a 100x50 rectangle at the origin and 45 degrees,
  // the top is reached first, at (75, 50).
  float t = std::min(std::fabs(dx) > 1e-6f ? hx / std::fabs(dx) : 1e30f, std::fabs(dy) > 1e-6f ? hy / std::fabs(dy) : 1e30f);
  return {r.x + hx + dx * t, r.y + hy + dy * t};
}

// Texture coordinates of a picture, or the solid spot for every corner of a plain rectangle.
struct UvMap {
  bool solid;
  Vec2 spot;
  Vec2 operator()(Vec2 uv) const { return solid ? spot : uv; }
};

void radial(FrameData& out, const Rect& r, float amount, Color c, const UvMap& map) {
  constexpr int kSteps = 48;
  // Up to 48 wedges make a full turn, so each spans at most 7.5 degrees; an amount of 0.3 gives 15
  // wedges of 7.2 degrees. The division in uvOf needs a width and height above zero, which image()
  // checks.
  int steps = std::max(1, int(std::ceil(amount * kSteps)));
  Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  auto uvOf = [&](Vec2 p) { return map(Vec2{(p.x - r.x) / r.width, (p.y - r.y) / r.height}); };
  for (int s = 0; s < steps; ++s) {
    float a0 = 2 * kPi * amount * float(s) / float(steps), a1 = 2 * kPi * amount * float(s + 1) / float(steps);
    Vec2 p0 = edgePoint(r, a0), p1 = edgePoint(r, a1);
    put(out, centre, uvOf(centre), c);
    put(out, p0, uvOf(p0), c);
    put(out, p1, uvOf(p1), c);
  }
}

}  // namespace

void UiDrawer::build(Runtime& runtime, FrameData& out) {
  out.firstUiRun = uint32_t(out.runs.size());
  if (!fontTried_) {
    // Set before the load, so a font that fails is not tried again every frame.
    fontTried_ = true;
    font_ = Font::bundled();
  }
  UiSystem* ui = runtime.findSystem<UiSystem>();
  if (ui) {
    // Runs before the reserve below, which relies on the capacity this gives widgets_.
    prepareHidden(runtime);
    // A run per widget at most: one shown in play finds its place.
    out.runs.reserve(out.runs.size() + widgets_.capacity());
    // The UI system may come after this one in the frame; its layouts must be current before drawing.
    ui->refreshLayouts();
    ui->drawList(widgets_);
    for (UiWidget* w : widgets_) {
      if (auto* img = dynamic_cast<UiImage*>(w)) image(*img, out);
      else if (auto* txt = dynamic_cast<UiTextWidget*>(w)) text(*txt, out);
    }
  }
  out.uiRunCount = uint32_t(out.runs.size()) - out.firstUiRun;
}

void UiDrawer::prepareHidden(Runtime& runtime) {
  // The scenes and their sizes: a load, an unload or objects made or freed change it.
  uint64_t shape = 1469598103934665603ull;
  for (Scene* s : runtime.scenes()) {
    // Mixes each scene's address and object count in turn, so the order of the scenes counts as
    // well. An equal result skips the walk over all objects.
    shape = (shape ^ uint64_t(reinterpret_cast<uintptr_t>(s))) * 1099511628211ull;
    shape = (shape ^ uint64_t(s->objectCount())) * 1099511628211ull;
  }
  if (shape == preparedFor_) return;
  preparedFor_ = shape;
  size_t widgets = 0;
  for (Scene* s : runtime.scenes())
    for (SceneObject* root : s->roots())
      if (root)
        root->visit([&](SceneObject& o) {
          for (auto& c : o.components()) {
            auto* w = dynamic_cast<UiWidget*>(c.get());
            if (!w) continue;
            ++widgets;
            // The returned pointer is dropped on purpose: the project cache keeps the texture for
            // image() to find.
            if (auto* img = dynamic_cast<UiImage*>(w); img && !img->sprite.empty()) Texture::fromProject(img->sprite);
          }
        });
  widgets_.reserve(widgets);
}

void UiDrawer::image(const UiImage& img, FrameData& out) {
  UiRect* r = img.rect();
  if (!r) return;
  Rect px = r->screenRect();
  float fill = img.fillMethod == UiFillMethod::None ? 1.0f : img.fillAmount();
  if (px.width <= 0 || px.height <= 0 || fill <= 0 || img.color.a <= 0) return;
  // A plain rectangle is drawn with the font atlas's solid spot, so it joins the text's draw.
  const Texture* picture = img.sprite.empty() ? nullptr : Texture::fromProject(img.sprite).get();
  Vec2 solid;
  bool useSpot = img.sprite.empty() && font_ && font_->solidSpot(solid);
  // A sprite that failed to load, or a plain rectangle without a usable font spot, gets a run with
  // no texture.
  begin(out, useSpot ? font_->atlas().get() : picture);
  UvMap uv{useSpot, solid};
  switch (img.fillMethod) {
    case UiFillMethod::Horizontal:
      // Size and texture coordinates shrink together, so the picture is cropped, not squeezed: a
      // fill of 0.25 on 200 pixels shows the left quarter, 50 pixels wide.
      rect(out, {px.x, px.y, px.width * fill, px.height}, uv({0, 0}), uv({fill, 1}), img.color);
      break;
    case UiFillMethod::Vertical:
      rect(out, {px.x, px.y, px.width, px.height * fill}, uv({0, 0}), uv({1, fill}), img.color);
      break;
    case UiFillMethod::Radial:
      // A full circle covers the whole rectangle, so two triangles replace 48.
      if (fill >= 1) rect(out, px, uv({0, 0}), uv({1, 1}), img.color);
      else radial(out, px, fill, img.color, uv);
      break;
    case UiFillMethod::None:
      rect(out, px, uv({0, 0}), uv({1, 1}), img.color);
      break;
  }
  ++out.counts.widgets;
}

void UiDrawer::text(const UiTextWidget& t, FrameData& out) {
  UiRect* r = t.rect();
  if (!r) return;
  if (!font_ || t.plainText().empty()) return;
  UiFrame frame = r->frame();
  const Rect& px = frame.rect;
  const float unit = frame.unit.y;
  const float size = t.fontSize * unit;
  if (size <= 0) return;
  const std::string& plain = t.plainText();
  const auto* styled = dynamic_cast<const UiStyledText*>(&t);
  // Infinity leaves no width at which a line could wrap.
  const float wrap = t.wrap ? px.width : std::numeric_limits<float>::infinity();

  int lineCount = 0;
  // A first pass only counts the lines, since the block's height must be known before the first
  // one is placed.
  font_->lines(plain, size, wrap, [&](std::string_view, float) { ++lineCount; });
  const float lineH = font_->lineHeight(size);
  Vec2 align = alignFraction(t.alignment);
  // The spare height is split by align.y: 1 puts the block at the top, 0 at the bottom. With a
  // height of 100 and two lines of 20, 60 is spare, and 0.5 starts the block 30 below the top.
  float blockTop = px.y + px.height - (px.height - float(lineCount) * lineH) * (1 - align.y);

  begin(out, font_->atlas().get());
  int index = 0;
  font_->lines(plain, size, wrap, [&](std::string_view line, float width) {
    float x = px.x + (px.width - width) * align.x;
    float baseline = blockTop - font_->ascent(size) - float(index++) * lineH;
    // The line must be a view into `plain`, not a copy; its offset there tells which styled run a
    // character belongs to.
    size_t offset = size_t(line.data() - plain.data());
    size_t runIndex = 0, runEnd = 0;
    if (styled && !styled->runs().empty()) runEnd = styled->runs()[0].text.size();
    GlyphQuad q;
    for (size_t i = 0; i < line.size();) {
      // Styled texts take colour, size, weight and slant from the run the character belongs to.
      Color c = t.color;
      float glyphSize = size;
      bool bold = false;
      float slant = 0;
      // Moves on past each run that ends at or before the character, empty ones included, and
      // stays on the last. With "ab" and "cd", character 2 reaches runEnd 2 and moves to the
      // second run.
      if (styled && !styled->runs().empty()) {
        while (offset + i >= runEnd && runIndex + 1 < styled->runs().size()) runEnd += styled->runs()[++runIndex].text.size();
        const StyledRun& run = styled->runs()[runIndex];
        c = run.color;
        glyphSize = run.size > 0 ? run.size * unit : size;
        bold = run.bold;
        slant = run.italic ? 0.2f : 0;
      }
      // The loop has no step of its own and relies on nextGlyph() to advance i; when it returns
      // false, nothing is drawn.
      if (font_->nextGlyph(line, i, x, baseline, glyphSize, q)) {
        rect(out, q.rect, q.uvMin, q.uvMax, c, slant * q.rect.height);
        // Bold draws the glyph a second time, moved right by 4% of its size: 2 pixels at 50.
        if (bold) rect(out, {q.rect.x + glyphSize * 0.04f, q.rect.y, q.rect.width, q.rect.height}, q.uvMin, q.uvMax, c, slant * q.rect.height);
      }
    }
  });
  ++out.counts.widgets;
}

}  // namespace qv
