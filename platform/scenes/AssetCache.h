#pragma once
// Data assets and templates, read and checked once per path and shared. Safe to use from the
// loading thread and the main thread at once: one lock covers a whole load, including the
// files it pulls in, so each file is read once and a reference cycle is seen on one stack.
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/scenes/CheckedScene.h"

namespace qv {

class AssetCache {
 public:
  // Files pulled in by files pulled in... deeper than this are refused.
  static constexpr int kMaxNesting = 32;

  AssetCache(std::shared_ptr<const ProjectFiles> files, const Registry& registry);

  struct Data {
    std::shared_ptr<void> asset;  // null when refused
    const TypeDesc* type = nullptr;
    std::vector<FileError> errors;
    bool cycle = false;  // the file is being read further up this stack
  };
  struct Template {
    std::shared_ptr<ObjectTemplate> value;  // null when refused; not yet ready while being checked
    std::vector<FileError> errors;
    bool cycle = false;
  };

  Data data(const std::string& path, int nesting = 0);
  Template objectTemplate(const std::string& path, int nesting = 0);
  // "resources/<p>.json" holds a data asset ({"type": ..., "fields": ...}) or a template.
  struct Resource {
    Data data;
    Template tmpl;
    bool isTemplate = false;
    bool missing = false;
  };
  Resource resource(const std::string& path);

  // The path an asset was read from, or "" for one made in code.
  std::string pathOf(const void* asset) const;

  const ProjectFiles& files() const { return *files_; }
  const Registry& registry() const { return registry_; }

 private:
  Data readData(const std::string& path, const Json& doc, int nesting);
  Template readTemplate(const std::string& path, const JsonValue& doc, int nesting);
  static bool looksLikeData(const JsonValue& doc);

  std::shared_ptr<const ProjectFiles> files_;
  const Registry& registry_;
  mutable std::recursive_mutex mutex_;
  std::map<std::string, Data> data_;
  std::map<std::string, Template> templates_;
  std::set<std::string> reading_;  // data assets being read further up the stack
  std::map<std::string, std::shared_ptr<ObjectTemplate>> inProgress_;  // templates being checked
  std::map<const void*, std::string> paths_;
};

}  // namespace qv
