// Readers of plain values. Each is strict: a value of another kind is an error that says what was
// expected and what was found, and the field keeps its default.
#include <cmath>
#include <limits>

#include "platform/schema/Schema.h"

namespace qv {

// Joins the parts with dots, except that an index follows its list directly: "objects", "[2]",
// "name" gives "objects[2].name".
std::string ReadContext::place() const {
  std::string out;
  for (auto& part : place_) {
    if (!out.empty() && part.front() != '[') out += '.';
    out += part;
  }
  return out;
}

void ReadContext::deferComponent(const Json& ref, const ComponentType& type, std::function<void(Component*)> assign) {
  // The callback holds this context and the address of `type`, so both must still exist when the
  // reference is resolved. A null object assigns null without an error; an object that lacks the
  // component assigns null and reports it.
  deferObject(ref, [this, &type, assign = std::move(assign)](SceneObject* o) {
    assign(o ? codec::componentOn(o, type, this) : nullptr);
  });
}

namespace codec {
namespace {

std::string shortText(const std::string& s) {
  // Up to 40 characters pass unchanged; a longer text becomes its first 37 plus "...", again 40.
  return s.size() <= 40 ? s : s.substr(0, 37) + "...";
}

void expected(ReadContext& ctx, const std::string& what, const Json& v) {
  ctx.error("expected " + what + ", found " + describeValue(v));
}

// Reads list element i as a number, with the element's place.
bool numberAt(const Json& v, size_t i, float& out, ReadContext& ctx) {
  ReadContext::At at(ctx, i);
  if (!v[i].is_number()) {
    expected(ctx, "a number", v[i]);
    return false;
  }
  double d = v[i].get<double>();
  // Tested while still a double, because converting a value beyond float's range is undefined.
  // 1e39 is refused here, for example.
  if (std::fabs(d) > double(std::numeric_limits<float>::max())) {
    expected(ctx, "a number within the range of a 32-bit float", v[i]);
    return false;
  }
  out = float(d);
  return true;
}

// A list of exactly `n` numbers (or, when minimum < n, at least `minimum`); false leaves `out` alone.
bool numbers(const Json& v, size_t minimum, size_t n, float* out, const std::string& what, ReadContext& ctx) {
  if (!v.is_array()) {
    expected(ctx, what, v);
    return false;
  }
  if (v.size() < minimum || v.size() > n) {
    ctx.error("expected " + what + ", found a list of " + std::to_string(v.size()));
    return false;
  }
  // Elements are gathered here first, so one bad element leaves all of `out` as it was. The
  // callers pass an `n` of at most 4, which is the room there is.
  float tmp[4] = {};
  bool ok = true;
  // numberAt stands left of && so that it runs for each element even after a failure, and every
  // bad element gets its own error.
  for (size_t i = 0; i < v.size(); ++i) ok = numberAt(v, i, tmp[i], ctx) && ok;
  if (!ok) return false;
  // Copies only the elements present; with a shorter list the rest of `out` keeps what the caller
  // put there.
  for (size_t i = 0; i < v.size(); ++i) out[i] = tmp[i];
  return true;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool hexColor(const std::string& s, Color& out) {
  // "#rrggbb" has 7 characters and "#rrggbbaa" has 9, so the digits come in whole pairs and s[i +
  // 1] below stays in range.
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
    int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    // "#ff8000" gives 255/255 = 1, 128/255 = about 0.502 and 0; without a fourth pair alpha stays
    // 1.
    c[k] = float(hi * 16 + lo) / 255.0f;
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

std::string names(const std::vector<std::pair<std::string, int>>& values) {
  std::string out;
  for (auto& [n, v] : values) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace

std::string describeValue(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return v.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "the number " + v.dump();
    // dump() adds quotes and escapes before the cut, so a long string is shown without its closing
    // quote.
    case Json::value_t::string: return "the string " + shortText(v.dump());
    case Json::value_t::array: return "a list of " + std::to_string(v.size());
    case Json::value_t::object: return "an object";
    default: return "a value of another kind";
  }
}

void readBool(const Json& v, bool& out, ReadContext& ctx) {
  if (v.is_boolean()) out = v.get<bool>();
  else expected(ctx, "a boolean (true or false)", v);
}

void readInt(const Json& v, int32_t& out, ReadContext& ctx) {
  // Starts from the current value: when readInt64 refuses `v`, `wide` is still in range, so no
  // second error follows and `out` gets its own value back.
  int64_t wide = out;
  readInt64(v, wide, ctx);
  if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
    expected(ctx, "an integer from -2147483648 to 2147483647", v);
    return;
  }
  out = int32_t(wide);
}

void readInt64(const Json& v, int64_t& out, ReadContext& ctx) {
  // Must come before the signed test, since is_number_integer() is also true for unsigned numbers.
  // Values above 9223372036854775807 are caught here, before the cast. A float such as 2.0 matches
  // neither branch and is refused.
  if (v.is_number_unsigned()) {
    if (v.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())) {
      expected(ctx, "a 64-bit integer", v);
      return;
    }
    out = int64_t(v.get<uint64_t>());
  } else if (v.is_number_integer()) {
    out = v.get<int64_t>();
  } else {
    expected(ctx, "an integer", v);
  }
}

void readFloat(const Json& v, float& out, ReadContext& ctx) {
  if (!v.is_number()) {
    expected(ctx, "a number", v);
    return;
  }
  double d = v.get<double>();
  if (std::fabs(d) > double(std::numeric_limits<float>::max())) {
    expected(ctx, "a number within the range of a 32-bit float", v);
    return;
  }
  out = float(d);
}

void readDouble(const Json& v, double& out, ReadContext& ctx) {
  if (v.is_number()) out = v.get<double>();
  else expected(ctx, "a number", v);
}

void readString(const Json& v, std::string& out, ReadContext& ctx) {
  if (v.is_string()) out = v.get<std::string>();
  else expected(ctx, "a string", v);
}

void readVec2(const Json& v, Vec2& out, ReadContext& ctx) {
  float f[2];
  // `f` is filled only when numbers() returns true, so it is not read otherwise.
  if (numbers(v, 2, 2, f, "a vector [x, y]", ctx)) out = {f[0], f[1]};
}

void readVec3(const Json& v, Vec3& out, ReadContext& ctx) {
  float f[3];
  if (numbers(v, 3, 3, f, "a vector [x, y, z]", ctx)) out = {f[0], f[1], f[2]};
}

void readQuat(const Json& v, Quat& out, ReadContext& ctx) {
  float f[3];
  if (numbers(v, 3, 3, f, "a rotation [x, y, z] in degrees", ctx)) out = Quat::fromEuler({f[0], f[1], f[2]});
}

void readColor(const Json& v, Color& out, ReadContext& ctx) {
  const std::string what = "a colour [r, g, b] or [r, g, b, a] or \"#rrggbb[aa]\"";
  if (v.is_string()) {
    // hexColor assigns `out` only after all digits have been accepted, so a bad string leaves the
    // colour unchanged.
    if (!hexColor(v.get<std::string>(), out)) expected(ctx, what, v);
    return;
  }
  // Alpha starts at 1 and a list of three leaves it there: [1, 0, 0] reads as {1, 0, 0, 1}.
  float f[4] = {1, 1, 1, 1};
  if (numbers(v, 3, 4, f, what, ctx)) out = {f[0], f[1], f[2], f[3]};
}

void readEnum(const Json& v, int& out, const std::string& typeName,
              const std::vector<std::pair<std::string, int>>& values, ReadContext& ctx) {
  // Without names no text could match, so this is reported ahead of any complaint about the value
  // itself.
  if (values.empty()) {
    ctx.error("the enumeration " + typeName + " has no registered names");
    return;
  }
  if (!v.is_string()) {
    expected(ctx, "a " + typeName + " name (one of: " + names(values) + ")", v);
    return;
  }
  const std::string s = v.get<std::string>();
  for (auto& [n, value] : values)
    if (n == s) {
      out = value;
      return;
    }
  // Reached only when no name matched exactly, case included; `out` is unchanged.
  ctx.error("unknown " + typeName + " '" + shortText(s) + "'; expected one of: " + names(values));
}

Json writeEnum(int value, const std::vector<std::pair<std::string, int>>& values) {
  // The first name with this number wins, so if two names share one, a value read by the second is
  // written as the first.
  for (auto& [n, v] : values)
    if (v == value) return n;
  return value;  // a value without a name (set from code) is still shown
}

Component* componentOn(SceneObject* object, const ComponentType& type, ReadContext* ctx) {
  if (!object) return nullptr;
  Component* c = object->getComponent(type);
  // With a null `ctx` a missing component is simply a null result.
  if (!c && ctx) ctx->error("the object " + object->name() + " has no component " + type.name);
  return c;
}

Transform* transformOf(SceneObject* object) { return object ? &object->transform() : nullptr; }
SceneObject* objectOf(Component* c) { return c ? &c->object() : nullptr; }
SceneObject* objectOf(Transform* t) { return t ? &t->object() : nullptr; }

// Fills the record at `out` field by field through its registered description. `out` must point to
// an object of exactly `type`, as the field readers get only the bare address. Fields that the
// JSON leaves out keep their values.
void readRecord(const Json& v, void* out, std::type_index type, ReadContext& ctx) {
  const TypeDesc* desc = Registry::forData(type);
  if (!desc) {
    ctx.error("the record type of this field is not registered");
    return;
  }
  if (!v.is_object()) {
    expected(ctx, "a " + desc->name + " record (an object of fields)", v);
    return;
  }
  for (auto& [key, value] : v.items()) {
    // Puts the key into the place of any error below, and takes it out again when the pass ends,
    // also on `continue`.
    ReadContext::At at(ctx, key);
    const FieldDesc* f = desc->findField(key);
    if (!f) {
      std::string known;
      for (const FieldDesc* k : desc->allFields()) known += (known.empty() ? "" : ", ") + k->name;
      ctx.error("unknown field of " + desc->name + "; its fields are: " + (known.empty() ? "(none)" : known));
      // An unknown key does not stop the reading, so the remaining fields are still set and
      // checked.
      continue;
    }
    f->read(out, value, ctx);
  }
}

Json writeRecord(const void* in, std::type_index type, WriteContext& ctx) {
  const TypeDesc* desc = Registry::forData(type);
  Json out = Json::object();
  // An unregistered type is written as an empty object; writing has no way to report an error
  // here.
  if (!desc) return out;
  for (const FieldDesc* f : desc->allFields()) out[f->name] = f->write(in, ctx);
  return out;
}

}  // namespace codec
}  // namespace qv
