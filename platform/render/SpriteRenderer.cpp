/*
 * Picks the texture a sprite is drawn with: one set directly, else the project picture named by
 * `picture`, else the material's main texture.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/Texture.h"
#include "platform/schema/Schema.h"

namespace qv {

const Texture* SpriteRenderer::texture() const {
  if (texture_) return texture_.get();
  if (!picture.empty()) {
    // Looks the path up again only when it changes; a failed load is remembered too, as a null
    // loaded_.
    if (loadedPath_ != picture) {
      loadedPath_ = picture;
      loaded_ = Texture::fromProject(picture);
    }
    return loaded_.get();
  }
  const Material* m = drawMaterial(0);
  return m ? m->mainTexture() : nullptr;
}

void SpriteRenderer::describe(Schema<SpriteRenderer>& s) {
  s.field("color", &SpriteRenderer::color)
      .field("size", &SpriteRenderer::size)
      .field("flipX", &SpriteRenderer::flipX)
      .field("flipY", &SpriteRenderer::flipY)
      .field("sortingOrder", &SpriteRenderer::sortingOrder)
      .field("picture", &SpriteRenderer::picture);
}

}  // namespace qv
