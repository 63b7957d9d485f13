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

namespace qv {

template <class T>
class Schema;
class Registry;

struct BtNodeSpec {
  static void describe(Schema<BtNodeSpec>& s);

  std::string type;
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
};

// Builds a running copy of the tree; null (with the reasons in `error`) when a
// node names an unknown type or has children it cannot take.
std::unique_ptr<BtNode> buildTree(const BtNodeSpec& spec, std::string& error, const std::string& place = "root");

void registerBehaviourTreeTypes(Registry& registry);

}  // namespace qv
