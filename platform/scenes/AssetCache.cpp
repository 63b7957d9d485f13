/*
 * Loads data assets and templates from project files, checks them and keeps the outcome per path,
 * so later requests share one object or the same list of errors. A load takes the lock, looks for
 * a finished outcome, then for one in progress, and then reads the file. Reading can call back
 * into the cache for the files it names, one nesting level deeper. The records of files in
 * progress turn a call for a file still being read into a cycle answer instead of endless
 * recursion.
 */
#include "platform/scenes/AssetCache.h"

#include <filesystem>

#include "platform/scenes/AssetRefs.h"
#include "platform/scenes/FileChecker.h"

namespace qv {
namespace {

// A data asset's fields are read for real (a data asset is plain data, safe to make on any
// thread); the files it names are pulled in through the cache.
class DataReader : public FileContext {
 public:
  DataReader(std::string file, AssetCache& cache, int nesting)
      : FileContext(std::move(file)), cache_(cache), nesting_(nesting) {}

  std::shared_ptr<void> dataAsset(const Json& ref, std::type_index type) override {
    return linkDataAsset(ref, type, cache_, nesting_, *this);
  }
  std::shared_ptr<ObjectTemplate> objectTemplate(const Json& ref) override {
    return linkTemplate(ref, cache_, nesting_, *this, "");
  }

  // Returns null after reporting an error, and readData then makes no asset and skips the fields.
  const TypeDesc* readType(const Json& doc) {
    At at(*this, "type");
    if (!doc.contains("type") || !doc["type"].is_string()) {
      error("expected the data type's name, found " + (doc.contains("type") ? codec::describeValue(doc["type"]) : "nothing"));
      return nullptr;
    }
    const std::string name = doc["type"].get<std::string>();
    const TypeDesc* t = cache_.registry().find(name);
    if (!t) error("unknown data type " + name);
    else if (t->component || !t->createData) error(name + " is a component type, not a data type");
    else return t;
    return nullptr;
  }

  void readFields(const Json& v, const TypeDesc& type, void* self) {
    At at(*this, "fields");
    if (!v.is_object()) {
      error("expected an object of field values, found " + codec::describeValue(v));
      return;
    }
    for (auto& [key, value] : v.items()) {
      At item(*this, key);
      if (const FieldDesc* f = type.findField(key)) {
        f->read(self, value, *this);
        continue;
      }
      std::string known;
      for (const FieldDesc* k : type.allFields()) known += (known.empty() ? "" : ", ") + k->name;
      error("unknown field of " + type.name + "; its fields are: " + (known.empty() ? "(none)" : known));
    }
  }

 private:
  AssetCache& cache_;
  int nesting_;
};

FileError tooDeep(const std::string& path) {
  return {path, "", "files name each other more than " + std::to_string(AssetCache::kMaxNesting) + " levels deep"};
}

}  // namespace

AssetCache::AssetCache(std::shared_ptr<const ProjectFiles> files, const Registry& registry)
    : files_(std::move(files)), registry_(registry) {}

bool AssetCache::looksLikeData(const JsonValue& doc) { return doc.isObject() && doc.find("type"); }

AssetCache::Data AssetCache::data(const std::string& path, int nesting) {
  // The mutex is recursive because reading a file can come back here on the same thread for a file
  // it names; a plain mutex would deadlock.
  std::lock_guard lock(mutex_);
  if (auto it = data_.find(path); it != data_.end()) return it->second;
  // Tested before the depth limit, so a loop is reported as a cycle and not as too deep.
  if (reading_.count(path)) return {nullptr, nullptr, {}, true};
  // Not stored, because the depth belongs to this chain of files: the same path asked for at a
  // lower nesting can still load. Nesting 32 is read, 33 is refused.
  if (nesting > kMaxNesting) return {nullptr, nullptr, {tooDeep(path)}};
  try {
    return readData(path, files_->readJson(path), nesting);
  } catch (const FileRefused& e) {
    return data_[path] = Data{nullptr, nullptr, e.errors()};
  }
}

AssetCache::Data AssetCache::readData(const std::string& path, const Json& doc, int nesting) {
  reading_.insert(path);
  DataReader reader(path, *this, nesting);
  const TypeDesc* type = nullptr;
  std::shared_ptr<void> asset;
  if (!doc.is_object()) {
    reader.error("expected a data asset {\"type\": ..., \"fields\": {...}}, found " + codec::describeValue(doc));
  } else {
    reader.onlyKeys(doc, {"type", "fields"});
    type = reader.readType(doc);
    if (type) {
      // Fields are read even after an earlier error, so one pass can report several; the asset is
      // dropped below if there was any.
      asset = type->createData();
      if (doc.contains("fields")) reader.readFields(doc["fields"], *type, asset.get());
    }
  }
  reading_.erase(path);
  Data result;
  if (reader.errors.empty() && asset) {
    result = {asset, type, {}};
    // pathOf looks assets up by address. The entry in data_ keeps the asset alive, so its address
    // cannot be reused by another.
    paths_[asset.get()] = path;
  } else {
    result.errors = uniqueErrors(std::move(reader.errors));
  }
  return data_[path] = result;
}

AssetCache::Template AssetCache::objectTemplate(const std::string& path, int nesting) {
  std::lock_guard lock(mutex_);
  if (auto it = templates_.find(path); it != templates_.end()) return it->second;
  // Hands out the unfinished template with the cycle flag set. linkTemplate accepts it as a plain
  // reference, while FileChecker::readInstance refuses it because it needs the contents.
  if (auto it = inProgress_.find(path); it != inProgress_.end()) return {it->second, {}, true};
  if (nesting > kMaxNesting) return {nullptr, {tooDeep(path)}};
  try {
    return readTemplate(path, files_->readDocument(path).root(), nesting);
  } catch (const FileRefused& e) {
    return templates_[path] = Template{nullptr, e.errors()};
  }
}

AssetCache::Template AssetCache::readTemplate(const std::string& path, const JsonValue& doc, int nesting) {
  auto t = std::make_shared<ObjectTemplate>();
  t->path_ = path;
  // Registered before the check starts, so a file that names this one back gets this same object,
  // whose root is filled in below.
  inProgress_[path] = t;
  auto links = std::make_shared<FileLinks>();
  // The path goes in twice: as the file that errors name, and as the self path by which the
  // checker recognises a reference to this template.
  FileChecker checker(path, *this, *links, nesting, path);
  ObjectSpec root = checker.readTemplate(doc);
  inProgress_.erase(path);
  Template result;
  if (checker.errors.empty()) {
    t->root_ = std::make_shared<ObjectSpec>(std::move(root));
    t->links_ = std::move(links);
    result.value = t;
  } else {
    result.errors = uniqueErrors(std::move(checker.errors));
  }
  return templates_[path] = result;
}

AssetCache::Resource AssetCache::resource(const std::string& path) {
  std::lock_guard lock(mutex_);
  Resource r;
  if (auto it = data_.find(path); it != data_.end()) {
    r.data = it->second;
    return r;
  }
  if (auto it = templates_.find(path); it != templates_.end()) {
    r.tmpl = it->second;
    r.isTemplate = true;
    return r;
  }
  // A path that does not resolve is not called missing; it goes on to readDocument, and a refusal
  // thrown there becomes the errors.
  std::error_code ec;
  auto full = files_->resolve(path);
  if (full && !std::filesystem::is_regular_file(*full, ec)) {
    r.missing = true;
    return r;
  }
  JsonDocument doc;
  try {
    doc = files_->readDocument(path);
  } catch (const FileRefused& e) {
    // The kind of file is still unknown, so the errors go in the data half with isTemplate false.
    // Nothing is stored, and a later call tries the file again.
    r.data.errors = e.errors();
    return r;
  }
  if (looksLikeData(doc.root())) {
    r.data = readData(path, toJson(doc.root()), 0);
  } else {
    r.isTemplate = true;
    r.tmpl = readTemplate(path, doc.root(), 0);
  }
  return r;
}

std::string AssetCache::pathOf(const void* asset) const {
  // Another thread may be adding to paths_ during a load.
  std::lock_guard lock(mutex_);
  auto it = paths_.find(asset);
  return it == paths_.end() ? "" : it->second;
}

}  // namespace qv
