#pragma once
// A behaviour tree as a data file (data/*.json): a tree of node records.
// `type` is "Sequence", "Selector", "Repeat", "Wait" or the name of a leaf
// registered by a module (BtLeaves::add); leaves read `id`, `seconds` and
// `count` as they need.
//
//   {"type": "BehaviourTree", "fields": {"root": {"type": "Repeat", "children": [
//     {"type": "Sequence", "children": [{"type": "Action_PickQueuePosition", "id": "Counter"},
//                                       {"type": "Action_MoveToPosition"}]}]}}}
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/bt/BtNode.h"
#include "platform/schema/Codec.h"

namespace qv {

template <class T>
class Schema;
class Registry;

// A node's kind by name; files naming an unknown kind are refused when they are checked.
struct BtNodeType {
  BtNodeType() = default;
  BtNodeType(std::string n) : name(std::move(n)) {}
  BtNodeType(const char* n) : name(n) {}
  bool operator==(std::string_view other) const { return name == other; }
  std::string name;
};

struct BtNodeSpec {
  static void describe(Schema<BtNodeSpec>& s);

  BtNodeType type;
  std::string id;
  float seconds = 0;
  int32_t count = -1;          // Repeat: runs of its child, negative for ever
  bool stopOnFailure = false;  // Repeat: a failing child ends the repeat with Failure
  std::vector<BtNodeSpec> children;
};

struct BehaviourTree {
  static void describe(Schema<BehaviourTree>& s);
  BtNodeSpec root;
};

// Leaf kinds by name, filled by the modules that bring leaves.
class BtLeaves {
 public:
  using Factory = std::function<std::unique_ptr<BtNode>(const BtNodeSpec&)>;
  static void add(const std::string& name, Factory factory);
  static const Factory* find(const std::string& name);
  // Sequence, Selector, Repeat, Wait and every registered leaf.
  static bool known(const std::string& name);
  static std::string knownNames();
};

// Builds a running copy of the tree; null (with the reasons in `error`) when a
// node names an unknown type or has children it cannot take.
std::unique_ptr<BtNode> buildTree(const BtNodeSpec& form, std::string& error, const std::string& place = "root");

void registerBehaviourTreeTypes(Registry& registry);

template <>
struct Codec<BtNodeType> {
  static std::string typeName() { return "behaviour-tree node type"; }
  static void read(const Json& v, BtNodeType& o, ReadContext& c) {
    if (!v.is_string()) {
      c.error("expected a behaviour-tree node type (one of: " + BtLeaves::knownNames() + ")");
      return;
    }
    o.name = v.get<std::string>();
    if (!BtLeaves::known(o.name))
      c.error("unknown behaviour-tree node type '" + o.name + "'; expected one of: " + BtLeaves::knownNames());
  }
  static Json write(const BtNodeType& v, WriteContext&) { return v.name; }
};

}  // namespace qv
