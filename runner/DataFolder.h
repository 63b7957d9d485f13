#pragma once
// Where a game keeps its data on this machine: $XDG_DATA_HOME (or
// ~/.local/share) + /qorva/<application id>/.
#include <filesystem>
#include <optional>
#include <string>

namespace qv::app {

// True when the id can name one folder: letters, digits, '.', '-' and '_', not
// starting with '.', at most 128 characters. The id comes from project.json,
// so it must not be able to point the prefs anywhere else.
bool isSafeAppId(const std::string& appId);

// Throws std::runtime_error when no data folder can be found or the id is unsafe.
std::filesystem::path defaultPrefsPath(const std::string& appId);

// Why a prefs path cannot hold a store (it names a folder or a device), or
// nullopt when it is a file or nothing yet. The store moves an unreadable file
// aside, which must never happen to something that is not a store file.
std::optional<std::string> unusablePrefsPath(const std::filesystem::path& path);

}  // namespace qv::app
