/*
 * Checks that a balance text shows its coin, gem or score value with prefix and suffix, and
 * follows the game manager's events. A view draws itself and subscribes on its first frame; after
 * that a change of balance redraws it within the same call, with no frame in between. Destroying
 * the view ends the subscription.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/UiText.h"
#include "tests/views/ViewsFixture.h"
#include "views/View_GemCoinScoreText.h"

namespace qv::testing {
namespace {

using TextType = View_GemCoinScoreText::TextType;

class BalanceText : public ViewsFixture {
 protected:
  BalanceText() : gm(makeManager()) {}

  View_GemCoinScoreText& makeText(TextType type, const std::string& prefix = "x", const std::string& suffix = "") {
    SceneObject& o = make("Balance");
    // Points to the widget made last; it dangles once that object is destroyed, until the next
    // call.
    text = &o.addComponent<UiText>();
    auto& view = o.addComponent<View_GemCoinScoreText>();
    view.textType = type;
    view.setTextPrefix(prefix);
    view.setTextSufix(suffix);
    return view;
  }

  GameManager& gm;
  UiText* text = nullptr;
};

TEST_F(BalanceText, EachTypeShowsItsBalanceAndRedrawsOnItsOwnEvent) {
  // Functions rather than member pointers: GCC's sanitizer misreads calls through those.
  struct Case {
    TextType type;
    std::function<void(GameManager&, float)> add;
    // Returns a reference so that the test can assign to the balance; the lambdas spell out float&
    // because they would otherwise return a copy.
    std::function<float&(GameManager&)> balance;
  };
  const Case cases[] = {
      {TextType::Coin, [](GameManager& g, float v) { g.AddCoins(v); }, [](GameManager& g) -> float& { return g.coins; }},
      {TextType::Gem, [](GameManager& g, float v) { g.AddGems(v); }, [](GameManager& g) -> float& { return g.gems; }},
      {TextType::Score, [](GameManager& g, float v) { g.AddScore(v); }, [](GameManager& g) -> float& { return g.score; }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    // Earlier rounds also raise the other balances, so each round starts again from zero.
    gm.coins = gm.gems = gm.score = 0;
    // Written directly, without raising the manager's event, so the first text can only come from
    // the view's own first-frame refresh.
    c.balance(gm) = 120;
    auto& view = makeText(c.type, "x", " left");
    int refreshed = 0;
    view.UpdateTextEvent += Delegate<void()>::lambda([&refreshed] { ++refreshed; });
    frames(1);
    EXPECT_EQ(text->text(), "x120 left") << "refreshed at once on the first frame";
    EXPECT_EQ(refreshed, 1);

    c.add(gm, 2.5f);
    // 120 + 2.5 shows its decimal, while the whole number above is shown without one.
    EXPECT_EQ(text->text(), "x122.5 left");
    EXPECT_EQ(refreshed, 2);

    // The other balances' events leave this text alone.
    for (const Case& other : cases)
      if (other.type != c.type) other.add(gm, 1);
    EXPECT_EQ(text->text(), "x122.5 left");
    EXPECT_EQ(refreshed, 2);
    // Removed before the round ends, because the handler added above refers to this round's
    // counter.
    rt->destroy(view.object());
    frames(1);
  }
}

TEST_F(BalanceText, TheDefaultPrefixAndAHiddenTextStayCurrent) {
  SceneObject& o = make("Coins");
  auto& label = o.addComponent<UiText>();
  o.addComponent<View_GemCoinScoreText>();
  // The view keeps its default type, and the text following this value shows that the default is
  // coins.
  gm.coins = 7;
  frames(1);
  EXPECT_EQ(label.text(), "关卡7");
  // Following starts on the first frame and is never dropped while the view lives.
  o.setActive(false);
  // The object is inactive, but the event still reaches the view: 7 + 3 gives 10.
  gm.AddCoins(3);
  EXPECT_EQ(label.text(), "关卡10");
}

TEST_F(BalanceText, ADestroyedTextLeavesTheManagersEvent) {
  auto& view = makeText(TextType::Coin);
  frames(1);
  EXPECT_EQ(gm.OnUpdateCoins.size(), 1u);
  rt->destroy(view.object());
  frames(1);
  EXPECT_EQ(gm.OnUpdateCoins.size(), 0u);
  gm.AddCoins(1);  // nothing left to call
}

TEST_F(BalanceText, AMissingTextWidgetIsReportedOnEveryRefresh) {
  auto& view = make("NoText").addComponent<View_GemCoinScoreText>();
  int refreshed = 0;
  view.UpdateTextEvent += Delegate<void()>::lambda([&refreshed] { ++refreshed; });
  frames(1);
  gm.AddCoins(1);
  // Two refreshes fail, the one on the first frame and the one from AddCoins. Neither raises
  // UpdateTextEvent, so the counter stays at zero.
  EXPECT_EQ(log.count(LogLevel::Error, "View_GemCoinScoreText on NoText has no text widget on its object"), 2);
  EXPECT_EQ(refreshed, 0);
}

}  // namespace
}  // namespace qv::testing
