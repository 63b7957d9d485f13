#pragma once
// Remote configuration as key/value strings, from a local JSON file (read at
// once) or an https address (fetched in the background). The document is one
// object; string members are taken as they are, numbers and booleans as their
// JSON text, anything else is skipped with a warning. Until a fetch has
// succeeded the source is not ready; a failed fetch is logged and leaves it so.
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qv {

class Runtime;

class RemoteConfigSource {
 public:
  static constexpr size_t kMaxDocumentBytes = 1u << 20;

  // Ready at once with no values: a service that answered with nothing.
  static std::shared_ptr<RemoteConfigSource> empty();
  // Throws std::runtime_error naming the file and the fault.
  static std::shared_ptr<RemoteConfigSource> fromFile(const std::string& path);
  static std::shared_ptr<RemoteConfigSource> fromUrl(Runtime& runtime, const std::string& url);
  // A FILE or an https URL, as the runner's option takes it.
  static std::shared_ptr<RemoteConfigSource> open(Runtime& runtime, const std::string& fileOrUrl);

  // Throws std::runtime_error for a document that is not an object of values.
  static std::map<std::string, std::string> parse(std::string_view text);

  bool ready() const { return ready_; }
  std::optional<std::string> value(const std::string& key) const;

 private:
  bool ready_ = false;
  std::map<std::string, std::string> values_;
};

}  // namespace qv
