// SDL's events as the window hands them on, through the same translation and
// the same finger feed a window run uses: every mouse event carries its own
// button state, so the moves of one pump between a press and a release reach
// finger 0, and a move without a press inside the window moves no finger.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/app/PointerFeed.h"
#include "platform/app/WindowInput.h"
#include "platform/input/InputState.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

SDL_Event button(bool down, uint8_t which, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = which;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event motion(uint32_t held, int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.state = held;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event finger(uint32_t type, int64_t id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class WindowInputTest : public TestRuntime {
 protected:
  WindowInputTest() {
    // A window of 100 × 200 points showing a screen of the same size: y flips, nothing scales.
    input.onPointer = PointerFeed(rt->system<InputState>());
  }
  // One pump's events, then the frame that reads them.
  void pump(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) input.handle(e);
    frames(1);
  }
  const TouchPoint* touch(int id) { return rt->system<InputState>().touch(id); }

  WindowInput input{{[](float x, float y) { return Vec2(x, 200 - y); }, [] { return Vec2(100, 200); }}};
};

TEST_F(WindowInputTest, MovesBetweenAPressAndAReleaseOfOnePumpReachFingerZero) {
  pump({motion(0, 5, 5), button(true, SDL_BUTTON_LEFT, 10, 20), motion(SDL_BUTTON_LMASK, 40, 60)});
  ASSERT_TRUE(touch(0));
  EXPECT_EQ(touch(0)->position, Vec2(40, 140));
  EXPECT_EQ(touch(0)->startPosition, Vec2(10, 180));

  pump({motion(SDL_BUTTON_LMASK, 50, 70), button(false, SDL_BUTTON_LEFT, 50, 70), motion(0, 80, 90)});
  ASSERT_TRUE(touch(0));
  EXPECT_TRUE(touch(0)->up);
  EXPECT_EQ(touch(0)->position, Vec2(50, 130));
  frames(1);
  EXPECT_FALSE(touch(0));
  EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(WindowInputTest, OnlyTheLeftButtonPressedInsideTheWindowMakesAFinger) {
  // A drag that began outside the window, then the right button.
  pump({motion(SDL_BUTTON_LMASK, 30, 30), button(false, SDL_BUTTON_LEFT, 30, 30)});
  pump({button(true, SDL_BUTTON_RIGHT, 30, 30), motion(SDL_BUTTON_RMASK, 35, 35), button(false, SDL_BUTTON_RIGHT, 35, 35)});
  EXPECT_TRUE(rt->system<InputState>().touches().empty());
  // The left button held while the right one goes up and down: the finger keeps moving.
  pump({button(true, SDL_BUTTON_LEFT, 10, 10), button(true, SDL_BUTTON_RIGHT, 10, 10),
        motion(SDL_BUTTON_LMASK | SDL_BUTTON_RMASK, 20, 20), button(false, SDL_BUTTON_RIGHT, 20, 20),
        motion(SDL_BUTTON_LMASK, 25, 25)});
  ASSERT_TRUE(touch(0));
  EXPECT_EQ(touch(0)->position, Vec2(25, 175));
  EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(WindowInputTest, TouchesFollowTheMouseAndReuseALiftedFingersNumber) {
  pump({finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f)});
  ASSERT_TRUE(touch(1) && touch(2));
  EXPECT_EQ(touch(1)->position, Vec2(50, 100));
  EXPECT_EQ(touch(2)->position, Vec2(10, 180));
  pump({finger(SDL_FINGERUP, 77, 0.5f, 0.5f)});
  frames(1);
  pump({finger(SDL_FINGERDOWN, 79, 0.2f, 0.0f), finger(SDL_FINGERMOTION, 78, 0.25f, 0.25f)});
  ASSERT_TRUE(touch(1));
  EXPECT_EQ(touch(1)->position, Vec2(20, 200));
  EXPECT_EQ(touch(2)->position, Vec2(25, 150));
  EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace qv::testing
