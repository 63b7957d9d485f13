/*
 * Reads the catalogue from JSON text and writes it back. Parsing is strict about the outer shape
 * and lenient about an entry's members, and it builds a fresh result, so a throw leaves no
 * half-filled catalogue with the caller. The member names appear in the parser's list, its lookup,
 * the schema and the writer, which have to agree.
 */
#include "services/GameUrls.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/schema/JsonText.h"
#include "platform/schema/Schema.h"

namespace qv {

namespace {
// 1 << 20 is 1,048,576 bytes, the size limit handed to the JSON parser.
constexpr size_t kMaxCatalogueBytes = 1u << 20;
constexpr const char* kMembers[] = {"title", "sub", "android_url", "ios_url", "ad_url"};

// Needs a branch for each name in kMembers: parse dereferences the result untested, and an unknown
// name gives null.
std::string* member(GameUrl& g, std::string_view name) {
  if (name == "title") return &g.title;
  if (name == "sub") return &g.sub;
  if (name == "android_url") return &g.android_url;
  if (name == "ios_url") return &g.ios_url;
  if (name == "ad_url") return &g.ad_url;
  return nullptr;
}
}  // namespace

void GameUrl::describe(Schema<GameUrl>& s) {
  s.field("title", &GameUrl::title)
      .field("sub", &GameUrl::sub)
      .field("android_url", &GameUrl::android_url)
      .field("ios_url", &GameUrl::ios_url)
      .field("ad_url", &GameUrl::ad_url);
}

void GameUrls::describe(Schema<GameUrls>& s) { s.field("urls", &GameUrls::urls); }

GameUrls GameUrls::parse(std::string_view text) {
  JsonTextError error;
  std::optional<Json> parsed = parseJsonText(text, error, {kMaxCatalogueBytes, 16});
  if (!parsed) throw std::runtime_error("the catalogue is not valid JSON: " + error.place + (error.place.empty() ? "" : ": ") + error.message);
  const Json& doc = *parsed;
  if (!doc.is_object() || !doc.contains("urls") || !doc["urls"].is_array())
    throw std::runtime_error("the catalogue is not an object with a \"urls\" array");
  GameUrls out;
  for (const Json& entry : doc["urls"]) {
    // One entry of another kind rejects the whole catalogue, while {"title": "A", "sub": 5} is
    // kept with an empty sub.
    if (!entry.is_object()) throw std::runtime_error("a catalogue entry is not an object");
    GameUrl g;
    for (const char* name : kMembers)
      if (auto it = entry.find(name); it != entry.end() && it->is_string()) *member(g, name) = it->get<std::string>();
    out.urls.push_back(std::move(g));
  }
  return out;
}

std::string GameUrls::toJson() const {
  // Starts as an array so that an empty catalogue is written as [] and not as null.
  nlohmann::json list = nlohmann::json::array();
  for (const GameUrl& g : urls)
    list.push_back({{"title", g.title}, {"sub", g.sub}, {"android_url", g.android_url}, {"ios_url", g.ios_url},
                    {"ad_url", g.ad_url}});
  // With the replace handler, invalid UTF-8 in a text becomes the replacement character instead of
  // making dump throw.
  return nlohmann::json{{"urls", list}}.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace qv
