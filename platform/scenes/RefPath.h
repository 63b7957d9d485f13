#pragma once
// Authored object references are paths of names: "Root/Child" from the roots of a scene file, or
// "Child/Grandchild" from the root of a template, where "." is the root itself. Each part must name
// exactly one object, so a reference never silently picks one of two same-named siblings. The same
// rules run over the checked tree and over the objects made from it.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qv {

// Splits a path into its names; false (with `error`) for an empty path or part.
bool splitRefPath(std::string_view path, std::vector<std::string_view>& parts, std::string& error);

// Resolves paths among `roots` (a scene file) or below `templateRoot` (a template). A file holds
// thousands of references into thousands of objects, so each parent's children are indexed by
// name the first time a path passes through it and a path then costs one lookup per part. The
// tree (its shape and its names) must not change while a resolver is in use.
template <class Node>
class RefResolver {
 public:
  using ChildrenOf = std::function<std::vector<Node*>(Node*)>;
  using NameOf = std::function<const std::string&(Node*)>;

  RefResolver(std::vector<Node*> roots, Node* templateRoot, ChildrenOf children, NameOf name)
      : roots_(std::move(roots)), templateRoot_(templateRoot), children_(std::move(children)), name_(std::move(name)) {}

  // The object `path` names; null with `error` when it names none or more than one.
  Node* resolve(std::string_view path, std::string& error) {
    if (path == ".") {
      if (!templateRoot_) error = "\".\" names a template's root and is only allowed in templates";
      return templateRoot_;
    }
    parts_.clear();
    if (!splitRefPath(path, parts_, error)) return nullptr;
    Node* at = templateRoot_;  // null: the file's roots
    for (std::string_view part : parts_) {
      const Named* named = lookUp(at, part);
      if (!named || named->count > 1) {
        // Parts are contiguous in the path, so the walked prefix is a slice of it.
        std::string here(path.substr(0, size_t(part.data() + part.size() - path.data())));
        if (!named) error = "no object " + here + (templateRoot_ ? " below the template's root" : " in this file");
        else error = here + " names " + std::to_string(named->count) + " objects; give them different names";
        return nullptr;
      }
      at = named->first;
    }
    return at;
  }

 private:
  struct Named {
    Node* first = nullptr;  // in file order
    int count = 0;
    size_t hash = 0;
  };
  // One parent's children by name: open addressing over a flat array at most half full, so a
  // lookup in a file of a hundred thousand objects costs one or two cache lines, not a chain of
  // nodes, and the index is one block to make and to free.
  struct Names {
    std::vector<Named> slots;
    size_t mask = 0;
  };

  static size_t hashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

  Named* probe(Names& names, std::string_view name, size_t hash) {
    for (size_t i = hash & names.mask;; i = (i + 1) & names.mask) {
      Named& n = names.slots[i];
      if (!n.first || (n.hash == hash && name_(n.first) == name)) return &n;
    }
  }

  void fill(Names& names, const std::vector<Node*>& children) {
    size_t capacity = 8;
    while (capacity < children.size() * 2) capacity *= 2;
    names.slots.assign(capacity, Named{});
    names.mask = capacity - 1;
    for (Node* child : children) {
      const std::string& name = name_(child);
      size_t hash = hashOf(name);
      Named* n = probe(names, name, hash);
      if (!n->first) *n = Named{child, 0, hash};
      ++n->count;
    }
  }

  const Named* lookUp(Node* parent, std::string_view name) {
    auto [it, added] = index_.try_emplace(parent);
    Names& names = it->second;
    if (added) fill(names, parent ? children_(parent) : roots_);
    Named* n = probe(names, name, hashOf(name));
    return n->first ? n : nullptr;
  }

  std::vector<Node*> roots_;
  Node* templateRoot_;
  ChildrenOf children_;
  NameOf name_;
  std::unordered_map<Node*, Names> index_;
  std::vector<std::string_view> parts_;
};

}  // namespace qv
