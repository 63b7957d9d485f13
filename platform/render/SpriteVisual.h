#pragma once
// A flat picture in the world: a quad of `size` world units centred on its
// object, facing along the object's -z (towards a camera looking along +z),
// tinted by `color` and by its material's main colour. Drawn blended, in
// ascending sortingOrder and then from far to near.
#include <memory>
#include <string>

#include "platform/render/Drawable.h"

namespace qv {

class Texture;

class SpriteVisual final : public Drawable {
 public:
  SpriteVisual() : Drawable(DrawableKind::Sprite) {}

  Color color{1, 1, 1, 1};
  Vec2 size{1, 1};
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;
  std::string picture;  // a picture inside the project; empty draws the plain colour

  // The picture set in code, else the one named by `picture`, else the material's; null for none.
  const Texture* texture() const;
  void setTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

  static void describe(Schema<SpriteVisual>& s);

 private:
  std::shared_ptr<Texture> texture_;
  mutable std::shared_ptr<Texture> loaded_;
  mutable std::string loadedPath_;
};

}  // namespace qv
