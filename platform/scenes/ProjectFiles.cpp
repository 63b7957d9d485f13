/*
 * Opens a project folder and reads JSON files below it. open() starts from bare(), so project.json
 * goes through the same path, size and parse checks as other files, and its settings then replace
 * the defaults.
 */
#include <filesystem>
#include <fstream>

#include "platform/scenes/ProjectPaths.h"
#include "platform/scenes/ProjectReader.h"
#include "platform/runtime/ProjectFolder.h"
#include "platform/schema/JsonText.h"

namespace qv {
namespace fs = std::filesystem;

std::shared_ptr<ProjectFiles> ProjectFiles::open(const std::string& folder) {
  auto files = bare(folder);
  Json doc = files->readJson("project.json");
  FileContext ctx("project.json");
  ProjectSettings settings = readProjectSettings(doc, ctx);
  if (!ctx.errors.empty()) throw FileRefused(std::move(ctx.errors));
  // The assignment below replaces the whole struct, so the root that bare() set has to be written
  // again.
  settings.root = folder;
  files->settings_ = std::move(settings);
  return files;
}

std::shared_ptr<ProjectFiles> ProjectFiles::bare(const std::string& folder) {
  auto files = std::make_shared<ProjectFiles>();
  files->folder_ = folder;
  files->settings_.root = folder;
  return files;
}

std::optional<std::string> ProjectFiles::resolve(const std::string& relativePath) const {
  if (unsafePathReason(relativePath)) return std::nullopt;
  return folder_.empty() ? relativePath : folder_ + "/" + relativePath;
}

Json ProjectFiles::readJson(const std::string& relativePath) const { return toJson(readDocument(relativePath).root()); }

JsonDocument ProjectFiles::readDocument(const std::string& relativePath) const {
  auto refuse = [&](std::string place, std::string message) {
    return FileRefused({{relativePath, std::move(place), std::move(message)}});
  };
  if (auto why = unsafePathReason(relativePath)) throw refuse("", *why);
  const std::string full = *resolve(relativePath);
  std::error_code ec;
  // With an error code the query answers false instead of throwing, so a directory or an
  // unreachable path is refused with this message too.
  if (!fs::is_regular_file(full, ec)) throw refuse("", "the file does not exist");
  if (auto why = leavesFolder(folder_, full)) throw refuse("", *why);
  const JsonLimits limits;
  auto size = fs::file_size(full, ec);
  if (ec) throw refuse("", "the file cannot be read: " + ec.message());
  // Tested before the buffer is allocated; a file of exactly maxBytes passes.
  if (size > limits.maxBytes) throw refuse("", "the file is larger than " + std::to_string(limits.maxBytes) + " bytes");
  std::ifstream in(full, std::ios::binary);
  std::string text(size, '\0');
  // read() fails when fewer than size bytes arrive, so a file that shrank in the meantime is
  // refused instead of parsed with zeros at its end.
  if (!in.read(text.data(), std::streamsize(size))) throw refuse("", "the file cannot be read");
  JsonTextError error;
  auto doc = parseJsonDocument(text, error, limits);
  if (!doc) throw refuse(error.place, error.message);
  return std::move(*doc);
}

}  // namespace qv
