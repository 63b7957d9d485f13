/*
 * Checks which addresses may be opened and that refused ones stop before the opener. The first
 * test puts a table through checkUrl alone; the second goes through openUrl with an opener that
 * only records what it is given.
 */
#include <gtest/gtest.h>

#include "platform/app/OpenUrl.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

using OpenUrlTest = TestRuntime;

TEST_F(OpenUrlTest, OnlyPlainHttpAndHttpsAddressesPass) {
  struct Case {
    std::string url;
    bool accepted;
  };
  const Case cases[] = {
      {"https://play.example.com/store/apps/details?id=com.qorva.hammer", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/Path#frag", true},
      {"https://例え.jp/ação", true},
      {"", false},
      {"example.com", false},
      {"ftp://example.com/file", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"https:example.com", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.com/\nnext", false},
      {"https://example.com/\r", false},
      {std::string("https://example.com/") + char(0) + "x", false},
      {"https://example.com/\x7f", false},
      {"https://example.com/\t", false},
      {"https://example.com/" + std::string(kMaxUrlLength - 20, 'a'), true},
      {"https://example.com/" + std::string(kMaxUrlLength - 19, 'a'), false},
  };
  // An empty result from checkUrl means the address is accepted.
  for (const Case& c : cases) EXPECT_EQ(checkUrl(c.url).empty(), c.accepted) << "\"" << c.url.substr(0, 60) << "\"";
}

TEST_F(OpenUrlTest, RefusedAddressesNeverReachTheOpener) {
  std::vector<std::string> opened;
  setUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  EXPECT_TRUE(openUrl("https://example.com/a"));
  EXPECT_FALSE(openUrl("file:///etc/passwd"));
  // An address with a line break is refused whole, not cut at the break and opened.
  EXPECT_FALSE(openUrl("https://example.com/\n--help"));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/a"}));
  EXPECT_EQ(log.count(LogLevel::Error), 2);
}

}  // namespace
}  // namespace qv::testing
