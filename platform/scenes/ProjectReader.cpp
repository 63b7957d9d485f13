/*
 * Reads the parsed project.json into a ProjectSettings that starts at its defaults, one section
 * per function. A wrong value adds an error to the context and reading goes on where it can, so
 * one pass can report many mistakes. The caller therefore has to look at ctx.errors before it uses
 * the result. The scoped At objects mark the key or index being read, which gives each message its
 * place.
 */
#include "platform/scenes/ProjectReader.h"

#include <optional>
#include <set>

#include "platform/scenes/ProjectPaths.h"

namespace qv {
namespace {

using At = ReadContext::At;

bool expectKind(bool ok, const std::string& what, const Json& v, FileContext& ctx) {
  if (!ok) ctx.error("expected " + what + ", found " + codec::describeValue(v));
  return ok;
}

void readApplication(const Json& doc, ProjectSettings& s, FileContext& ctx) {
  if (doc.contains("applicationId")) {
    At at(ctx, "applicationId");
    codec::readString(doc["applicationId"], s.appId, ctx);
    // Tested only when the key is present, so leaving it out is not an error here.
    if (s.appId.empty()) ctx.error("the application id cannot be empty");
  }
  if (doc.contains("version")) {
    At at(ctx, "version");
    codec::readString(doc["version"], s.version, ctx);
  }
}

void readScenes(const Json& v, ProjectSettings& s, FileContext& ctx) {
  At at(ctx, "scenes");
  if (!expectKind(v.is_array(), "a list of scene names", v, ctx)) return;
  std::set<std::string> seen;
  for (size_t i = 0; i < v.size(); ++i) {
    At item(ctx, i);
    std::string name;
    if (!expectKind(v[i].is_string(), "a scene name", v[i], ctx)) continue;
    name = v[i].get<std::string>();
    // The name is tested as part of the path it will form: "a/b" passes, while "../a" is refused
    // for its ".." part. Only usable names reach the set, so a bad name listed twice gets the same
    // message twice. The accepted names keep their order in the file.
    if (auto why = unsafePathReason("scenes/" + name + ".json")) ctx.error("the scene name is not usable as a file name: " + *why);
    else if (!seen.insert(name).second) ctx.error("the scene " + name + " is listed twice");
    else s.buildScenes.push_back(name);
  }
}

void readLayers(const Json& v, ProjectSettings& s, FileContext& ctx) {
  At at(ctx, "layers");
  if (!expectKind(v.is_array(), "a list of up to 32 layer names", v, ctx)) return;
  if (v.size() > 32) {
    ctx.error("expected at most 32 layer names, found " + std::to_string(v.size()));
    return;
  }
  // Starts empty, so a given list replaces the layer names as a whole and the slots past its end
  // have no name. The position in the list is the layer's index.
  std::array<std::string, 32> layers{};
  std::set<std::string> seen;
  for (size_t i = 0; i < v.size(); ++i) {
    At item(ctx, i);
    if (!expectKind(v[i].is_string(), "a layer name (\"\" for an unused slot)", v[i], ctx)) continue;
    layers[i] = v[i].get<std::string>();
    // Unused slots are all written as "", so empty names may repeat.
    if (!layers[i].empty() && !seen.insert(layers[i]).second) ctx.error("the layer name " + layers[i] + " is used twice");
  }
  // Stored even when an entry was refused, so that the good names are known when the collision
  // pairs are read.
  s.layers = layers;
}

void readTags(const Json& v, ProjectSettings& s, FileContext& ctx) {
  At at(ctx, "tags");
  if (!expectKind(v.is_array(), "a list of tag names", v, ctx)) return;
  for (size_t i = 0; i < v.size(); ++i) {
    At item(ctx, i);
    if (!expectKind(v[i].is_string(), "a tag name", v[i], ctx)) continue;
    std::string tag = v[i].get<std::string>();
    if (tag.empty()) ctx.error("a tag name cannot be empty");
    else if (!s.hasTag(tag)) s.tags.push_back(tag);
  }
}

// A whole number from lo to hi, or nothing.
std::optional<int> wholeIn(const Json& v, int64_t lo, int64_t hi) {
  // The kind is tested before the value is read as an integer, and the range before it is narrowed
  // to int, so a large number cannot wrap into the range. Both ends are included.
  if (!v.is_number_integer() || v.get<int64_t>() < lo || v.get<int64_t>() > hi) return std::nullopt;
  return int(v.get<int64_t>());
}

// A layer written by name or by index.
int layerOf(const Json& v, const ProjectSettings& s, FileContext& ctx) {
  // An index is taken even when its slot has no name; only names are looked up. A result of -1
  // means the error has already been added.
  if (auto index = wholeIn(v, 0, 31)) return *index;
  if (v.is_string() && s.layerIndex(v.get<std::string>()) >= 0) return s.layerIndex(v.get<std::string>());
  ctx.error("expected a layer name of this project or an index from 0 to 31, found " + codec::describeValue(v));
  return -1;
}

void readCollisions(const Json& v, ProjectSettings& s, FileContext& ctx) {
  At at(ctx, "collisions");
  if (!expectKind(v.is_object(), "an object {\"ignore\": [[layer, layer], ...]}", v, ctx)) return;
  ctx.onlyKeys(v, {"ignore"});
  if (!v.contains("ignore")) return;
  At ignore(ctx, "ignore");
  const Json& pairs = v["ignore"];
  if (!expectKind(pairs.is_array(), "a list of layer pairs", pairs, ctx)) return;
  for (size_t i = 0; i < pairs.size(); ++i) {
    At item(ctx, i);
    if (!expectKind(pairs[i].is_array() && pairs[i].size() == 2, "a pair [layer, layer]", pairs[i], ctx)) continue;
    int a, b;
    {
      At first(ctx, size_t(0));
      a = layerOf(pairs[i][0], s, ctx);
    }
    {
      At second(ctx, size_t(1));
      b = layerOf(pairs[i][1], s, ctx);
    }
    // Tested after both layers are read, so a pair with two bad entries gives two messages.
    if (a < 0 || b < 0) continue;
    // Ignoring works both ways, so each layer's mask loses the other's bit: [1, 3] clears bit 3
    // (8) in mask 1 and bit 1 (2) in mask 3. A pair such as [2, 2] stops a layer from colliding
    // with itself, and a repeated pair changes nothing.
    s.collisionMasks[size_t(a)] &= ~(1u << b);
    s.collisionMasks[size_t(b)] &= ~(1u << a);
  }
}

void readPhysics(const Json& v, ProjectSettings& s, FileContext& ctx) {
  At at(ctx, "physics");
  if (!expectKind(v.is_object(), "an object {\"step\": seconds, \"gravity\": [x, y, z], \"threads\": n}", v, ctx))
    return;
  ctx.onlyKeys(v, {"step", "gravity", "threads"});
  if (v.contains("step")) {
    At step(ctx, "step");
    float f = s.physicsStep;
    // A grown error count shows that the read failed, so a value of the wrong kind does not get a
    // range message as well.
    size_t before = ctx.errors.size();
    codec::readFloat(v["step"], f, ctx);
    // Below a tenth of a millisecond a step barely moves the clock and a frame would need
    // thousands of them; NaN fails both comparisons and is refused too.
    if (ctx.errors.size() == before && !(f >= kMinPhysicsStep && f <= 1))
      ctx.error("expected a step from 0.0001 to 1 second, found " + codec::describeValue(v["step"]));
    else s.physicsStep = f;
  }
  if (v.contains("gravity")) {
    At gravity(ctx, "gravity");
    codec::readVec3(v["gravity"], s.gravity, ctx);
  }
  if (v.contains("threads")) {
    At threads(ctx, "threads");
    const Json& t = v["threads"];
    if (auto threads = wholeIn(t, 0, 64)) s.physicsThreads = *threads;
    else ctx.error("expected a whole number of threads from 0 (automatic) to 64, found " + codec::describeValue(t));
  }
}

bool positiveInt(const Json& v, int& out, FileContext& ctx) {
  // The output is written only on success, so a refused width or height keeps its earlier value
  // and the safe area is still computed from a usable size.
  if (auto pixels = wholeIn(v, 1, kMaxScreenPixels)) {
    out = *pixels;
    return true;
  }
  ctx.error("expected a whole number of pixels from 1 to " + std::to_string(kMaxScreenPixels) + ", found " +
            codec::describeValue(v));
  return false;
}

void readScreen(const Json& v, ProjectSettings& s, FileContext& ctx) {
  At at(ctx, "screen");
  if (!expectKind(v.is_object(), "an object {\"width\", \"height\", \"safeArea\", \"dpi\"}", v, ctx)) return;
  ctx.onlyKeys(v, {"width", "height", "safeArea", "dpi"});
  Screen& sc = s.screen;
  if (v.contains("width")) {
    At w(ctx, "width");
    positiveInt(v["width"], sc.width, ctx);
  }
  if (v.contains("height")) {
    At h(ctx, "height");
    positiveInt(v["height"], sc.height, ctx);
  }
  // Must follow width and height and come before safeArea: the default is the whole screen at its
  // final size, {0, 0, 800, 600} for 800 by 600, and a missing or refused safeArea leaves it in
  // place.
  sc.safeArea = {0, 0, float(sc.width), float(sc.height)};
  if (v.contains("safeArea")) {
    At area(ctx, "safeArea");
    const Json& a = v["safeArea"];
    if (expectKind(a.is_array() && a.size() == 4, "a rectangle [x, y, width, height] in pixels", a, ctx)) {
      float f[4] = {};
      bool ok = true;
      for (size_t i = 0; i < 4; ++i) {
        At item(ctx, i);
        size_t before = ctx.errors.size();
        codec::readFloat(a[i], f[i], ctx);
        ok = ok && ctx.errors.size() == before;
      }
      // All four numbers or none: one bad entry would otherwise mix its 0 from f into the
      // rectangle. The loop still visits the remaining entries, so each bad one is reported.
      if (ok) sc.safeArea = {f[0], f[1], f[2], f[3]};
    }
  }
  if (v.contains("dpi")) {
    At inDpi(ctx, "dpi");
    float dpi = sc.dpi;
    size_t before = ctx.errors.size();
    codec::readFloat(v["dpi"], dpi, ctx);
    // The negated form also refuses NaN, for which both comparisons are false. A refused dpi
    // leaves the earlier value.
    if (ctx.errors.size() == before && !(dpi > 0 && dpi <= kMaxDpi))
      ctx.error("expected a dpi above 0 and at most " + std::to_string(int(kMaxDpi)) + ", found " + codec::describeValue(v["dpi"]));
    else if (ctx.errors.size() == before)
      sc.dpi = dpi;
  }
}

void readSettings(const Json& v, ProjectSettings& s, FileContext& ctx) {
  At at(ctx, "settings");
  if (!expectKind(v.is_object(), "an object of text settings", v, ctx)) return;
  for (auto& [key, value] : v.items()) {
    At item(ctx, key);
    if (expectKind(value.is_string(), "a string (settings are text)", value, ctx)) s.settings[key] = value.get<std::string>();
  }
}

}  // namespace

ProjectSettings readProjectSettings(const Json& doc, FileContext& ctx) {
  ProjectSettings s;
  // Returns early because the key lookups below need an object; the caller gets the defaults and
  // one error.
  if (!expectKind(doc.is_object(), "an object of project settings", doc, ctx)) return s;
  ctx.onlyKeys(doc, {"applicationId", "version", "scenes", "layers", "tags", "collisions", "physics", "screen", "settings"});
  readApplication(doc, s, ctx);
  if (doc.contains("scenes")) readScenes(doc["scenes"], s, ctx);
  // Layers first: the collision pairs name them.
  if (doc.contains("layers")) readLayers(doc["layers"], s, ctx);
  if (doc.contains("tags")) readTags(doc["tags"], s, ctx);
  if (doc.contains("collisions")) readCollisions(doc["collisions"], s, ctx);
  if (doc.contains("physics")) readPhysics(doc["physics"], s, ctx);
  if (doc.contains("screen")) readScreen(doc["screen"], s, ctx);
  if (doc.contains("settings")) readSettings(doc["settings"], s, ctx);
  return s;
}

}  // namespace qv
