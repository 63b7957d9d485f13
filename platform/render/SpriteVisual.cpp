/*
 * Resolves a sprite's texture from three sources in falling priority and registers the fields that
 * its scene data can set.
 */
#include "platform/render/SpriteVisual.h"

#include "platform/render/Texture.h"
#include "platform/schema/Schema.h"

namespace qv {

const Texture* SpriteVisual::texture() const {
  if (texture_) return texture_.get();
  if (!picture.empty()) {
    // loadedPath_ records the path before the load, so a failing picture is not asked for again
    // until `picture` changes.
    if (loadedPath_ != picture) {
      loadedPath_ = picture;
      loaded_ = Texture::fromProject(picture);
    }
    return loaded_.get();
  }
  const Material* m = drawMaterial(0);
  return m ? m->mainTexture() : nullptr;
}

void SpriteVisual::describe(Schema<SpriteVisual>& s) {
  s.field("color", &SpriteVisual::color)
      .field("size", &SpriteVisual::size)
      .field("flipX", &SpriteVisual::flipX)
      .field("flipY", &SpriteVisual::flipY)
      .field("sortingOrder", &SpriteVisual::sortingOrder)
      .field("picture", &SpriteVisual::picture);
}

}  // namespace qv
