// The edge arrow: shown while its target is off screen or within the border,
// clamped into the border, mirrored for a target behind the camera, turned
// towards the target.
#include <gmock/gmock.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "tests/views/ViewsFixture.h"
#include "views/View_IndicatorArrow.h"

namespace qv::testing {
namespace {

Delegate<void()> counter(int& count) {
  return Delegate<void()>::lambda([&count] { ++count; });
}

class IndicatorArrow : public ViewsFixture {
 protected:
  IndicatorArrow() {
    camera = &make("Camera").addComponent<Camera>();
    SceneObject& canvas = makeCanvas().object();
    SceneObject& a = box("Arrow", canvas, {0, 0}, {40, 40});
    a.getComponent<UiRect>()->pivot = {0.5f, 0.5f};
    a.addComponent<UiImage>().setEnabled(false);
    arrow = &a.addComponent<View_IndicatorArrow>();
    arrow->configure(a.getComponent<UiRect>(), a.getComponent<UiImage>(), camera);
    arrow->_onArrowEnabled.addListener(counter(shownCount));
    arrow->_onArrowDisabled.addListener(counter(hiddenCount));
    target = &make("Target").transform();
    arrow->SetTarget(target);
  }
  // A world point at `depth` in front of the camera that projects to the screen point.
  void placeAt(Vec2 screen, float depth = 10) { target->setPosition(camera->screenToWorld({screen.x, screen.y, depth})); }
  bool shown() const { return arrow->object().getComponent<UiImage>()->enabled(); }
  Vec2 arrowAt() const {
    Rect r = arrow->object().getComponent<UiRect>()->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  float turn() const { return arrow->transform().localRotation().euler().z; }

  Camera* camera = nullptr;
  View_IndicatorArrow* arrow = nullptr;
  Transform* target = nullptr;
  int shownCount = 0, hiddenCount = 0;
};

TEST_F(IndicatorArrow, ATargetWithinTheBorderCountsAsOffScreen) {
  placeAt({540, 960});
  frames(1);
  EXPECT_FALSE(shown());
  placeAt({45, 960});
  frames(1);
  EXPECT_TRUE(shown());
  EXPECT_EQ(shownCount, 1);
  placeAt({55, 960});
  frames(1);
  EXPECT_FALSE(shown());
  EXPECT_EQ(hiddenCount, 1);
  // A point exactly on the border line is off screen; a hair inside is not.
  const float x = arrow->targetScreenPoint().x;
  auto* self = arrow->object().getComponent<UiRect>();
  arrow->configure(self, arrow->object().getComponent<UiImage>(), camera, x);
  frames(1);
  EXPECT_TRUE(shown());
  arrow->configure(self, arrow->object().getComponent<UiImage>(), camera, std::nextafter(x, 0.0f));
  frames(1);
  EXPECT_FALSE(shown());
  arrow->configure(self, arrow->object().getComponent<UiImage>(), camera, 50);
  placeAt({-400, 3000});
  frames(1);
  EXPECT_NEAR(arrowAt().x, 50, 0.01f);
  EXPECT_NEAR(arrowAt().y, 1870, 0.01f);
}

TEST_F(IndicatorArrow, ATargetBehindTheCameraIsMirroredAndClampedAndTestedAsProjected) {
  target->setPosition({0, 0, -10});  // straight behind: projects onto the screen's centre
  frames(1);
  EXPECT_FALSE(shown()) << "the visibility test takes the projection as it comes";
  EXPECT_NEAR(arrowAt().x, 50, 0.01f);
  EXPECT_NEAR(arrowAt().y, 50, 0.01f);
}

TEST_F(IndicatorArrow, TheArrowTurnsTowardsTheTarget) {
  target->setPosition({10, 0, 10});
  frames(1);
  EXPECT_NEAR(turn(), 0, 0.01f);
  target->setPosition({0, 10, 10});
  frames(1);
  EXPECT_NEAR(turn(), 90, 0.01f);
}

}  // namespace
}  // namespace qv::testing
