/*
 * Carries out one prefs action on a store file and turns the outcome into an exit code. The path
 * is settled first, from the option or the project's appId, and checked for use; then set goes its
 * own way while dump, get and delete share one function that starts with a read-only store.
 * Results go to out and messages to err. Exceptions from either branch end up in the one catch at
 * the bottom.
 */
#include "runner/PrefsCommand.h"

#include <filesystem>

#include "runner/DataFolder.h"
#include "runner/ExitCodes.h"
#include "runner/JsonOutput.h"
#include "runner/OptionValues.h"
#include "runner/ProjectOpen.h"

namespace qv::app {
namespace {

namespace fs = std::filesystem;

// An explicit path wins and the project is then never opened, so its folder need not be valid.
// Otherwise the project is opened just for its appId. An empty result means the reason has already
// been printed.
std::optional<fs::path> prefsPath(const PrefsOptions& o, std::ostream& err) {
  if (o.prefs) return fs::path(*o.prefs);
  auto files = openProject(o.project, err);
  if (!files) return std::nullopt;
  try {
    return defaultPrefsPath(files->settings().appId);
  } catch (const std::exception& e) {
    err << "qorva: " << e.what() << '\n';
    return std::nullopt;
  }
}

// A string comes back raw, without quotes or escapes, unlike dump, which goes through JSON.
std::string valueText(const PrefsEntry& e) {
  switch (e.type) {
    case PrefsType::Int: return std::to_string(e.i);
    case PrefsType::Float: return floatText(e.f);
    case PrefsType::String: return e.s;
  }
  return "";
}

// The result points into the caller's vector, so that vector must outlive it and stay unchanged;
// null means no such key.
const PrefsEntry* findEntry(const std::vector<PrefsEntry>& entries, const std::string& key) {
  for (const auto& e : entries)
    if (e.key == key) return &e;
  return nullptr;
}

// For Int and Float, o.value must already parse as that type, because the reader's result is
// dereferenced here without a test.
bool write(PrefsStore& store, const PrefsOptions& o) {
  switch (o.type) {
    case PrefsValueType::Int: return store.setInt(o.key, *readInt32(o.value));
    case PrefsValueType::Float: return store.setFloat(o.key, *readFloat(o.value));
    case PrefsValueType::String: return store.setString(o.key, o.value);
  }
  return false;
}

int noEntry(std::ostream& err, const std::string& key) {
  err << "qorva: no prefs entry \"" << key << "\"\n";
  return kExitFailed;
}

// Reading commands open the store read-only: a missing store stays missing, a damaged one stays
// where it is (the game sets it aside when it next starts), and a store on a read-only folder or
// mount can still be read. Delete writes only once it has found the entry.
int read(const PrefsOptions& o, const fs::path& path, std::ostream& out, std::ostream& err) {
  // With an error code, exists returns false instead of throwing, so a path that cannot be
  // examined is treated like a missing store.
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    // A missing store dumps as an empty object and succeeds, while get and delete report a missing
    // entry. The comma operator prints first, then yields the exit code.
    if (o.action == PrefsAction::Dump) return out << "{}\n", kExitOk;
    return noEntry(err, o.key);
  }
  auto store = PrefsStore::open(path.string(), {.readOnly = true});
  if (o.action == PrefsAction::Dump) return out << jsonText(prefsToJson(*store), 2) << '\n', kExitOk;
  auto entries = store->entries();
  const PrefsEntry* entry = findEntry(entries, o.key);
  if (!entry) return noEntry(err, o.key);
  if (o.action == PrefsAction::Get) return out << valueText(*entry) << '\n', kExitOk;
  // Lets go of the read-only store before the same path is opened for writing; the entry was found
  // in the local vector, not in the store.
  store.reset();
  if (PrefsStore::open(path.string())->deleteKey(o.key)) return kExitOk;
  err << "qorva: the prefs entry \"" << o.key << "\" could not be deleted\n";
  return kExitFailed;
}

int set(const PrefsOptions& o, const fs::path& path, std::ostream& err) {
  std::error_code ec;
  // A bare file name has no parent and skips this step. The error code is tested rather than the
  // return value, which is also false when the folder already exists.
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  if (ec) {
    err << "qorva: cannot create the folder " << path.parent_path().string() << ": " << ec.message() << '\n';
    return kExitFailed;
  }
  auto store = PrefsStore::open(path.string());
  if (write(*store, o)) return kExitOk;
  err << "qorva: the prefs entry \"" << o.key << "\" could not be written\n";
  return kExitFailed;
}

}  // namespace

int runPrefsCommand(const PrefsOptions& o, std::ostream& out, std::ostream& err) {
  auto path = prefsPath(o, err);
  if (!path) return kExitFailed;
  if (auto why = unusablePrefsPath(*path)) {
    err << "qorva: " << *why << '\n';
    return kExitFailed;
  }
  try {
    return o.action == PrefsAction::Set ? set(o, *path, err) : read(o, *path, out, err);
  } catch (const std::exception& e) {
    err << "qorva: the prefs store " << path->string() << " cannot be used: " << e.what() << '\n';
    return kExitFailed;
  }
}

}  // namespace qv::app
