#pragma once
// A ReadContext that collects errors for one file and allows no references: the base of the
// readers of project.json and of data assets.
#include <string>
#include <vector>

#include "platform/scenes/SceneApi.h"
#include "platform/schema/JsonText.h"

namespace qv {

// The errors in their first order, each once (a refused file named from several places reports once).
std::vector<FileError> uniqueErrors(std::vector<FileError> errors);

class FileContext : public ReadContext {
 public:
  explicit FileContext(std::string file) : file_(std::move(file)) {}

  void error(const std::string& message) override { errors.push_back({file_, place(), message}); }
  void deferObject(const Json&, std::function<void(SceneObject*)>) override {
    error("a reference to a scene object is not allowed here");
  }
  void deferComponent(const Json&, const ComponentType&, std::function<void(Component*)>) override {
    error("a reference to a scene object is not allowed here");
  }
  std::shared_ptr<void> dataAsset(const Json&, std::type_index) override {
    error("a data asset is not allowed here");
    return nullptr;
  }
  std::shared_ptr<ObjectTemplate> objectTemplate(const Json&) override {
    error("a template is not allowed here");
    return nullptr;
  }

  const std::string& file() const { return file_; }
  // Reports every key of `object` that is not in `known`; false when there was one.
  bool onlyKeys(const Json& object, std::initializer_list<std::string_view> known);
  bool onlyKeys(const JsonValue& object, std::initializer_list<std::string_view> known);

  std::vector<FileError> errors;

 private:
  std::string file_;
};

}  // namespace qv
