#include "platform/schema/JsonText.h"

#include <set>
#include <vector>

namespace qv {
namespace {

struct TooDeep {};
struct DuplicateKey {
  std::string key;
};

// Follows the parser's containers to cap the depth and catch repeated keys.
class Tracker {
 public:
  explicit Tracker(int maxDepth) : maxDepth_(maxDepth) {}

  bool operator()(int, Json::parse_event_t event, Json& parsed) {
    using E = Json::parse_event_t;
    switch (event) {
      case E::object_start:
      case E::array_start:
        if (int(open_.size()) >= maxDepth_) throw TooDeep{};
        open_.push_back({event == E::object_start, {}});
        break;
      case E::object_end:
      case E::array_end:
        if (!open_.empty()) open_.pop_back();
        break;
      case E::key:
        if (!open_.empty() && open_.back().isObject && !open_.back().keys.insert(parsed.get<std::string>()).second)
          throw DuplicateKey{parsed.get<std::string>()};
        break;
      default: break;
    }
    return true;
  }

 private:
  struct Open {
    bool isObject;
    std::set<std::string> keys;
  };
  int maxDepth_;
  std::vector<Open> open_;
};

// Counted from the byte the parser stopped at; its own text says "column 0" of the next line when
// the bad token ends a line.
std::string lineAndColumn(std::string_view text, size_t byte) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// "[json.exception.parse_error.101] parse error at line 2, column 21: syntax error ..." -> "syntax error ...".
std::string parseMessage(const std::string& what) {
  size_t at = what.find("column ");
  size_t colon = what.find(": ", at == std::string::npos ? 0 : at);
  if (colon != std::string::npos) return what.substr(colon + 2);
  size_t bracket = what.find("] ");
  return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

}  // namespace

std::optional<Json> parseJsonText(std::string_view text, JsonTextError& error, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes) {
    error = {"", "the file is larger than " + std::to_string(limits.maxBytes) + " bytes"};
    return std::nullopt;
  }
  try {
    Tracker tracker(limits.maxDepth);
    return Json::parse(text.begin(), text.end(), std::ref(tracker), /*allow_exceptions=*/true, /*ignore_comments=*/true);
  } catch (const TooDeep&) {
    error = {"", "lists and objects nest deeper than " + std::to_string(limits.maxDepth) + " levels"};
  } catch (const DuplicateKey& d) {
    error = {"", "the key \"" + d.key + "\" appears twice in one object"};
  } catch (const Json::parse_error& e) {
    error = {lineAndColumn(text, e.byte), parseMessage(e.what())};
  } catch (const Json::exception& e) {
    error = {"", parseMessage(e.what())};
  }
  return std::nullopt;
}

}  // namespace qv
