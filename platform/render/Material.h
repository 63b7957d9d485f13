#pragma once
// How a surface looks: named float, colour and texture-offset parameters.
// The built-in shading reads the main colour ("_Color"), the main texture and
// its offset and scale ("_MainTex"); every other parameter is kept for the
// components and shaders that look for it by name.
//
// A material is a data asset (data/*.json) shared by the renderers that name
// it; a renderer that changes its material works on its own copy (see
// Drawable::material).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Math.h"

namespace qv {

class Texture;
template <class T>
class Schema;

struct MaterialFloat {
  std::string name;
  float value = 0;
  static void describe(Schema<MaterialFloat>& s);
};
struct MaterialColor {
  std::string name;
  Color value;
  static void describe(Schema<MaterialColor>& s);
};
struct MaterialOffset {
  std::string name;
  Vec2 offset;
  Vec2 scale{1, 1};
  static void describe(Schema<MaterialOffset>& s);
};

enum class Shading { Lit, Unlit };

class Material {
 public:
  static constexpr std::string_view kMainColor = "_Color";
  static constexpr std::string_view kMainTexture = "_MainTex";

  Material();
  Material(const Material& other);  // a copy with its own identity
  Material& operator=(const Material&) = delete;

  Color color() const { return mainColor_; }
  void setColor(Color c) { mainColor_ = c; }

  // Missing parameters read as 0, opaque white and a zero offset. "_Color" is the main colour.
  float getFloat(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  bool hasFloat(std::string_view name) const;
  Color getColor(std::string_view name) const;
  void setColor(std::string_view name, Color value);
  bool hasColor(std::string_view name) const;
  Vec2 getTextureOffset(std::string_view name) const;
  void setTextureOffset(std::string_view name, Vec2 offset);
  Vec2 getTextureScale(std::string_view name) const;
  void setTextureScale(std::string_view name, Vec2 scale);

  // The main texture: one set in code, else the one named by `texturePath`.
  const Texture* mainTexture() const;
  void setMainTexture(std::shared_ptr<Texture> texture);

  Shading shading = Shading::Lit;
  std::string texturePath;  // inside the project; empty for none
  // Drawn blended after opaque surfaces; also when the main colour's alpha is below 1.
  bool transparent = false;
  bool isTransparent() const { return transparent || color().a < 1.0f; }

  const std::vector<MaterialFloat>& floats() const { return floats_; }
  const std::vector<MaterialColor>& colors() const { return colors_; }
  const std::vector<MaterialOffset>& offsets() const { return offsets_; }
  uint64_t id() const { return id_; }  // unique per material in this process

  static void describe(Schema<Material>& s);

 private:
  MaterialOffset* findOffset(std::string_view name);
  const MaterialOffset* findOffset(std::string_view name) const;
  MaterialOffset& offsetEntry(std::string_view name);

  uint64_t id_;
  Color mainColor_;
  std::vector<MaterialFloat> floats_;
  std::vector<MaterialColor> colors_;
  std::vector<MaterialOffset> offsets_;
  std::shared_ptr<Texture> texture_;
  mutable std::shared_ptr<Texture> pathTexture_;
  mutable std::string loadedPath_;
};

}  // namespace qv
