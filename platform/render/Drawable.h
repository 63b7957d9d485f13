#pragma once
// Base of the components that draw something with materials: mesh
// renderers, skinned meshes, sprites and polylines.
//
// Materials are shared: the ones a scene file names are data assets used by
// every renderer that names them. material() gives this renderer's own copy,
// made on first use, so changing one renderer's colour never repaints the
// others; sharedMaterial() reads (and changes) the shared one itself.
#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;
class Mesh;

enum class DrawableKind { Mesh, Sprite, Polyline };

class Drawable : public Component {
 public:
  Drawable() = default;
  DrawableKind kind() const { return kind_; }

  // This renderer's own copy of its first material (a white one when it has none).
  Material& material() { return material(0); }
  // The own copy of material `index`; an index past the end is refused (logged) and gives the first.
  Material& material(int index);
  // The material as assigned, shared with whoever else uses it; null when none is assigned.
  Material* sharedMaterial(int index = 0) const;
  int materialCount() const { return int(materials_.size()); }
  // Assigns a shared material; material() copies it again on its next call.
  void setMaterial(std::shared_ptr<Material> material, int index = 0);
  void setMaterials(std::vector<std::shared_ptr<Material>> materials);
  // What a frame draws with, without making a copy (null for a renderer without materials).
  const Material* drawMaterial(int index) const;

  // The mesh to draw for mesh kinds; null for the others or when there is nothing to draw.
  virtual const Mesh* meshToDraw() const { return nullptr; }

  void onEnable() override;
  void onDisable() override;

  static void describe(Schema<Drawable>& s);

 protected:
  explicit Drawable(DrawableKind kind) : kind_(kind) {}

 private:
  bool owns(const Material* m) const;

  DrawableKind kind_ = DrawableKind::Mesh;
  std::vector<std::shared_ptr<Material>> materials_;
  // The copies this renderer made; anything else in materials_ is shared.
  std::vector<const Material*> own_;
  int slot_ = -1;
};

}  // namespace qv
