#include "platform/scenes/FileContext.h"

#include <set>
#include <tuple>

namespace qv {

std::vector<FileError> uniqueErrors(std::vector<FileError> errors) {
  std::set<std::tuple<std::string, std::string, std::string>> seen;
  std::vector<FileError> out;
  for (auto& e : errors)
    if (seen.insert({e.file, e.place, e.message}).second) out.push_back(std::move(e));
  return out;
}

bool FileContext::onlyKeys(const Json& object, std::initializer_list<std::string_view> known) {
  bool ok = true;
  for (auto& [key, value] : object.items()) {
    bool found = false;
    for (auto k : known) found = found || k == key;
    if (found) continue;
    std::string list;
    for (auto k : known) list += (list.empty() ? "" : ", ") + std::string(k);
    At at(*this, key);
    error("unknown key; expected one of: " + list);
    ok = false;
  }
  return ok;
}

}  // namespace qv
