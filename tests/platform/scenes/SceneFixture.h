/*
 * Gives scene tests a runtime with a project folder opened in its scene manager, and helpers that
 * turn refusals into text and object paths into components. open must run before manager or files
 * is used. componentOf throws on a missing object or component, so the test fails there instead of
 * following a null pointer.
 */
#pragma once
// A runtime with the fixture project (or another folder) open in a scene manager.
#include <algorithm>

#include "tests/platform/scenes/TestTypes.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {

inline std::string fixture(const std::string& name) { return std::string(QORVA_FIXTURES) + "/" + name; }

class SceneFiles : public TestRuntime {
 protected:
  SceneFiles() { registerTestTypes(registry); }

  SceneManager& open(const std::string& folder = fixture("project")) {
    files = ProjectFiles::open(folder);
    manager = openScenes(*rt, files, registry);
    return *manager;
  }

  // Every error of a refused load, as "file: place: message" lines.
  template <class F>
  std::vector<std::string> refusal(F&& f) {
    try {
      f();
    } catch (const FileRefused& e) {
      std::vector<std::string> out;
      for (auto& err : e.errors()) out.push_back(err.text());
      return out;
    }
    ADD_FAILURE() << "nothing was refused";
    return {};
  }

  static bool anyContains(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](auto& l) { return l.find(text) != std::string::npos; });
  }

  template <class T>
  T& componentOf(const std::string& path) {
    SceneObject* o = rt->findObject(path);
    if (!o) throw std::runtime_error("no object " + path);
    T* t = o->getComponent<T>();
    if (!t) throw std::runtime_error("no component on " + path);
    return *t;
  }

  Registry registry;
  std::shared_ptr<ProjectFiles> files;
  // Declared last and therefore destroyed first, so the handle closes its project while files and
  // registry still exist.
  OpenScenes manager;
};

}  // namespace qv::testing
