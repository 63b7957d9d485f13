#pragma once
// Authored object references are paths of names: "Root/Child" from the roots of a scene file, or
// "Child/Grandchild" from the root of a template, where "." is the root itself. Each part must name
// exactly one object, so a reference never silently picks one of two same-named siblings. The same
// rules run over the checked tree and over the objects made from it.
#include <cstdint>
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
      const Names* names = nullptr;
      const Slot* slot = lookUp(at, part, names);
      if (!slot || slot->repeated) {
        // Parts are contiguous in the path, so the walked prefix is a slice of it.
        std::string here(path.substr(0, size_t(part.data() + part.size() - path.data())));
        if (!slot) error = "no object " + here + (templateRoot_ ? " below the template's root" : " in this file");
        else error = here + " names " + std::to_string(countNamed(*names, part)) + " objects; give them different names";
        return nullptr;
      }
      at = names->children[slot->child - 1];
    }
    return at;
  }

  // Starts fetching the slot that `path`'s first name will be looked up in. A large file's tables
  // are far larger than the caches and its references go anywhere in them, so a caller that knows
  // which paths come next hints them a little ahead and the lookup then finds its slot at hand.
  void prefetch(std::string_view path) {
    const std::string_view first = path.substr(0, path.find('/'));
    if (first.empty()) return;
    Names& names = namesOf(templateRoot_);
    __builtin_prefetch(&names.slots[hashOf(first) & names.mask]);
  }

 private:
  // One child's name in its parent's index: which child (the first in file order, counted from 1;
  // 0 is an empty slot), whether a later sibling has the same name, and part of the name's hash,
  // so most other names are passed over without reading their objects.
  struct Slot {
    uint32_t child : 31 = 0;
    uint32_t repeated : 1 = 0;
    uint32_t hash = 0;
  };
  // One parent's children by name: open addressing over a flat array of small slots at most half
  // full, so a lookup in a file of a hundred thousand objects costs one or two cache lines in a
  // table a third the size of one holding pointers, and the index is one block to make and to free.
  struct Names {
    std::vector<Node*> children;
    std::vector<Slot> slots;
    size_t mask = 0;
  };

  static size_t hashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }
  static uint32_t tagOf(size_t hash) { return uint32_t(uint64_t(hash) >> 32) ^ uint32_t(hash); }

  Slot* probe(Names& names, std::string_view name, size_t hash) {
    const uint32_t tag = tagOf(hash);
    for (size_t i = hash & names.mask;; i = (i + 1) & names.mask) {
      Slot& s = names.slots[i];
      if (!s.child || (s.hash == tag && name_(names.children[s.child - 1]) == name)) return &s;
    }
  }

  void fill(Names& names, std::vector<Node*> children) {
    names.children = std::move(children);
    const size_t n = names.children.size();
    size_t capacity = 8;
    while (capacity < n * 2) capacity *= 2;
    names.slots.assign(capacity, Slot{});
    names.mask = capacity - 1;
    // The names are hashed kAhead ahead of their insertion and their slots fetched meanwhile, so
    // filling a table larger than the caches does not wait on memory at every name.
    constexpr size_t kAhead = 8;
    size_t ahead[kAhead];
    for (size_t i = 0; i < n && i < kAhead; ++i) ahead[i] = hashOf(name_(names.children[i]));
    for (size_t i = 0; i < n; ++i) {
      const size_t hash = ahead[i % kAhead];
      if (i + kAhead < n) {
        ahead[i % kAhead] = hashOf(name_(names.children[i + kAhead]));
        __builtin_prefetch(&names.slots[ahead[i % kAhead] & names.mask], 1);
      }
      const std::string& name = name_(names.children[i]);
      Slot* s = probe(names, name, hash);
      if (s->child) {
        s->repeated = 1;
      } else {
        s->child = uint32_t(i + 1) & 0x7fffffffu;
        s->hash = tagOf(hash);
      }
    }
  }

  Names& namesOf(Node* parent) {
    auto [it, added] = index_.try_emplace(parent);
    if (added) fill(it->second, parent ? children_(parent) : roots_);
    return it->second;
  }

  const Slot* lookUp(Node* parent, std::string_view name, const Names*& found) {
    Names& names = namesOf(parent);
    found = &names;
    Slot* s = probe(names, name, hashOf(name));
    return s->child ? s : nullptr;
  }

  // Only for the message: how many siblings share a name.
  int countNamed(const Names& names, std::string_view name) const {
    int n = 0;
    for (Node* child : names.children) n += name_(child) == name ? 1 : 0;
    return n;
  }

  std::vector<Node*> roots_;
  Node* templateRoot_;
  ChildrenOf children_;
  NameOf name_;
  std::unordered_map<Node*, Names> index_;
  std::vector<std::string_view> parts_;
};

}  // namespace qv
