// The camera that keeps the player in view: it follows the game manager's
// player (and the next one when the rigs are switched), eases at a rate that
// does not depend on the frame length, and stays put without a player.
#include <cmath>

#include "core/Behaviour_PlayerReference.h"
#include "core/GameManager.h"
#include "game/Behaviour_VLM_CameraFollow.h"
#include "tests/game/GameFixture.h"

namespace qv::testing {
namespace {

constexpr Vec3 kOffset{1, 2, -10};

class CameraFollow : public GameFixture {
 protected:
  void SetUp() override {
    make("GameManager").addComponent<GameManager>();
    player = &makePlayer("Body", {-4, 0.5f, 0});
    SceneObject& cam = make("Camera");
    cam.transform().setPositionAndRotation({50, 50, 50}, Quat::fromEuler({10, 0, 0}));
    follow = &cam.addComponent<Behaviour_VLM_CameraFollow>();
    follow->setOffset(kOffset);
    follow->setSmoothTime(0.25f);
  }
  SceneObject& makePlayer(const std::string& name, Vec3 at) {
    SceneObject& o = make(name);
    o.transform().setPosition(at);
    o.addComponent<Behaviour_PlayerReference>();
    return o;
  }
  Vec3 camera() const { return follow->transform().position(); }
  static void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
  }

  SceneObject* player = nullptr;
  Behaviour_VLM_CameraFollow* follow = nullptr;
};

TEST_F(CameraFollow, JumpsOntoThePlayerFirstThenEasesAfterItAndKeepsItsRotation) {
  frames(1);
  expectNear(camera(), Vec3(-4, 0.5f, 0) + kOffset);
  player->transform().setPosition({6, 0.5f, 0});
  frames(1);
  float x = camera().x - kOffset.x;
  EXPECT_GT(x, -4);  // moving towards the player, not there yet
  EXPECT_LT(x, 6);
  frames(120);  // eight smooth times
  expectNear(camera(), Vec3(6, 0.5f, 0) + kOffset, 0.01f);
  expectNear(follow->transform().euler(), Vec3(10, 0, 0), 0.01f);
}

// After one smooth time the camera has covered 1 - 1/e of a jump, whatever the frame length.
class CameraFollowRate : public CameraFollow, public ::testing::WithParamInterface<double> {};

TEST_P(CameraFollowRate, CoversTheSameShareOfAJumpInOneSmoothTime) {
  frames(1);
  player->transform().setPosition({6, 0.5f, 0});
  frames(int(std::lround(0.25 / GetParam())), GetParam());
  float covered = (camera().x - kOffset.x + 4) / 10;
  EXPECT_NEAR(covered, 1 - std::exp(-1.0f), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, CameraFollowRate, ::testing::Values(1.0 / 60, 1.0 / 20, 1.0 / 120));

TEST_F(CameraFollow, FollowsTheRigThatRegistersWhenThePlayersAreSwitched) {
  frames(1);
  SceneObject& other = makePlayer("OtherBody", {3, 1, 0});
  other.setActive(false);
  frames(1);
  player->setActive(false);
  other.setActive(true);
  frames(1);
  ASSERT_EQ(follow->target(), &other.transform());
  EXPECT_GT(camera().x, -4 + kOffset.x);  // eased over, not cut
  frames(120);
  expectNear(camera(), Vec3(3, 1, 0) + kOffset, 0.01f);
}

TEST_F(CameraFollow, AnExplicitTargetWinsAndWithoutAnyTargetTheCameraStaysPut) {
  SceneObject& flag = make("Flag");
  flag.transform().setPosition({20, 3, 0});
  follow->setTarget(&flag.transform());
  follow->setSmoothTime(0);  // no easing: exactly on the target every frame
  frames(1);
  expectNear(camera(), Vec3(20, 3, 0) + kOffset);

  follow->setTarget(nullptr);
  player->setActive(false);  // the manager's player slot is cleared
  ASSERT_EQ(follow->target(), nullptr);
  frames(10);
  expectNear(camera(), Vec3(20, 3, 0) + kOffset);
}

TEST_F(CameraFollow, ANegativeSmoothTimeIsRefusedAndTheOldOneKept) {
  follow->setSmoothTime(-1);
  EXPECT_EQ(follow->smoothTime(), 0.25f);
  EXPECT_TRUE(log.contains(LogLevel::Error, "Behaviour_VLM_CameraFollow on 'Camera': the smooth time must be 0 or more "
                                            "seconds; the old one is kept"));
}

}  // namespace
}  // namespace qv::testing
