/*
 * Drives the camera gestures with scripted fingers and checks what reaches the lens or the
 * camera's position. A test builds its components, runs one frame so that they start, then hands
 * play() a text of JSON lines made by line(); the input system replays them by frame number while
 * the test advances and looks at the state in between. Pinch, zoom and pan are covered this way,
 * while the shake and the axis lock need no input and are called or configured directly.
 */
#include <gtest/gtest.h>

#include "character/Behaviour_CameraShake.h"
#include "character/Behaviour_PanCameraMove.h"
#include "character/Behaviour_PinchInput.h"
#include "character/Behaviour_ZoomPinch.h"
#include "character/CameraRigAxisLock.h"
#include "character/RegisterCharacter.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/input/InputState.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

class CameraGesturesTest : public TestRuntime {
 protected:
  CameraGesturesTest() {
    registerCharacterComponents(registry);
    SceneObject& o = make("Main Camera");
    o.setTag("MainCamera");
    camera = &o.addComponent<Camera>();
  }
  // The input system is handed the player by reference, so the fixture keeps it in a member; a
  // local variable would be gone before the frames that replay it.
  void play(const std::string& text) {
    script = std::make_unique<InputScriptPlayer>(*rt, InputScript::parse(text), "input.jsonl");
    rt->system<InputState>().addSource(*script);
  }
  // Builds one script line. A lift carries no position, so line(40, "finger_up", 1) gives
  // {"frame": 40, "event": "finger_up", "id": 1}, while the other events get x and y appended. The
  // closing newline lets calls be joined with +.
  static std::string line(int frame, const char* event, int id, float x = 0, float y = 0) {
    std::string s = "{\"frame\": " + std::to_string(frame) + ", \"event\": \"" + event + "\", \"id\": " + std::to_string(id);
    if (std::string(event) != "finger_up") s += ", \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y);
    return s + "}\n";
  }
  Registry registry;  // timed calls find operations by name
  Camera* camera = nullptr;
  std::unique_ptr<InputScriptPlayer> script;
};

TEST_F(CameraGesturesTest, ASpreadingPinchWidensTheLensBetweenSamplesAndEndsAfterTheLift) {
  auto& rigObject = make("Rig");
  auto& vcam = rigObject.addComponent<VirtualCamera>();
  vcam.setFieldOfView(40);
  auto& pinch = make("Pinch").addComponent<Behaviour_PinchInput>();
  auto& zoom = make("Zoom").addComponent<Behaviour_ZoomPinch>();
  zoom._vCamera = &vcam;
  zoom._clampInput = &pinch;
  // This frame must come before the lens is narrowed to 30, because the zoom takes its upper limit
  // from the lens as it finds it at start.
  frames(1);
  vcam.setFieldOfView(30);  // the widest it may go stays the 40 it had at start
  // Two fingers down at frame 2, 100 px apart; at frame 10 they are 130 px apart.
  play(line(2, "finger_down", 1, 100, 300) + line(2, "finger_down", 2, 200, 300) +
       line(10, "finger_move", 2, 230, 300) + line(40, "finger_up", 1) + line(40, "finger_up", 2));
  frames(9);  // frame 3 took the first sample (no change); the slot reopens 0.1 s later
  EXPECT_TRUE(pinch._inClamp);
  EXPECT_FLOAT_EQ(pinch.clampValue(), 0);
  // These frames take in the next sample: the fingers went from 100 to 130 px apart, so the pinch
  // value is 130 - 100 = 30.
  frames(2);
  EXPECT_FLOAT_EQ(pinch.clampValue(), 30);
  const float before = vcam.fieldOfView();
  frames(1);
  EXPECT_NEAR(vcam.fieldOfView() - before, 30.0f / 10 / 60, 1e-4);  // 0.05 degrees a frame
  frames(40);
  EXPECT_FALSE(pinch._inClamp);  // lifted, then 0.1 s later the pinch ended
  EXPECT_FALSE(zoom._zoomActive);
  EXPECT_LE(vcam.fieldOfView(), 40);
}

TEST_F(CameraGesturesTest, ThreeFingersTakeNoSampleAndTheDeadZoneIsOpenAtItsEdge) {
  auto& pinch = make("Pinch").addComponent<Behaviour_PinchInput>();
  frames(1);
  // Finger 2 moves 60 px away from finger 1, which would count as a spread if only those two were
  // down; the third finger is what must keep the pinch from starting.
  play(line(1, "finger_down", 1, 100, 300) + line(1, "finger_down", 2, 200, 300) +
       line(1, "finger_down", 3, 300, 300) + line(5, "finger_move", 2, 260, 300));
  frames(10);
  EXPECT_FALSE(pinch._inClamp);
  // Built without a scene object, since the dead-zone test needs only the component's own default
  // fields. Exactly 10 or -10 already counts as movement, 9.9 does not.
  Behaviour_ZoomPinch zoom;
  EXPECT_FALSE(zoom.IsInDeadZone(10));
  EXPECT_TRUE(zoom.IsInDeadZone(9.9f));
  EXPECT_FALSE(zoom.IsInDeadZone(-10));
}

TEST_F(CameraGesturesTest, APanStartsPastTheSwipeThresholdAndNeverReachesItsLimits) {
  camera->transform().setPosition({0, 10, 0});
  auto& pan = make("Pan").addComponent<Behaviour_PanCameraMove>();
  pan.movementSpeed = 5;
  frames(1);
  // 5 px in total first: no pan. Then a long drag to the left: the camera goes right, up to its limit.
  std::string text = line(1, "finger_down", 1, 500, 500) + line(3, "finger_move", 1, 495, 500);
  // The finger moves 30 px further left on each frame and is never lifted, ending at x = -5385, so
  // the drag keeps pushing long after the camera has come near its limit.
  for (int f = 4; f < 200; ++f) text += line(f, "finger_move", 1, 495.0f - (f - 3) * 30, 500);
  play(text);
  frames(4);
  EXPECT_FLOAT_EQ(camera->transform().position().x, 0);
  EXPECT_FALSE(pan.hasSwiped);
  frames(200);
  EXPECT_TRUE(pan.hasSwiped);
  EXPECT_GT(camera->transform().position().x, 5);
  // Strictly less than 10: the camera may come close to the limit but must not land on it, however
  // long the drag. Its height must stay as placed.
  EXPECT_LT(camera->transform().position().x, 10);
  EXPECT_FLOAT_EQ(camera->transform().position().y, 10);
}

TEST_F(CameraGesturesTest, AShakeWithoutNoiseLogsAndAnAxisLockPinsThePlacedPosition) {
  auto& rigObject = make("Rig");
  rigObject.transform().setPosition({3, 4, 5});
  auto& vcam = rigObject.addComponent<VirtualCamera>();
  auto& lock = rigObject.addComponent<CameraRigAxisLock>();
  lock._lockX = true;
  lock._lockZ = true;
  auto& shake = make("Shake").addComponent<Behaviour_CameraShake>();
  shake._virtualCamera = &vcam;
  // The virtual camera was given no noise, so the call has nothing to shake with and must report
  // that with exactly one error.
  shake.Shake();
  EXPECT_EQ(log.count(LogLevel::Error), 1);
  frames(1);
  // The rig stands at (3, 4, 5). With x and z locked the camera gets 0 on those axes and only y =
  // 4 comes through.
  EXPECT_EQ(camera->transform().position(), Vec3(0, 4, 0));
  // Once the lock is off the camera returns to the full (3, 4, 5), which shows that the lock
  // altered the result and not the rig's own placement.
  lock.setEnabled(false);
  frames(1);
  EXPECT_EQ(camera->transform().position(), Vec3(3, 4, 5));
}

}  // namespace
}  // namespace qv::testing
