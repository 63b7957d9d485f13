/*
 * Finds a template's mergeable id by searching its component specs, then those of the template it
 * instantiates. Without a root or a mergeable component the id is empty.
 */
#include "grid/BlockTemplateId.h"

#include "platform/scenes/CheckedScene.h"
#include "platform/scenes/SceneApi.h"
#include "platform/schema/Schema.h"

namespace qv {

namespace {
// Returns true once a mergeable component is found, even with an empty id, so the nearest
// component wins and the base template is not searched.
bool idIn(const ObjectSpec& form, std::string& out) {
  for (const ComponentSpec& c : form.components) {
    if (!c.type || (c.type->name != "Behaviour_MergeableBlock" && c.type->name != "Behaviour_Mergeable")) continue;
    for (const FieldValue& f : c.fields)
      if (f.field && f.field->name == "_id" && f.value.is_string()) {
        out = f.value.get<std::string>();
        return true;
      }
    out.clear();  // the component is there with the default, empty id
    return true;
  }
  if (form.instanceOf && form.instanceOf->root_) return idIn(*form.instanceOf->root_, out);
  return false;
}
}  // namespace

std::string blockIdOf(const ObjectTemplate& tmpl) {
  std::string id;
  if (tmpl.root_) idIn(*tmpl.root_, id);
  return id;
}

}  // namespace qv
