/*
 * Turns stray keys in a JSON object into errors that list the expected keys, and drops repeats
 * from a finished error list while keeping first-seen order.
 */
#include "platform/scenes/FileContext.h"

#include <set>
#include <tuple>

namespace qv {

std::vector<FileError> uniqueErrors(std::vector<FileError> errors) {
  std::set<std::tuple<std::string, std::string, std::string>> seen;
  std::vector<FileError> out;
  // The set holds its own copies of the three strings, so moving `e` out afterwards leaves it
  // intact. Errors that differ only in place both stay.
  for (auto& e : errors)
    if (seen.insert({e.file, e.place, e.message}).second) out.push_back(std::move(e));
  return out;
}

namespace {

// Reports `key` when it is not in `known`; false when it was reported.
bool knownKey(FileContext& ctx, std::string_view key, std::initializer_list<std::string_view> known) {
  for (auto k : known)
    if (k == key) return true;
  std::string list;
  for (auto k : known) list += (list.empty() ? "" : ", ") + std::string(k);
  FileContext::At at(ctx, std::string(key));
  ctx.error("unknown key; expected one of: " + list);
  return false;
}

}  // namespace

bool FileContext::onlyKeys(const Json& object, std::initializer_list<std::string_view> known) {
  bool ok = true;
  // The call stands before `&&` so that it runs for each key; with `ok` first, one stray key would
  // hide the later ones.
  for (auto& [key, value] : object.items()) ok = knownKey(*this, key, known) && ok;
  return ok;
}

bool FileContext::onlyKeys(const JsonValue& object, std::initializer_list<std::string_view> known) {
  bool ok = true;
  for (const JsonMember& m : object.members()) ok = knownKey(*this, m.key, known) && ok;
  return ok;
}

}  // namespace qv
