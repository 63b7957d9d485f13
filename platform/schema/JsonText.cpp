#include "platform/schema/JsonText.h"

#include <memory>
#include <unordered_set>
#include <vector>

namespace qv {
namespace {

// Builds the tree from the parser's events. Time and memory grow with the text alone: values are
// appended in place, and repeated keys are found by a scan while an object is small and by a hash
// set once it is not.
class TreeBuilder {
 public:
  using Object = Json::object_t;
  using Array = Json::array_t;

  explicit TreeBuilder(int maxDepth) : maxDepth_(maxDepth) {}

  Json root;
  JsonTextError error;
  size_t errorByte = std::string::npos;
  bool failed = false;

  bool null() { return place(Json()); }
  bool boolean(bool b) { return place(Json(b)); }
  bool number_integer(Json::number_integer_t n) { return place(Json(n)); }
  bool number_unsigned(Json::number_unsigned_t n) { return place(Json(n)); }
  bool number_float(Json::number_float_t n, const std::string&) { return place(Json(n)); }
  bool string(std::string& s) { return place(Json(std::move(s))); }
  bool binary(Json::binary_t&) { return fail("binary values are not JSON"); }

  bool start_object(size_t) { return open(Json::object()); }
  bool start_array(size_t) { return open(Json::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool key(std::string& k) {
    Open& top = open_.back();
    if (repeated(top, k)) return fail("the key \"" + k + "\" appears twice in one object");
    top.value->get_ref<Object&>().emplace_back(std::move(k), Json());
    return true;
  }

  bool parse_error(size_t byte, const std::string&, const nlohmann::detail::exception& e) {
    failed = true;
    errorByte = byte;
    error.message = e.what();
    return false;
  }

 private:
  struct Open {
    Json* value;
    std::unique_ptr<std::unordered_set<std::string>> keys;  // made once the object grows past kScan
  };
  static constexpr size_t kScan = 16;

  bool fail(std::string message) {
    failed = true;
    error = {"", std::move(message)};
    return false;
  }

  // Where the next value goes: the root, the end of the open list, or the open object's last key.
  Json* slot(Json&& v) {
    if (open_.empty()) {
      root = std::move(v);
      return &root;
    }
    Json& parent = *open_.back().value;
    if (parent.is_array()) {
      Array& a = parent.get_ref<Array&>();
      a.push_back(std::move(v));
      return &a.back();
    }
    Json& target = parent.get_ref<Object&>().back().second;
    target = std::move(v);
    return &target;
  }

  bool place(Json&& v) {
    slot(std::move(v));
    return true;
  }

  bool open(Json&& v) {
    if (int(open_.size()) >= maxDepth_) return fail("lists and objects nest deeper than " + std::to_string(maxDepth_) + " levels");
    open_.push_back({slot(std::move(v)), nullptr});
    return true;
  }

  bool close() {
    open_.pop_back();
    return true;
  }

  static bool repeated(Open& top, const std::string& k) {
    const Object& o = top.value->get_ref<const Object&>();
    if (!top.keys) {
      for (const auto& [existing, _] : o)
        if (existing == k) return true;
      if (o.size() < kScan) return false;
      top.keys = std::make_unique<std::unordered_set<std::string>>();
      for (const auto& [existing, _] : o) top.keys->insert(existing);
    }
    return !top.keys->insert(k).second;
  }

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
  // The reader takes a NUL for the end of the text, which would hide whatever follows it.
  if (size_t nul = text.find('\0'); nul != std::string_view::npos) {
    error = {lineAndColumn(text, nul + 1), "a NUL byte; JSON text cannot hold one"};
    return std::nullopt;
  }
  TreeBuilder builder(limits.maxDepth);
  try {
    Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, /*strict=*/true,
                    /*ignore_comments=*/true);
  } catch (const Json::exception& e) {
    error = {"", parseMessage(e.what())};
    return std::nullopt;
  }
  if (!builder.failed) return std::move(builder.root);
  if (builder.errorByte != std::string::npos)
    error = {lineAndColumn(text, builder.errorByte), parseMessage(builder.error.message)};
  else
    error = builder.error;
  return std::nullopt;
}

}  // namespace qv
