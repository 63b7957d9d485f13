/*
 * Checks the codecs that turn Json into C++ values and back, then the limits and messages of the
 * text parser. Most cases are rows of a table: as<T> hides the value type behind one Reader
 * signature, so an int and a colour can share the same loop. A row reads its JSON into a default
 * value, writes that value out again, and compares either the written text or the first error
 * gathered by Collect. The enum and record rows also rely on the names that the fixture registers
 * beforehand.
 */
#include <functional>

#include <gmock/gmock.h>

#include "platform/schema/JsonText.h"
#include "platform/schema/Schema.h"

namespace qv::testing {
namespace {

// Ball is 5 rather than 1, so its value cannot be mistaken for its position. A row below gives the
// number 5 and expects a refusal, since enums are read by name only.
enum class Shape { Box = 0, Ball = 5 };

struct Prize {
  std::string id;
  int32_t amount = 0;
  static void describe(Schema<Prize>& s) { s.field("id", &Prize::id).field("amount", &Prize::amount); }
};

// Errors with their place; references and assets are not under test here.
class Collect : public ReadContext {
 public:
  // Gathers errors instead of throwing, so a read runs to its end and the test can count them. The
  // place is put in front only when there is one: a bad second element gives "[1]: expected ...",
  // a bad top-level value just the message.
  void error(const std::string& m) override { errors.push_back((place().empty() ? "" : place() + ": ") + m); }
  void deferObject(const Json&, std::function<void(SceneObject*)>) override {}
  std::shared_ptr<void> dataAsset(const Json&, std::type_index) override { return nullptr; }
  std::shared_ptr<ObjectTemplate> objectTemplate(const Json&) override { return nullptr; }
  std::vector<std::string> errors;
};

// Writing needs a context even when the value holds no references, as in all the rows here; a
// reference would be written as null.
class NoRefs : public WriteContext {
 public:
  Json objectRef(const SceneObject*) override { return nullptr; }
  Json dataRef(const void*) override { return nullptr; }
  Json templateRef(const ObjectTemplate*) override { return nullptr; }
};

using Reader = std::function<std::string(const Json&, ReadContext&)>;

// Reads into a default value and shows the result as the codec writes it.
template <class T>
Reader as() {
  // T is fixed when as<T>() is called, so the returned function needs no captures. It writes the
  // value even after a failed read, which is why the caller must look at the context's errors
  // before trusting the text.
  return [](const Json& j, ReadContext& c) {
    T v{};
    Codec<T>::read(j, v, c);
    NoRefs w;
    return Codec<T>::write(v, w).dump();
  };
}

struct Case {
  const char* kind;
  Reader read;
  const char* json;
  const char* expected;  // the value as written, or the error with its place
};

class Codecs : public ::testing::Test {
 protected:
  // The names given here turn up in the expected messages, and the enum's in this order: "one of:
  // Box, Ball".
  Codecs() {
    registry.enumeration<Shape>("Shape", {{"Box", Shape::Box}, {"Ball", Shape::Ball}});
    registry.record<Prize>("Prize");
  }
  Registry registry;
};

TEST_F(Codecs, ReadGoodValuesAndRefuseBadOnesSayingWhatWasExpected) {
  // Expected text shows the kind after reading, not the input's spelling: 3 read as a float comes
  // back as 3.0. Colours always come back with four parts, so "#ff0000" gains alpha 1.0, while the
  // last two digits of "#00FF0000" give alpha 0.0.
  const Case cases[] = {
      {"bool", as<bool>(), "true", "true"},
      {"bool", as<bool>(), "1", "expected a boolean (true or false), found the number 1"},
      {"int", as<int32_t>(), "-7", "-7"},
      {"int", as<int32_t>(), "2.5", "expected an integer, found the number 2.5"},
      {"int", as<int32_t>(), "3000000000", "expected an integer from -2147483648 to 2147483647, found the number 3000000000"},
      {"int", as<int32_t>(), "\"7\"", "expected an integer, found the string \"7\""},
      {"int64", as<int64_t>(), "9000000000", "9000000000"},
      {"float", as<float>(), "3", "3.0"},
      {"float", as<float>(), "1e300", "expected a number within the range of a 32-bit float, found the number 1e+300"},
      {"float", as<float>(), "true", "expected a number, found true"},
      {"string", as<std::string>(), "\"hi\"", "\"hi\""},
      {"string", as<std::string>(), "null", "expected a string, found null"},
      {"vec2", as<Vec2>(), "[1, 2]", "[1.0,2.0]"},
      {"vec3", as<Vec3>(), "[1, 2, 3.5]", "[1.0,2.0,3.5]"},
      {"vec3", as<Vec3>(), "[1, 2]", "expected a vector [x, y, z], found a list of 2"},
      {"vec3", as<Vec3>(), "[1, \"a\", 3]", "[1]: expected a number, found the string \"a\""},
      {"vec3", as<Vec3>(), "{\"x\": 1}", "expected a vector [x, y, z], found an object"},
      {"rotation", as<Quat>(), "[0, 0, 0]", "[0.0,0.0,0.0]"},
      {"rotation", as<Quat>(), "[0, 0, 0, 1]", "expected a rotation [x, y, z] in degrees, found a list of 4"},
      {"colour", as<Color>(), "\"#ff0000\"", "[1.0,0.0,0.0,1.0]"},
      {"colour", as<Color>(), "\"#00FF0000\"", "[0.0,1.0,0.0,0.0]"},
      {"colour", as<Color>(), "[0.5, 0.25, 1]", "[0.5,0.25,1.0,1.0]"},
      {"colour", as<Color>(), "\"#ff00\"", "expected a colour [r, g, b] or [r, g, b, a] or \"#rrggbb[aa]\", found the string \"#ff00\""},
      {"colour", as<Color>(), "\"#gg0000\"", "expected a colour [r, g, b] or [r, g, b, a] or \"#rrggbb[aa]\", found the string \"#gg0000\""},
      {"colour", as<Color>(), "[1, 1]", "expected a colour [r, g, b] or [r, g, b, a] or \"#rrggbb[aa]\", found a list of 2"},
      {"enum", as<Shape>(), "\"Ball\"", "\"Ball\""},
      {"enum", as<Shape>(), "\"Cube\"", "unknown Shape 'Cube'; expected one of: Box, Ball"},
      {"enum", as<Shape>(), "5", "expected a Shape name (one of: Box, Ball), found the number 5"},
      {"list", as<std::vector<int32_t>>(), "[1, 2]", "[1,2]"},
      {"list", as<std::vector<int32_t>>(), "[1, false]", "[1]: expected an integer, found false"},
      {"list", as<std::vector<int32_t>>(), "5", "expected a list of integer, found the number 5"},
      {"record", as<Prize>(), "{\"id\": \"gem\", \"amount\": 2}", "{\"id\":\"gem\",\"amount\":2}"},
      {"record", as<Prize>(), "{\"id\": \"gem\", \"amout\": 2}", "amout: unknown field of Prize; its fields are: id, amount"},
      {"record", as<Prize>(), "[]", "expected a Prize record (an object of fields), found a list of 0"},
      {"records", as<std::vector<Prize>>(), "[{\"amount\": \"x\"}]", "[0].amount: expected an integer, found the string \"x\""},
  };
  for (const Case& c : cases) {
    Collect ctx;
    std::string value = c.read(Json::parse(c.json), ctx);
    // An error takes precedence over the value, so a row expecting a value also fails if the read
    // complained.
    std::string got = ctx.errors.empty() ? value : ctx.errors.front();
    EXPECT_EQ(got, c.expected) << c.kind << " " << c.json;
    // One mistake must give one message; a second error for the same value would pass the
    // comparison above unnoticed.
    EXPECT_LE(ctx.errors.size(), 1u) << c.kind << " " << c.json;
  }
}

// The first element, 1, is readable, yet v must stay (7, 8, 9): a vector is stored whole or not at
// all. The enum starts as Ball because falling back to Box, the zero value, would then show.
TEST_F(Codecs, AValueWithAnErrorKeepsItsDefault) {
  Collect ctx;
  Vec3 v{7, 8, 9};
  codec::readVec3(Json::parse("[1, \"x\", 3]"), v, ctx);
  EXPECT_EQ(v, Vec3(7, 8, 9));
  Shape s = Shape::Ball;
  Codec<Shape>::read(Json("Nope"), s, ctx);
  EXPECT_EQ(s, Shape::Ball);
}

TEST(JsonText, CapsDepthAndSizeAndAllowsComments) {
  JsonTextError e;
  EXPECT_TRUE(parseJsonText("// a comment\n{\"a\": /* inline */ [1, 2]}", e));
  // 64 nested lists are exactly at the limit, and wrapping them once more makes 65.
  std::string ok = std::string(64, '[') + std::string(64, ']');
  EXPECT_TRUE(parseJsonText(ok, e));
  EXPECT_FALSE(parseJsonText("[" + ok + "]", e));
  EXPECT_EQ(e.message, "lists and objects nest deeper than 64 levels");
  // This text is already invalid at its second character, as a brace must be followed by a key or
  // a closing brace, so only the failure is checked and not its message.
  EXPECT_FALSE(parseJsonText(std::string(1'000'000, '{'), e));
  EXPECT_FALSE(parseJsonText("{\"a\": 1, \"a\": 2}", e));
  EXPECT_EQ(e.message, "the key \"a\" appears twice in one object");
  // On the second line, tru fills columns 8 to 10, so the parser meets the newline at column 11
  // where it needed an e.
  EXPECT_FALSE(parseJsonText("{\n  \"a\": tru\n}", e));
  EXPECT_EQ(e.place, "line 2, column 11");  // where the parser stopped
  EXPECT_THAT(e.message, ::testing::StartsWith("syntax error while parsing value"));
  // The bytes ff and fe never occur in valid UTF-8, so the string is refused although its quotes
  // match.
  EXPECT_FALSE(parseJsonText("\"\xff\xfe\"", e));
  JsonLimits small;
  // "[1, 2]" is valid JSON but six bytes long, so the size limit alone causes the failure.
  small.maxBytes = 4;
  EXPECT_FALSE(parseJsonText("[1, 2]", e, small));
  EXPECT_EQ(e.message, "the file is larger than 4 bytes");
}

}  // namespace
}  // namespace qv::testing
