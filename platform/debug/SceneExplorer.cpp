/*
 * Lets a tester browse the live objects and edit numbers and booleans through the same field
 * descriptions that serialization uses. The state is a selected object and an index into its field
 * list; that list is rebuilt on each use, so the index is checked or wrapped before it picks a
 * field. Edits read the current value as JSON, work out the new one and write it back through the
 * field's reader. Selection changes and edits that get as far as writing end in Refresh, which
 * also runs on a real-time interval.
 */
#include "platform/debug/SceneExplorer.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/UiText.h"

namespace qv {

void SceneExplorer::describe(Schema<SceneExplorer>& s) {
  s.field("treeText", &SceneExplorer::treeText)
      .field("detailText", &SceneExplorer::detailText)
      .field("treeLines", &SceneExplorer::treeLines)
      .field("step", &SceneExplorer::step)
      .field("refreshSeconds", &SceneExplorer::refreshSeconds);
  s.op("SelectNextObject", &SceneExplorer::SelectNextObject)
      .op("SelectPreviousObject", &SceneExplorer::SelectPreviousObject)
      .op("SelectObject", &SceneExplorer::SelectObject)
      .op("SelectNextField", &SceneExplorer::SelectNextField)
      .op("SelectPreviousField", &SceneExplorer::SelectPreviousField)
      .op("IncreaseField", &SceneExplorer::IncreaseField)
      .op("DecreaseField", &SceneExplorer::DecreaseField)
      .op("ToggleField", &SceneExplorer::ToggleField)
      .op("SetFieldNumber", &SceneExplorer::SetFieldNumber)
      .op("Refresh", &SceneExplorer::Refresh);
}

namespace {
// Values as a scene file writes them; references by path, which is what a tester reads.
class ShowWriter final : public WriteContext {
 public:
  // The path is wrapped in an object, so a reference is neither a number nor a boolean and the
  // edit methods turn it down.
  Json objectRef(const SceneObject* o) override { return o ? Json{{"ref", o->path()}} : Json(nullptr); }
  Json dataRef(const void* asset) override { return asset ? Json("asset") : Json(nullptr); }
  Json templateRef(const ObjectTemplate* t) override { return t ? Json("template") : Json(nullptr); }
};

// Edits only carry numbers and booleans, so anything that needs a file's context is an error.
class EditReader final : public ReadContext {
 public:
  // Messages are collected rather than thrown; write() takes a non-empty string as failure.
  void error(const std::string& message) override { errors += (errors.empty() ? "" : "; ") + message; }
  void deferObject(const Json&, std::function<void(SceneObject*)>) override { error("references cannot be edited"); }
  std::shared_ptr<void> dataAsset(const Json&, std::type_index) override {
    error("data assets cannot be edited");
    return nullptr;
  }
  std::shared_ptr<ObjectTemplate> objectTemplate(const Json&) override {
    error("templates cannot be edited");
    return nullptr;
  }
  std::string errors;
};

// A field that names an owner description is resolved through it, others through the component's
// own type. Reading and writing both go through here, so they work on the same address.
void* selfOf(const TypeDesc& type, const FieldDesc& f, Component& c) {
  return f.owner ? f.owner->fieldsOf(c) : type.fieldsOf(c);
}

std::string shortText(const Json& v) {
  // Strings are shown without JSON quotes; other values use their compact JSON form.
  std::string s = v.is_string() ? v.get<std::string>() : v.dump();
  if (s.size() > 48) s = s.substr(0, 47) + "…";
  return s;
}
}  // namespace

// Makes the next late frame redraw at once.
void SceneExplorer::onEnable() { nextRefresh_ = 0; }

void SceneExplorer::onLateFrame() {
  if (time().realTime < nextRefresh_) return;
  nextRefresh_ = time().realTime + std::max(0.0f, refreshSeconds);
  Refresh();
}

void SceneExplorer::Refresh() {
  // With nothing selected, the first listed object is taken, so the panels have something to show
  // as soon as a scene has objects.
  if (!selected_) {
    std::vector<SceneObject*> all = objects();
    if (!all.empty()) selected_ = all.front();
  }
  if (treeText) treeText->setText(tree());
  if (detailText) detailText->setText(details());
}

// Objects waiting to be destroyed are left out, so they can't be stepped to or counted in the tree
// window.
std::vector<SceneObject*> SceneExplorer::objects() const {
  std::vector<SceneObject*> out;
  for (Scene* s : runtime().scenes())
    for (SceneObject* o : s->allObjects())
      if (!o->destroyPending()) out.push_back(o);
  return out;
}

// The nine transform numbers come first, so index 9 is the first described field of the first
// component that has any. The entries hold raw component pointers and are meant for immediate use,
// not for keeping across frames.
std::vector<SceneExplorer::FieldRef> SceneExplorer::fields() const {
  std::vector<FieldRef> out;
  if (!selected_) return out;
  for (int part = 0; part < 9; ++part) out.push_back({nullptr, nullptr, nullptr, part});
  for (auto& c : selected_->components()) {
    if (c->destroyed()) continue;
    const auto* type = static_cast<const TypeDesc*>(c->type().schema);
    // A component type without a description has no fields to list.
    if (!type) continue;
    for (const FieldDesc* f : type->allFields()) out.push_back({c.get(), type, f});
  }
  return out;
}

namespace {
constexpr const char* kTransformParts[9] = {"position.x", "position.y", "position.z", "rotation.x", "rotation.y",
                                            "rotation.z", "scale.x",    "scale.y",    "scale.z"};
// Returns a reference so that write() can assign through it.
float& axis(Vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
}  // namespace

std::string SceneExplorer::nameOf(const FieldRef& f) const {
  return f.component ? f.type->name + "." + f.field->name : std::string("Transform.") + kTransformParts[f.transformPart];
}

Json SceneExplorer::valueOf(const FieldRef& f) const {
  if (!f.component) {
    Transform& t = selected_->transform();
    // The part number picks the vector by threes and the axis by remainder: part 4 is in the
    // rotation group, and 4 % 3 gives y.
    Vec3 v = f.transformPart < 3 ? t.localPosition() : f.transformPart < 6 ? t.localEuler() : t.localScale();
    // Rounded as dumps are, so a turn read back as 359.99998 shows as 360.
    return Json(std::round(double(axis(v, f.transformPart % 3)) * 1e4) / 1e4);
  }
  ShowWriter w;
  return f.field->write(selfOf(*f.type, *f.field, *f.component), w);
}

// For a transform number, the whole vector is read, one axis replaced and the vector set again,
// since the transform is changed through whole values. Callers check the value's kind first,
// because get<float>() throws on JSON that isn't a number.
bool SceneExplorer::write(const FieldRef& f, const Json& value) {
  if (!f.component) {
    Transform& t = selected_->transform();
    const int part = f.transformPart;
    const float x = value.get<float>();
    if (part < 3) {
      Vec3 p = t.localPosition();
      axis(p, part) = x;
      t.setLocalPosition(p);
    } else if (part < 6) {
      Vec3 e = t.localEuler();
      axis(e, part - 3) = x;
      t.setLocalRotation(Quat::fromEuler(e));
    } else {
      Vec3 sc = t.localScale();
      axis(sc, part - 6) = x;
      t.setLocalScale(sc);
    }
    return true;
  }
  EditReader r;
  f.field->read(selfOf(*f.type, *f.field, *f.component), value, r);
  if (!r.errors.empty()) {
    Log::warning("Inspector: " + f.type->name + "." + f.field->name + " was not changed: " + r.errors);
    return false;
  }
  return true;
}

std::string SceneExplorer::tree() const {
  std::vector<SceneObject*> all = objects();
  auto at = std::find(all.begin(), all.end(), selected_.get());
  // A selection that is not in the list shows the window from the top.
  const int index = at == all.end() ? 0 : int(at - all.begin());
  const int shown = std::max(1, int(treeLines));
  // Centres the window on the selection and stops it at both ends. With 50 objects and 18 lines,
  // index 30 starts at 21, while index 49 would give 40 and is held at 32, so the window stays
  // full.
  const int first = std::clamp(index - shown / 2, 0, std::max(0, int(all.size()) - shown));
  std::string out;
  for (int i = first; i < int(all.size()) && i < first + shown; ++i) {
    SceneObject* o = all[size_t(i)];
    int depth = 0;
    // Depth is the number of ancestors, indented two spaces each.
    for (SceneObject* p = o->parent(); p; p = p->parent()) ++depth;
    out += (o == selected_.get() ? "> " : "  ") + std::string(size_t(depth) * 2, ' ') + o->name() +
           (o->activeInHierarchy() ? "" : " (off)") + "\n";
  }
  return out;
}

// The object's path, then a window of the field lines around the selected one, so a long
// component list stays inside the panel.
std::string SceneExplorer::details() const {
  if (!selected_) return "Nothing selected";
  std::vector<std::string> lines;
  int selectedLine = 0;
  const Component* current = nullptr;
  std::vector<FieldRef> list = fields();
  for (size_t i = 0; i < list.size(); ++i) {
    const FieldRef& f = list[i];
    // The test for the first entry is needed because the transform's component is null, just like
    // the initial value of current; without it the Transform heading would be missing.
    if (i == 0 || f.component != current) {
      current = f.component;
      lines.push_back(!f.component ? std::string("Transform")
                                   : f.type->name + (f.component->enabled() ? "" : " (disabled)"));
    }
    const std::string name = f.component ? f.field->name : kTransformParts[f.transformPart];
    if (int(i) == field_) selectedLine = int(lines.size());
    lines.push_back((int(i) == field_ ? "> " : "  ") + name + ": " + shortText(valueOf(f)));
  }
  // One line fewer than the tree, because the path takes the first.
  const int shown = std::max(1, int(treeLines) - 1);
  const int first = std::clamp(selectedLine - shown / 2, 0, std::max(0, int(lines.size()) - shown));
  std::string out = selected_->path() + "\n";
  for (int i = first; i < int(lines.size()) && i < first + shown; ++i) out += lines[size_t(i)] + "\n";
  return out;
}

std::string SceneExplorer::selectedFieldName() const {
  std::vector<FieldRef> list = fields();
  if (field_ < 0 || size_t(field_) >= list.size()) return "";
  return nameOf(list[size_t(field_)]);
}

void SceneExplorer::moveObject(int by) {
  std::vector<SceneObject*> all = objects();
  if (all.empty()) return;
  auto at = std::find(all.begin(), all.end(), selected_.get());
  int index = at == all.end() ? 0 : int(at - all.begin()) + by;
  // Adding the size before the second remainder wraps negative steps: from 0 of 5, a step of -1
  // gives 4.
  index = (index % int(all.size()) + int(all.size())) % int(all.size());
  selected_ = all[size_t(index)];
  // The old index belonged to another object's field list, so selection restarts at position.x.
  field_ = 0;
  Refresh();
}

void SceneExplorer::SelectNextObject() { moveObject(1); }
void SceneExplorer::SelectPreviousObject() { moveObject(-1); }

void SceneExplorer::SelectObject(const std::string& path) {
  SceneObject* o = runtime().findObject(path);
  // An unknown path leaves the current selection as it was.
  if (!o) {
    Log::warning("Inspector: no object at \"" + path + "\"");
    return;
  }
  selected_ = o;
  field_ = 0;
  Refresh();
}

void SceneExplorer::SelectNextField() {
  const int n = int(fields().size());
  // The check for zero avoids a remainder by zero when there is no selected object.
  field_ = n == 0 ? 0 : (field_ + 1) % n;
  Refresh();
}

void SceneExplorer::SelectPreviousField() {
  const int n = int(fields().size());
  // Adding n keeps the result from going negative: with 12 fields, stepping back from 0 gives 11.
  field_ = n == 0 ? 0 : (field_ - 1 + n) % n;
  Refresh();
}

// Shared by stepping and setting: when setTo is given it is the new value and by is ignored.
void SceneExplorer::changeNumber(double by, const double* setTo) {
  std::vector<FieldRef> list = fields();
  if (field_ < 0 || size_t(field_) >= list.size()) return;
  const FieldRef& f = list[size_t(field_)];
  // Transform numbers arrive rounded to four decimals, so a step starts from the value the tester
  // sees: 359.99998 plus 1 is written as 361.
  Json v = valueOf(f);
  if (!v.is_number()) {
    Log::warning("Inspector: " + nameOf(f) + " is not a number");
    return;
  }
  if (v.is_number_integer() && f.component) {
    // Whole numbers move by whole steps of at least one: a step of 0.25 moves by 1 and 2.6 moves
    // by 3. A set value is rounded, so 2.5 becomes 3.
    const double next = setTo ? std::round(*setTo) : double(v.get<int64_t>()) + (by < 0 ? std::min(-1.0, std::round(by)) : std::max(1.0, std::round(by)));
    write(f, Json(int64_t(next)));
  } else {
    write(f, Json(setTo ? *setTo : v.get<double>() + by));
  }
  Refresh();
}

void SceneExplorer::IncreaseField() { changeNumber(step, nullptr); }
void SceneExplorer::DecreaseField() { changeNumber(-step, nullptr); }

void SceneExplorer::SetFieldNumber(float value) {
  // A double copy is needed because changeNumber takes a pointer to double; it only has to last
  // for the call.
  const double v = value;
  changeNumber(0, &v);
}

void SceneExplorer::ToggleField() {
  std::vector<FieldRef> list = fields();
  if (field_ < 0 || size_t(field_) >= list.size()) return;
  const FieldRef& f = list[size_t(field_)];
  Json v = valueOf(f);
  // Numbers such as 0 and 1 are refused too; only a JSON boolean can be flipped.
  if (!v.is_boolean()) {
    Log::warning("Inspector: " + nameOf(f) + " is not a boolean");
    return;
  }
  write(f, Json(!v.get<bool>()));
  Refresh();
}

}  // namespace qv
