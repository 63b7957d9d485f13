/*
 * Checks Base64 encoding and decoding against known pairs, by round trips, and with malformed
 * texts that must decode to nullopt.
 */
#include "platform/prefs/Base64.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\x03\xff\xfe", "A//+"},
  };
  for (const auto& [bytes, text] : vectors) {
    EXPECT_EQ(base64Encode(bytes), text);
    EXPECT_EQ(base64Decode(text), bytes) << text;
  }
}

TEST(Base64, RoundTripsEveryByteValue) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += char(i);
  // A stride of 37 leaves remainder 1 modulo 3, so the lengths cycle through all three padding
  // cases.
  for (size_t n = 0; n <= all.size(); n += 37) EXPECT_EQ(base64Decode(base64Encode(all.substr(0, n))), all.substr(0, n));
}

TEST(Base64, RejectsAnythingButTheCanonicalForm) {
  // "Zh==" is well padded but sets unused low bits; the canonical text for "f" is "Zg==".
  for (const char* bad : {"Zg=", "Zg", "Zg=a", "Z===", "====", "Zh==", "Zm9=", "Zm9v\n", "Zm 9v", "=Zm9",
                          "Zg==Zg==", "Zm9v!A==", "Zm-v"})
    EXPECT_EQ(base64Decode(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace qv
