/*
 * Manages a renderer's material slots with copy on first write. Slots may hold shared materials,
 * and own_ records which ones are private copies; material() consults it to decide whether to
 * clone, and the setters keep it in step with the slots. Drawing and sharedMaterial() read the
 * slots without cloning.
 */
#include "platform/render/Drawable.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/render/RenderRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"

namespace qv {

bool Drawable::owns(const Material* m) const { return std::find(own_.begin(), own_.end(), m) != own_.end(); }

Material& Drawable::material(int index) {
  if (materials_.empty()) materials_.push_back(nullptr);
  if (index < 0 || size_t(index) >= materials_.size()) {
    Log::error(object().name() + " has " + std::to_string(materials_.size()) + " materials; there is no material " +
               std::to_string(index) + ", the first is used");
    index = 0;
  }
  auto& slot = materials_[size_t(index)];
  // An empty slot gets a fresh material and a shared one is cloned; later calls find the copy in
  // own_ and return it unchanged.
  if (!slot || !owns(slot.get())) {
    slot = slot ? std::make_shared<Material>(*slot) : std::make_shared<Material>();
    own_.push_back(slot.get());
  }
  return *slot;
}

Material* Drawable::sharedMaterial(int index) const {
  if (index < 0 || size_t(index) >= materials_.size()) return nullptr;
  return materials_[size_t(index)].get();
}

// Replacing a private copy may free it, so a reference from material() must not be kept across
// this call.
void Drawable::setMaterial(std::shared_ptr<Material> material, int index) {
  // An index equal to the count appends: with two materials, 2 adds a third and 3 is refused.
  if (index < 0 || index > int(materials_.size())) {
    Log::error(object().name() + ": material " + std::to_string(index) + " cannot be set; it has " +
               std::to_string(materials_.size()));
    return;
  }
  if (size_t(index) == materials_.size()) materials_.push_back(std::move(material));
  else materials_[size_t(index)] = std::move(material);
  // Forget copies no longer assigned, so a later copy is not mistaken for one of them.
  std::erase_if(own_, [&](const Material* m) {
    return std::none_of(materials_.begin(), materials_.end(), [&](auto& a) { return a.get() == m; });
  });
}

void Drawable::setMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  // With own_ emptied, every new slot counts as shared, even one holding a former private copy.
  own_.clear();
}

const Material* Drawable::drawMaterial(int index) const {
  if (index < 0 || size_t(index) >= materials_.size()) return nullptr;
  return materials_[size_t(index)].get();
}

void Drawable::onEnable() { runtime().system<RenderRegistry>().drawables.add(this, slot_); }
void Drawable::onDisable() { runtime().system<RenderRegistry>().drawables.remove(slot_); }

void Drawable::describe(Schema<Drawable>& s) { s.field("materials", &Drawable::materials_); }

}  // namespace qv
