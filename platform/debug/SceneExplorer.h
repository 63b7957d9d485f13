#pragma once
// An on-screen inspector: the tree of every loaded scene's objects, and for the selected object
// each component with its described fields, refreshed live. A tester steps through objects and
// fields with buttons and edits the selected field when it holds a number (up or down by `step`,
// whole steps for whole numbers) or a boolean (flipped). Other fields are shown, not edited. The
// object's local transform comes first, as nine numbers.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/schema/Schema.h"

namespace qv {

class UiText;

class SceneExplorer final : public Component {
 public:
  Ref<UiText> treeText;
  Ref<UiText> detailText;
  int32_t treeLines = 18;        // objects shown around the selection
  float step = 1;                // how far Increase and Decrease move a number
  float refreshSeconds = 0.2f;   // real seconds between redraws

  static void describe(Schema<SceneExplorer>& s);
  void onEnable() override;
  void onLateFrame() override;

  void SelectNextObject();
  void SelectPreviousObject();
  void SelectObject(const std::string& path);
  void SelectNextField();
  void SelectPreviousField();
  void IncreaseField();
  void DecreaseField();
  void ToggleField();
  void SetFieldNumber(float value);
  void Refresh();

  SceneObject* selected() const { return selected_.get(); }
  // "Component.field" of the selected field, "" when there is none.
  std::string selectedFieldName() const;
  std::string tree() const;
  std::string details() const;

 private:
  // A described field of a component, or (component null) one number of the object's local
  // transform: position, rotation in Euler degrees, scale; x, y, z each.
  struct FieldRef {
    Component* component;
    const TypeDesc* type;
    const FieldDesc* field;
    int transformPart = -1;
  };
  std::string nameOf(const FieldRef& f) const;
  std::vector<SceneObject*> objects() const;
  std::vector<FieldRef> fields() const;
  bool write(const FieldRef& f, const Json& value);
  Json valueOf(const FieldRef& f) const;
  void moveObject(int by);
  void changeNumber(double by, const double* setTo);

  Ref<SceneObject> selected_;
  int32_t field_ = 0;
  double nextRefresh_ = 0;
};

}  // namespace qv
