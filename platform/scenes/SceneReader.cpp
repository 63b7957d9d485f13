/*
 * Turns a scene document into a ParsedScene, or into a list of errors with no scene. Both entry
 * points end in readScene: one first parses the scene's file through the cache's project files,
 * the other first converts a Json value already in memory. Failures while reading a file come back
 * as errors, not exceptions.
 */
#include "platform/scenes/SceneReader.h"

#include "platform/scenes/FileChecker.h"

namespace qv {

namespace {

SceneReadResult readScene(AssetCache& cache, const JsonValue& doc, const std::string& name, const std::string& path, int buildIndex,
                          std::atomic<float>* progress) {
  auto scene = std::make_shared<ParsedScene>();
  scene->name = name;
  scene->path = path;
  scene->buildIndex = buildIndex;
  FileChecker checker(path, cache, scene->links, 0);
  scene->roots = checker.readScene(doc, progress, 0.3f, 0.85f);
  scene->objectCount = checker.objectCount();
  // One error refuses the whole scene, so a scene that is returned comes with an empty error list.
  if (!checker.errors.empty()) return {nullptr, uniqueErrors(std::move(checker.errors))};
  return {scene, {}};
}

}  // namespace

SceneReadResult readSceneJson(AssetCache& cache, const Json& doc, const std::string& name, const std::string& path,
                              int buildIndex, std::atomic<float>* progress) {
  // Owns the values below root(), so it must live until readScene returns.
  const JsonDocument copy = documentOf(doc);
  return readScene(cache, copy.root(), name, path, buildIndex, progress);
}

SceneReadResult readSceneFile(AssetCache& cache, const std::string& name, int buildIndex, std::atomic<float>* progress) {
  const std::string path = scenePath(name);
  try {
    if (progress) progress->store(0.05f);
    const JsonDocument doc = cache.files().readDocument(path);
    if (progress) progress->store(0.3f);
    return readScene(cache, doc.root(), name, path, buildIndex, progress);
  } catch (const FileRefused& e) {
    return {nullptr, e.errors()};
  } catch (const std::exception& e) {
    // Out of memory or a reader's own failure: the file is refused, the process goes on.
    return {nullptr, {{path, "", std::string("the file could not be read: ") + e.what()}}};
  }
}

}  // namespace qv
