#include "platform/schema/JsonText.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>
#include <unordered_set>

namespace qv {

double JsonValue::number() const {
  switch (kind_) {
    case Kind::Integer: return double(integer_);
    case Kind::Unsigned: return double(unsigned_);
    case Kind::Float: return float_;
    default: return 0;
  }
}

const JsonValue* JsonValue::find(std::string_view key) const {
  for (const JsonMember& m : members())
    if (m.key == key) return &m.value;
  return nullptr;
}

// Builds a document from the parser's events. Time and memory grow with the text alone: a value
// waits on a stack (one for lists, one for objects' members) until its list or object closes,
// which then copies its items into the document's blocks side by side; repeated keys are found by
// a scan while an object is small and by a hash set once it is not.
class JsonTreeBuilder {
 public:
  JsonTreeBuilder(JsonDocument& doc, int maxDepth, size_t sizeHint)
      : doc_(doc), maxDepth_(maxDepth), nextBlock_(std::clamp(sizeHint, kMinBlock, kMaxBlock)) {}

  JsonTextError error;
  size_t errorByte = std::string::npos;
  bool failed = false;

  bool null() { return place(JsonValue()); }
  bool boolean(bool b) {
    JsonValue v = of(JsonValue::Kind::Boolean);
    v.boolean_ = b;
    return place(v);
  }
  bool number_integer(Json::number_integer_t n) {
    JsonValue v = of(JsonValue::Kind::Integer);
    v.integer_ = n;
    return place(v);
  }
  bool number_unsigned(Json::number_unsigned_t n) {
    JsonValue v = of(JsonValue::Kind::Unsigned);
    v.unsigned_ = n;
    return place(v);
  }
  bool number_float(Json::number_float_t n, const std::string&) {
    JsonValue v = of(JsonValue::Kind::Float);
    v.float_ = n;
    return place(v);
  }
  bool string(std::string& s) { return text(s); }
  bool binary(Json::binary_t&) { return fail("binary values are not JSON"); }

  bool start_object(size_t) { return open(true); }
  bool start_array(size_t) { return open(false); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool key(std::string& k) { return key(std::string_view(k)); }
  bool key(std::string_view k) {
    if (k.size() > kMaxCount) return fail("a key is too long");
    std::string_view kept = keepKey(k);
    if (repeated(open_.back(), kept)) return fail("the key \"" + std::string(k) + "\" appears twice in one object");
    members_.push_back({kept, JsonValue()});
    return true;
  }

  bool text(std::string_view s) {
    if (s.size() > kMaxCount) return fail("a string is too long");
    std::string_view kept = copyChars(s);
    JsonValue v = of(JsonValue::Kind::String);
    v.size_ = uint32_t(kept.size());
    v.chars_ = kept.data();
    return place(v);
  }

  bool parse_error(size_t byte, const std::string&, const nlohmann::detail::exception& e) {
    failed = true;
    errorByte = byte;
    error.message = e.what();
    return false;
  }

 private:
  struct Open {
    size_t start;  // its first item in items_ or member in members_
    bool object;
    std::unique_ptr<std::unordered_set<std::string_view>> keys;  // made once the object grows past kScan
  };
  static constexpr size_t kScan = 16;
  static constexpr size_t kShortKey = 32;
  static constexpr size_t kRecentKeys = 251;
  static constexpr size_t kMaxCount = std::numeric_limits<uint32_t>::max();
  static constexpr size_t kMinBlock = size_t(4) << 10;
  static constexpr size_t kMaxBlock = size_t(16) << 20;

  static JsonValue of(JsonValue::Kind kind) {
    JsonValue v;
    v.kind_ = kind;
    return v;
  }

  bool fail(std::string message) {
    failed = true;
    error = {"", std::move(message)};
    return false;
  }

  // The root, the end of the open list, or the value of the open object's last key.
  bool place(const JsonValue& v) {
    if (open_.empty()) doc_.root_ = v;
    else if (open_.back().object) members_.back().value = v;
    else items_.push_back(v);
    return true;
  }

  bool open(bool object) {
    if (int(open_.size()) >= maxDepth_) return fail("lists and objects nest deeper than " + std::to_string(maxDepth_) + " levels");
    open_.push_back({object ? members_.size() : items_.size(), object, nullptr});
    return true;
  }

  bool close() {
    const size_t start = open_.back().start;
    const bool object = open_.back().object;
    open_.pop_back();
    const size_t n = (object ? members_.size() : items_.size()) - start;
    if (n > kMaxCount) return fail("a list or object holds too many values");
    JsonValue v = of(object ? JsonValue::Kind::Object : JsonValue::Kind::Array);
    v.size_ = uint32_t(n);
    if (object) v.members_ = moveOut(members_, start);
    else v.items_ = moveOut(items_, start);
    return place(v);
  }

  // The closed list's values or object's members from `start` on, copied side by side into the blocks.
  template <class T>
  const T* moveOut(std::vector<T>& waiting, size_t start) {
    auto* out = static_cast<T*>(allocate((waiting.size() - start) * sizeof(T), alignof(T)));
    std::uninitialized_copy(waiting.begin() + std::ptrdiff_t(start), waiting.end(), out);
    waiting.resize(start);
    return out;
  }

  bool repeated(Open& top, std::string_view k) {
    if (!top.keys) {
      const size_t end = members_.size();
      for (size_t i = top.start; i < end; ++i)
        if (members_[i].key == k) return true;
      if (end - top.start < kScan) return false;
      top.keys = std::make_unique<std::unordered_set<std::string_view>>();
      for (size_t i = top.start; i < end; ++i) top.keys->insert(members_[i].key);
    }
    return !top.keys->insert(k).second;
  }

  // Every object of a file repeats the same few keys ("name", "components", ...): a key met lately
  // is kept once and shared, so a large document holds a few copies instead of one per member and
  // reading its keys back touches a few lines that stay in cache.
  std::string_view keepKey(std::string_view k) {
    if (k.empty() || k.size() > kShortKey) return copyChars(k);
    const size_t at = (k.size() * 31 + uint8_t(k.front()) * 7 + uint8_t(k[k.size() / 2]) * 3 + uint8_t(k.back())) % kRecentKeys;
    std::string_view& recent = recentKeys_[at];
    if (recent != k) recent = copyChars(k);
    return recent;
  }

  std::string_view copyChars(std::string_view s) {
    if (s.empty()) return {};
    char* out = static_cast<char*>(allocate(s.size(), 1));
    std::memcpy(out, s.data(), s.size());
    return {out, s.size()};
  }

  // Blocks grow from about the size of the text, so a small file takes one small block and a large
  // one a handful.
  void* allocate(size_t bytes, size_t align) {
    if (bytes == 0) return nullptr;
    size_t at = (used_ + align - 1) & ~(align - 1);
    if (!block_ || at + bytes > blockSize_) {
      blockSize_ = std::max(nextBlock_, bytes);
      nextBlock_ = std::min(nextBlock_ * 2, kMaxBlock);
      // Left uninitialised: every byte handed out is written before it is read.
      doc_.blocks_.emplace_back(new std::byte[blockSize_]);
      block_ = doc_.blocks_.back().get();
      at = 0;
    }
    used_ = at + bytes;
    return block_ + at;
  }

  JsonDocument& doc_;
  int maxDepth_;
  std::vector<Open> open_;
  // Values of the open lists and members of the open objects, innermost last.
  std::vector<JsonValue> items_;
  std::vector<JsonMember> members_;
  std::string_view recentKeys_[kRecentKeys];
  std::byte* block_ = nullptr;
  size_t blockSize_ = 0;
  size_t used_ = 0;
  size_t nextBlock_;
};

namespace {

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

void feed(JsonTreeBuilder& b, const Json& v) {
  switch (v.type()) {
    case Json::value_t::boolean: b.boolean(v.get<bool>()); break;
    case Json::value_t::number_integer: b.number_integer(v.get<int64_t>()); break;
    case Json::value_t::number_unsigned: b.number_unsigned(v.get<uint64_t>()); break;
    case Json::value_t::number_float: b.number_float(v.get<double>(), {}); break;
    case Json::value_t::string: b.text(v.get_ref<const std::string&>()); break;
    case Json::value_t::array:
      b.start_array(v.size());
      for (const Json& item : v) feed(b, item);
      b.end_array();
      break;
    case Json::value_t::object:
      b.start_object(v.size());
      for (const auto& [key, item] : v.items()) {
        b.key(std::string_view(key));
        feed(b, item);
      }
      b.end_object();
      break;
    default: b.null(); break;
  }
}

}  // namespace

std::optional<JsonDocument> parseJsonDocument(std::string_view text, JsonTextError& error, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes) {
    error = {"", "the file is larger than " + std::to_string(limits.maxBytes) + " bytes"};
    return std::nullopt;
  }
  // The reader takes a NUL for the end of the text, which would hide whatever follows it.
  if (size_t nul = text.find('\0'); nul != std::string_view::npos) {
    error = {lineAndColumn(text, nul + 1), "a NUL byte; JSON text cannot hold one"};
    return std::nullopt;
  }
  JsonDocument doc;
  JsonTreeBuilder builder(doc, limits.maxDepth, text.size());
  try {
    Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::detail::input_format_t::json, /*strict=*/true,
                    /*ignore_comments=*/true);
  } catch (const Json::exception& e) {
    error = {"", parseMessage(e.what())};
    return std::nullopt;
  }
  if (!builder.failed) return doc;
  if (builder.errorByte != std::string::npos)
    error = {lineAndColumn(text, builder.errorByte), parseMessage(builder.error.message)};
  else
    error = builder.error;
  return std::nullopt;
}

std::optional<Json> parseJsonText(std::string_view text, JsonTextError& error, const JsonLimits& limits) {
  auto doc = parseJsonDocument(text, error, limits);
  if (!doc) return std::nullopt;
  return toJson(doc->root());
}

Json toJson(const JsonValue& v) {
  switch (v.kind()) {
    case JsonValue::Kind::Null: return Json();
    case JsonValue::Kind::Boolean: return Json(v.boolean());
    case JsonValue::Kind::Integer: return Json(v.integer());
    case JsonValue::Kind::Unsigned: return Json(v.unsignedInteger());
    case JsonValue::Kind::Float: return Json(v.number());
    case JsonValue::Kind::String: return Json(std::string(v.string()));
    case JsonValue::Kind::Array: {
      Json out = Json::array();
      auto& items = out.get_ref<Json::array_t&>();
      items.reserve(v.size());
      for (const JsonValue& item : v.items()) items.push_back(toJson(item));
      return out;
    }
    case JsonValue::Kind::Object: {
      Json out = Json::object();
      auto& members = out.get_ref<Json::object_t&>();
      members.reserve(v.size());
      // The document has no repeated keys, so members go straight to the end.
      for (const JsonMember& m : v.members()) members.emplace_back(std::string(m.key), toJson(m.value));
      return out;
    }
  }
  return Json();
}

JsonDocument documentOf(const Json& value) {
  JsonDocument doc;
  JsonTreeBuilder builder(doc, INT_MAX, 0);
  feed(builder, value);
  return doc;
}

}  // namespace qv
