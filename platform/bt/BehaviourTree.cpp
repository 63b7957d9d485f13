/*
 * Turns behaviour-tree data into live nodes. The schema descriptions expose the node records to
 * data files, the leaf registry maps names to factories, and buildTree walks the records
 * recursively, picking a built-in node or a registered factory for each. Leaves must be registered
 * before a tree naming them is checked or built.
 */
#include "platform/bt/BehaviourTree.h"

#include <map>

#include "platform/bt/BehaviourTreeRunner.h"
#include "platform/schema/Schema.h"

namespace qv {

void BtNodeSpec::describe(Schema<BtNodeSpec>& s) {
  using T = BtNodeSpec;
  s.field("type", &T::type)
      .field("id", &T::id)
      .field("seconds", &T::seconds)
      .field("count", &T::count)
      .field("stopOnFailure", &T::stopOnFailure)
      .field("children", &T::children);
}

void BehaviourTree::describe(Schema<BehaviourTree>& s) { s.field("root", &BehaviourTree::root); }

namespace {
// Created on first use, so a leaf can be added even while other static objects are being
// initialised.
std::map<std::string, BtLeaves::Factory>& leaves() {
  static std::map<std::string, BtLeaves::Factory> m;
  return m;
}
}  // namespace

// Adding a name again replaces its factory. The built-in names are matched first in buildTree, so
// a leaf registered under one of them is not used.
void BtLeaves::add(const std::string& name, Factory factory) { leaves()[name] = std::move(factory); }

const BtLeaves::Factory* BtLeaves::find(const std::string& name) {
  auto it = leaves().find(name);
  return it == leaves().end() ? nullptr : &it->second;
}

bool BtLeaves::known(const std::string& name) {
  return name == "Sequence" || name == "Selector" || name == "Repeat" || name == "Wait" || find(name) != nullptr;
}

std::string BtLeaves::knownNames() {
  std::string out = "Sequence, Selector, Repeat, Wait";
  for (const auto& [name, factory] : leaves()) out += ", " + name;
  return out;
}

std::unique_ptr<BtNode> buildTree(const BtNodeSpec& form, std::string& error, const std::string& place) {
  std::unique_ptr<BtComposite> composite;
  if (form.type == "Sequence") composite = std::make_unique<BtSequence>();
  else if (form.type == "Selector") composite = std::make_unique<BtSelector>();
  else if (form.type == "Repeat") {
    if (form.children.size() != 1) {
      error += place + ": a Repeat takes exactly one child\n";
      return nullptr;
    }
    composite = std::make_unique<BtRepeat>(form.count, form.stopOnFailure);
  }
  if (composite) {
    bool ok = true;
    for (size_t i = 0; i < form.children.size(); ++i) {
      // The place grows with the depth, as in "root.children[0].children[1]", so a message points
      // at the exact record.
      auto child = buildTree(form.children[i], error, place + ".children[" + std::to_string(i) + "]");
      // The loop goes on after a bad child, so one build reports the problems of its siblings too;
      // the partly built composite is then dropped.
      if (!child) ok = false;
      else composite->add(std::move(child));
    }
    return ok ? std::move(composite) : nullptr;
  }
  // Only non-composites get here. An unknown type that has children is reported by this message,
  // not as unknown.
  if (!form.children.empty()) {
    error += place + ": a " + form.type.name + " node takes no children\n";
    return nullptr;
  }
  if (form.type == "Wait") return std::make_unique<BtWait>(form.seconds);
  if (const BtLeaves::Factory* f = BtLeaves::find(form.type.name)) return (*f)(form);
  error += place + ": unknown node type '" + form.type.name + "'\n";
  return nullptr;
}

void registerBehaviourTreeTypes(Registry& registry) {
  registry.record<BtNodeSpec>("BtNode");
  registry.data<BehaviourTree>("BehaviourTree");
  registry.component<BehaviourTreeRunner>("BehaviourTreeRunner");
}

}  // namespace qv
