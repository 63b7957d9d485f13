/*
 * Works out where the prefs store goes and checks the parts that come from outside.
 * defaultPrefsPath vets the application id before joining it to the data home, so an id such as
 * "../x" throws and never becomes part of a path.
 */
#include "runner/DataFolder.h"

#include <cstdlib>
#include <stdexcept>

namespace qv::app {
namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable becomes an empty string, which makes a path that is not absolute, so
  // dataHome treats unset and relative values alike.
  return value ? value : "";
}

std::filesystem::path dataHome() {
  // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
  std::filesystem::path xdg = environment("XDG_DATA_HOME");
  if (xdg.is_absolute()) return xdg;
  std::filesystem::path home = environment("HOME");
  if (!home.is_absolute()) throw std::runtime_error("no data folder: neither XDG_DATA_HOME nor HOME is set; give --prefs FILE");
  return home / ".local" / "share";
}

}  // namespace

bool isSafeAppId(const std::string& appId) {
  // Refusing a leading dot rules out "." and "..", which would name the qorva folder itself or its
  // parent.
  if (appId.empty() || appId.size() > 128 || appId[0] == '.') return false;
  for (char c : appId) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::filesystem::path defaultPrefsPath(const std::string& appId) {
  if (!isSafeAppId(appId))
    throw std::runtime_error("the application id \"" + appId + "\" cannot name a data folder; give --prefs FILE");
  return dataHome() / "qorva" / appId / "prefs.db";
}

std::optional<std::string> unusablePrefsPath(const std::filesystem::path& path) {
  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  // A path that does not exist yet is accepted, since the store can still be created there. The
  // status follows links, so a link to a regular file passes too.
  if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) return std::nullopt;
  return "the prefs path " + path.string() + " is not a file";
}

}  // namespace qv::app
