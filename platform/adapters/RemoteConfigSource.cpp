/*
 * Loads key/value settings from a JSON file or an https address and answers lookups from memory.
 * The opening function picks the route from the text it is given; both routes use the same parser
 * and raise the ready flag after it succeeds. They differ in failure: the file route throws to its
 * caller, while the fetch logs the error and leaves the source not ready.
 */
#include "platform/adapters/RemoteConfigSource.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/net/Http.h"
#include "platform/schema/JsonText.h"

namespace qv {

std::shared_ptr<RemoteConfigSource> RemoteConfigSource::empty() {
  auto source = std::make_shared<RemoteConfigSource>();
  source->ready_ = true;
  return source;
}

std::map<std::string, std::string> RemoteConfigSource::parse(std::string_view text) {
  JsonTextError error;
  std::optional<Json> parsed = parseJsonText(text, error, {kMaxDocumentBytes, 16});
  if (!parsed)
    throw std::runtime_error("remote configuration is not valid JSON: " + error.place + (error.place.empty() ? "" : ": ") +
                             error.message);
  const Json& doc = *parsed;
  if (!doc.is_object()) throw std::runtime_error("remote configuration must be one object of key/value strings");
  std::map<std::string, std::string> values;
  for (auto& [key, value] : doc.items()) {
    // Texts are stored without their quotes. A number is written again from its parsed value, so
    // 1.50 comes out as "1.5".
    if (value.is_string()) values[key] = value.get<std::string>();
    else if (value.is_number() || value.is_boolean()) values[key] = value.dump();
    else Log::warning("Remote configuration: the value of \"" + key + "\" is not a text, number or boolean; skipped.");
  }
  return values;
}

std::shared_ptr<RemoteConfigSource> RemoteConfigSource::fromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the remote configuration " + path);
  // Reads up to one byte past the limit, so an oversized file can be told from one of exactly
  // 1048576 bytes and is not cut short and parsed as if whole.
  std::string text(kMaxDocumentBytes + 1, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  // A shorter file ends the read early and sets the stream's fail state, which is expected here;
  // gcount tells how many bytes are real.
  text.resize(size_t(in.gcount()));
  auto source = std::make_shared<RemoteConfigSource>();
  try {
    source->values_ = parse(text);
  } catch (const std::runtime_error& e) {
    // Caught and thrown again to put the path in front, since parse does not know which file the
    // text came from.
    throw std::runtime_error(path + ": " + e.what());
  }
  source->ready_ = true;
  return source;
}

std::shared_ptr<RemoteConfigSource> RemoteConfigSource::fromUrl(Runtime& runtime, const std::string& url) {
  auto source = std::make_shared<RemoteConfigSource>();
  // The request does not keep the source alive: if the caller drops it before the answer comes,
  // the answer is ignored.
  std::weak_ptr<RemoteConfigSource> weak = source;
  Http::get(runtime, {url, false}, [weak, url](const HttpResult& result) {
    auto source = weak.lock();
    if (!source) return;
    if (!result.ok) {
      Log::error("Remote configuration from " + url + " failed: " + result.error);
      return;
    }
    try {
      // If parse throws, neither the values nor the flag below are changed, so lookups go on
      // returning nothing.
      source->values_ = parse(result.body);
      source->ready_ = true;
    } catch (const std::runtime_error& e) {
      Log::error("Remote configuration from " + url + ": " + e.what());
    }
  });
  return source;
}

std::shared_ptr<RemoteConfigSource> RemoteConfigSource::open(Runtime& runtime, const std::string& fileOrUrl) {
  if (fileOrUrl.find("://") != std::string::npos) {
    if (fileOrUrl.rfind("https://", 0) != 0)
      throw std::runtime_error("remote configuration addresses must be https: " + fileOrUrl);
    return fromUrl(runtime, fileOrUrl);
  }
  return fromFile(fileOrUrl);
}

std::optional<std::string> RemoteConfigSource::value(const std::string& key) const {
  // A caller gets the same nullopt here as for an unknown key; ready() tells the two apart.
  if (!ready_) return std::nullopt;
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

}  // namespace qv
