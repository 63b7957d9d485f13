/*
 * Stores a material's settings as short lists of named values and resolves its main texture.
 * Getters and setters share one linear search by name: reading a missing name gives a default and
 * adds nothing, while setting it appends an entry. The main colour lives in its own field but is
 * also reached through the colour functions by its name. A texture set from code takes precedence
 * over the one loaded from texturePath.
 */
#include "platform/render/Material.h"

#include <atomic>

#include "platform/render/Texture.h"
#include "platform/schema/Schema.h"

namespace qv {
namespace {
// Counting starts at 1, and being atomic it gives different ids to materials made on different
// threads.
std::atomic<uint64_t> g_nextId{1};

// Returns the first match, so a later duplicate is ignored. The pointer goes into the list and is
// invalid once an append makes it reallocate.
template <class V>
auto* findNamed(V& list, std::string_view name) {
  for (auto& e : list)
    if (e.name == name) return &e;
  // The cast gives both returns the same type, const or not; list[0] is not evaluated, so an empty
  // list is fine.
  return static_cast<decltype(&list[0])>(nullptr);
}
}  // namespace

Material::Material() : id_(g_nextId++) {}

// The copy gets an id of its own and shares the assigned texture. The texture loaded from the path
// is not carried over, so the copy resolves its path at its first mainTexture() call.
Material::Material(const Material& o)
    : shading(o.shading),
      texturePath(o.texturePath),
      transparent(o.transparent),
      id_(g_nextId++),
      mainColor_(o.mainColor_),
      floats_(o.floats_),
      colors_(o.colors_),
      offsets_(o.offsets_),
      texture_(o.texture_) {}

float Material::getFloat(std::string_view name) const {
  auto* e = findNamed(floats_, name);
  return e ? e->value : 0.0f;
}

void Material::setFloat(std::string_view name, float value) {
  if (auto* e = findNamed(floats_, name)) e->value = value;
  else floats_.push_back({std::string(name), value});
}

bool Material::hasFloat(std::string_view name) const { return findNamed(floats_, name) != nullptr; }

Color Material::getColor(std::string_view name) const {
  if (name == kMainColor) return mainColor_;
  auto* e = findNamed(colors_, name);
  return e ? e->value : Color{};
}

void Material::setColor(std::string_view name, Color value) {
  if (name == kMainColor) {
    mainColor_ = value;
    return;
  }
  if (auto* e = findNamed(colors_, name)) e->value = value;
  else colors_.push_back({std::string(name), value});
}

bool Material::hasColor(std::string_view name) const { return name == kMainColor || findNamed(colors_, name) != nullptr; }

MaterialOffset* Material::findOffset(std::string_view name) { return findNamed(offsets_, name); }
const MaterialOffset* Material::findOffset(std::string_view name) const { return findNamed(offsets_, name); }

MaterialOffset& Material::offsetEntry(std::string_view name) {
  if (auto* e = findOffset(name)) return *e;
  // Scale starts at 1, so setting just an offset does not collapse the texture coordinates.
  offsets_.push_back({std::string(name), {}, {1, 1}});
  return offsets_.back();
}

Vec2 Material::getTextureOffset(std::string_view name) const {
  auto* e = findOffset(name);
  return e ? e->offset : Vec2{};
}

void Material::setTextureOffset(std::string_view name, Vec2 offset) { offsetEntry(name).offset = offset; }

Vec2 Material::getTextureScale(std::string_view name) const {
  auto* e = findOffset(name);
  return e ? e->scale : Vec2{1, 1};
}

void Material::setTextureScale(std::string_view name, Vec2 scale) { offsetEntry(name).scale = scale; }

// The pointer is borrowed: the material's shared pointers hold the texture, and changing the path
// or the assigned texture can release it.
const Texture* Material::mainTexture() const {
  if (texture_) return texture_.get();
  if (texturePath.empty()) return nullptr;
  if (loadedPath_ != texturePath) {
    // Remembered before loading, so the path is tried once and its result kept, even a null one,
    // until texturePath changes.
    loadedPath_ = texturePath;
    pathTexture_ = Texture::fromProject(texturePath);
  }
  return pathTexture_.get();
}

// Passing null brings back the texture from texturePath.
void Material::setMainTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

void MaterialFloat::describe(Schema<MaterialFloat>& s) { s.field("name", &MaterialFloat::name).field("value", &MaterialFloat::value); }
void MaterialColor::describe(Schema<MaterialColor>& s) { s.field("name", &MaterialColor::name).field("value", &MaterialColor::value); }
void MaterialOffset::describe(Schema<MaterialOffset>& s) {
  s.field("name", &MaterialOffset::name).field("offset", &MaterialOffset::offset).field("scale", &MaterialOffset::scale);
}

// An assigned texture is not among the fields; only the path is described.
void Material::describe(Schema<Material>& s) {
  s.field("color", &Material::mainColor_)
      .field("shading", &Material::shading)
      .field("texture", &Material::texturePath)
      .field("transparent", &Material::transparent)
      .field("floats", &Material::floats_)
      .field("colors", &Material::colors_)
      .field("textureOffsets", &Material::offsets_);
}

}  // namespace qv
