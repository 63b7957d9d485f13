/*
 * Turns a field that names another file into the loaded data asset or template. fileRefPath checks
 * the form and folder of the reference, then a link function asks the cache one nesting level
 * deeper and adds a refused file's errors after its own message. A null reference gives a null
 * result without an error, so callers tell it from a refusal by the errors reported.
 */
#include "platform/scenes/AssetRefs.h"

#include "platform/scenes/ProjectPaths.h"

namespace qv {

std::optional<std::string> fileRefPath(const Json& ref, const std::string& key, const std::string& example,
                                       std::initializer_list<std::string_view> folders, ReadContext& ctx) {
  if (ref.is_null()) return std::string();
  // The size test refuses extra keys beside the expected one.
  if (!ref.is_object() || ref.size() != 1 || !ref.contains(key) || !ref[key].is_string()) {
    ctx.error("expected " + example + " or null, found " + codec::describeValue(ref));
    return std::nullopt;
  }
  std::string path = ref[key].get<std::string>();
  if (auto why = unsafePathReason(path)) {
    ctx.error("the path " + path + " is refused: " + *why);
    return std::nullopt;
  }
  for (auto folder : folders)
    if (isJsonFileIn(path, folder)) return path;
  std::string list;
  for (auto folder : folders) list += (list.empty() ? "" : " or ") + std::string(folder);
  ctx.error("the path " + path + " must name a .json file in " + list);
  return std::nullopt;
}

namespace {
void adoptErrors(FileContext& ctx, const std::vector<FileError>& nested) {
  ctx.errors.insert(ctx.errors.end(), nested.begin(), nested.end());
}
}  // namespace

std::shared_ptr<void> linkDataAsset(const Json& ref, std::type_index type, AssetCache& cache, int nesting,
                                    FileContext& ctx, std::string* pathOut) {
  auto path = fileRefPath(ref, "asset", "a data asset {\"asset\": \"data/name.json\"}", {"data/", "resources/"}, ctx);
  if (!path || path->empty()) return nullptr;
  // Looked up before loading, so a field of an unregistered type does not pull its file in.
  const TypeDesc* expected = Registry::forData(type);
  if (!expected) {
    ctx.error("the data type of this field is not registered");
    return nullptr;
  }
  AssetCache::Data d = cache.data(*path, nesting + 1);
  if (d.cycle) {
    ctx.error("the data asset " + *path + " refers back to itself");
    return nullptr;
  }
  if (!d.asset) {
    ctx.error("the data asset " + *path + " is refused");
    adoptErrors(ctx, d.errors);
    return nullptr;
  }
  // Compares descriptors by address and walks no base chain, so the asset's type must be exactly
  // the field's.
  if (d.type != expected) {
    ctx.error("expected a data asset of type " + expected->name + ", but " + *path + " holds a " + d.type->name);
    return nullptr;
  }
  if (pathOut) *pathOut = *path;
  return d.asset;
}

std::shared_ptr<ObjectTemplate> linkTemplate(const Json& ref, AssetCache& cache, int nesting, FileContext& ctx,
                                             const std::string& selfPath, bool* isSelf, std::string* pathOut) {
  if (isSelf) *isSelf = false;
  auto path = fileRefPath(ref, "template", "a template {\"template\": \"templates/name.json\"}",
                          {"templates/", "resources/"}, ctx);
  if (!path || path->empty()) return nullptr;
  // Set before the self test, since the caller records the path of a self reference too.
  if (pathOut) *pathOut = *path;
  if (*path == selfPath) {
    // A template may name itself (a spawner that makes copies of its own object).
    if (isSelf) *isSelf = true;
    return nullptr;
  }
  AssetCache::Template t = cache.objectTemplate(*path, nesting + 1);
  // The cycle flag is not tested: templates may refer to each other, and one still being checked
  // already has a value to point at.
  if (!t.value) {
    ctx.error("the template " + *path + " is refused");
    adoptErrors(ctx, t.errors);
    return nullptr;
  }
  return t.value;
}

}  // namespace qv
