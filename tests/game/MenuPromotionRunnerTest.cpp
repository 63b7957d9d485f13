// The menu's cross-promotion panel offline, played by the built `qorva` program with the network
// off: the catalogue cannot be fetched, so the panel shows nothing, and the connection check's
// notice appears; nothing is logged above information level.
#include <sstream>

#include "tests/game/MenuFixture.h"

namespace qv::testing {
namespace {

TEST_F(Menu, OfflineThePromotionShowsNothingAndTheNoticeSaysWhy) {
  play(200, "", {"--network", "off"});
  EXPECT_TRUE(active("Canvas/OfflineNotice"));
  EXPECT_FALSE(active("Canvas/Promo/Content"));
  EXPECT_EQ((*component("Canvas/Promo/Content/Video", "VideoPlayer"))["fields"]["url"], "");
  EXPECT_EQ((*component("GameManager", "GameManager"))["fields"]["gameState"], "Play");  // the check probes only in Play
  std::istringstream log(readText(dir.file("log.jsonl")));
  for (std::string line; std::getline(log, line);) EXPECT_EQ(json::parse(line)["level"], "info") << line;
  EXPECT_NE(readText(dir.file("log.jsonl")).find("the network is off"), std::string::npos);
}

}  // namespace
}  // namespace qv::testing
