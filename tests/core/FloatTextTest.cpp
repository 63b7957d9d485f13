#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/FloatText.h"

namespace qv::testing {
namespace {

struct Case {
  float value;
  const char* general;
  const char* whole;
  const char* fixedNoDecimals;
};

TEST(FloatText, WritesTheThreeFormats) {
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {120, "120", "120", "120"},
      {2.5f, "2.5", "3", "3"},
      {122.5f, "122.5", "123", "123"},
      {-2.5f, "-2.5", "-3", "-3"},
      {0.1f, "0.1", "0", "0"},  // the shortest text that reads back, not 0.100000001
      {-60, "-60", "-60", "-60"},
      {0, "0", "0", "0"},
      {-0.0f, "0", "0", "0"},
      {-0.4f, "-0.4", "0", "0"},  // a rounded zero has no sign
      {0.0001f, "0.0001", "0", "0"},
      {0.00001f, "1E-05", "0", "0"},
      {123456789.0f, "123456790", "123456800", "123456792"},
      {1e9f, "1E+09", "1000000000", "1000000000"},
      {1.5e10f, "1.5E+10", "15000000000", "15000000512"},
      // Format "0" keeps the float's 7 significant digits first; "F0" rounds the exact value.
      {0.49999997f, "0.49999997", "1", "0"},
      {std::nanf(""), "NaN", "NaN", "NaN"},
      {inf, "Infinity", "Infinity", "Infinity"},
      {-inf, "-Infinity", "-Infinity", "-Infinity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.general);
    EXPECT_EQ(FloatText::general(c.value), c.general);
    EXPECT_EQ(FloatText::whole(c.value), c.whole);
    EXPECT_EQ(FloatText::fixedNoDecimals(c.value), c.fixedNoDecimals);
  }
}

}  // namespace
}  // namespace qv::testing
