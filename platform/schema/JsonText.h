#pragma once
// Authored files are JSON with comments. Outside text is bounded: its size and nesting depth are
// capped (the depth is checked while parsing, so "[[[[..." cannot exhaust the stack), and a key that
// appears twice in one object is refused rather than silently dropping a value. Nothing may follow
// the document, a NUL byte included. Reading takes time in proportion to the text.
//
// A file read to be checked once (a scene, a template) is parsed into a JsonDocument: every value,
// string and list of a document lies in a few large blocks that are released together, and the
// items of a list or the members of an object lie side by side, so reading a large file touches its
// memory in order and frees it in one go. A Json tree is made only where a value is kept.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace qv {

using Json = nlohmann::ordered_json;

struct JsonLimits {
  size_t maxBytes = size_t(16) << 20;  // 16 MiB
  int maxDepth = 64;                   // nested lists and objects
};

struct JsonTextError {
  std::string place;  // "line 3, column 7", or "" when the whole text is meant
  std::string message;
};

struct JsonMember;

// One value of a JsonDocument, valid while its document lives. Numbers keep the kind they were
// written in, as in Json: a whole number without a sign is unsigned.
class JsonValue {
 public:
  enum class Kind : uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

  JsonValue() : integer_(0) {}

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  bool isBoolean() const { return kind_ == Kind::Boolean; }
  bool isNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned || kind_ == Kind::Float; }
  bool isString() const { return kind_ == Kind::String; }
  bool isArray() const { return kind_ == Kind::Array; }
  bool isObject() const { return kind_ == Kind::Object; }

  bool boolean() const { return kind_ == Kind::Boolean && boolean_; }
  int64_t integer() const { return kind_ == Kind::Integer ? integer_ : 0; }
  uint64_t unsignedInteger() const { return kind_ == Kind::Unsigned ? unsigned_ : 0; }
  // Any number as a double (what Json's get<double> gives); 0 for other kinds.
  double number() const;
  // "" for other kinds.
  std::string_view string() const { return kind_ == Kind::String ? std::string_view(chars_, size_) : std::string_view(); }

  // Items of a list or members of an object; 0 for other kinds.
  size_t size() const { return kind_ == Kind::Array || kind_ == Kind::Object ? size_ : 0; }
  std::span<const JsonValue> items() const {
    return kind_ == Kind::Array ? std::span<const JsonValue>(items_, size_) : std::span<const JsonValue>();
  }
  std::span<const JsonMember> members() const;
  const JsonValue& operator[](size_t i) const { return items_[i]; }  // of a list, i < size()
  // The member named `key` of an object, or null when there is none (or this is no object).
  const JsonValue* find(std::string_view key) const;

 private:
  friend class JsonTreeBuilder;
  Kind kind_ = Kind::Null;
  uint32_t size_ = 0;  // characters, items or members
  union {
    bool boolean_;
    int64_t integer_;
    uint64_t unsigned_;
    double float_;
    const char* chars_;
    const JsonValue* items_;
    const JsonMember* members_;
  };
};

struct JsonMember {
  std::string_view key;
  JsonValue value;
};

inline std::span<const JsonMember> JsonValue::members() const {
  return kind_ == Kind::Object ? std::span<const JsonMember>(members_, size_) : std::span<const JsonMember>();
}

// A parsed text: the root and the blocks that hold everything under it. Moving it keeps every
// JsonValue taken from it valid.
class JsonDocument {
 public:
  JsonDocument() = default;
  JsonDocument(JsonDocument&&) noexcept = default;
  JsonDocument& operator=(JsonDocument&&) noexcept = default;

  const JsonValue& root() const { return root_; }

 private:
  friend class JsonTreeBuilder;
  JsonValue root_;
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
};

// Parses `text`; on failure returns nullopt and says why in `error`.
std::optional<JsonDocument> parseJsonDocument(std::string_view text, JsonTextError& error, const JsonLimits& limits = {});
std::optional<Json> parseJsonText(std::string_view text, JsonTextError& error, const JsonLimits& limits = {});

// The same value as a Json tree (kinds of numbers kept), and a document holding a copy of a Json tree.
Json toJson(const JsonValue& value);
JsonDocument documentOf(const Json& value);

}  // namespace qv
