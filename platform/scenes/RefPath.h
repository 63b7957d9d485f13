#pragma once
// Authored object references are paths of names: "Root/Child" from the roots of a scene file, or
// "Child/Grandchild" from the root of a template, where "." is the root itself. Each part must name
// exactly one object, so a reference never silently picks one of two same-named siblings. The same
// rules run over the checked tree and over the objects made from it.
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Splits a path into its names; false (with `error`) for an empty path or part.
bool splitRefPath(std::string_view path, std::vector<std::string_view>& parts, std::string& error);

// Resolves `path` among `roots` (a scene file) or below `templateRoot` (a template). `children(n)`
// lists a node's children and `name(n)` gives its name.
template <class Node, class Children, class Name>
Node* resolveRefPath(std::string_view path, const std::vector<Node*>& roots, Node* templateRoot, Children children,
                     Name name, std::string& error) {
  if (path == ".") {
    if (!templateRoot) error = "\".\" names a template's root and is only allowed in templates";
    return templateRoot;
  }
  std::vector<std::string_view> parts;
  if (!splitRefPath(path, parts, error)) return nullptr;
  std::vector<Node*> candidates = templateRoot ? children(templateRoot) : roots;
  Node* at = nullptr;
  std::string walked;
  for (std::string_view part : parts) {
    Node* found = nullptr;
    int matches = 0;
    for (Node* c : candidates)
      if (name(c) == part) {
        if (!found) found = c;
        ++matches;
      }
    std::string here = walked.empty() ? std::string(part) : walked + "/" + std::string(part);
    if (matches == 0) {
      error = "no object " + here + (templateRoot ? " below the template's root" : " in this file");
      return nullptr;
    }
    if (matches > 1) {
      error = here + " names " + std::to_string(matches) + " objects; give them different names";
      return nullptr;
    }
    at = found;
    walked = here;
    candidates = children(at);
  }
  return at;
}

}  // namespace qv
