/*
 * Builds the text of a refusal, one line per error as "file: place: message", leaving out an empty
 * place.
 */
#include "platform/scenes/SceneApi.h"

namespace qv {
namespace {
std::string joined(const std::vector<FileError>& errors) {
  std::string out;
  for (auto& e : errors) out += (out.empty() ? "" : "\n") + e.text();
  return out.empty() ? "the file was refused" : out;
}
}  // namespace

std::string FileError::text() const {
  return file + ": " + (place.empty() ? "" : place + ": ") + message;
}

// The base is constructed before the member, so `joined` reads the list before it is moved away.
FileRefused::FileRefused(std::vector<FileError> errors) : std::runtime_error(joined(errors)), errors_(std::move(errors)) {}

}  // namespace qv
