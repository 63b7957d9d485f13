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
  };
  using Names = std::unordered_map<std::string_view, Named>;

  const Named* lookUp(Node* parent, std::string_view name) {
    auto [it, added] = index_.try_emplace(parent);
    Names& names = it->second;
    if (added)
      for (Node* child : parent ? children_(parent) : roots_) {
        Named& n = names[std::string_view(name_(child))];
        if (!n.first) n.first = child;
        ++n.count;
      }
    auto found = names.find(name);
    return found == names.end() ? nullptr : &found->second;
  }

  std::vector<Node*> roots_;
  Node* templateRoot_;
  ChildrenOf children_;
  NameOf name_;
  std::unordered_map<Node*, Names> index_;
  std::vector<std::string_view> parts_;
};

}  // namespace qv
