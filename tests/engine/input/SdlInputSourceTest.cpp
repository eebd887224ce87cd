#include <gtest/gtest.h>

#include "engine/input/SdlInputSource.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

class SdlInputSourceTest : public ::testing::Test {
protected:
    void SetUp() override { input.SetScreenSize(720, 1280); }
    void Feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& event : events) {
            source.Feed(input, event);
        }
        test.Frames(1);
    }

    testing::TestWorld test;
    Input& input = Input::Of(test.world);
    SdlInputSource source;
};

TEST_F(SdlInputSourceTest, TheLeftMouseButtonIsThePointerWithYTurnedUp) {
    Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 0)});
    EXPECT_TRUE(input.PointerDown());
    EXPECT_EQ(input.PointerPosition(), Vec2(100, 1279));
    Feed({MouseMotion(200, 1279)});
    EXPECT_EQ(input.PointerPosition(), Vec2(200, 0));
    Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT),
          MouseButton(SDL_MOUSEBUTTONUP, 5, 5, SDL_BUTTON_RIGHT)});
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_FALSE(input.PointerReleased());
    Feed({MouseButton(SDL_MOUSEBUTTONUP, 300, 640)});
    EXPECT_TRUE(input.PointerReleased());
    EXPECT_EQ(input.PointerPosition(), Vec2(300, 639));
}

TEST_F(SdlInputSourceTest, ATouchAndTheMouseEventsSdlMakesOfItCountOnce) {
    Feed({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f), Finger(SDL_FINGERUP, 1, 0.5f, 0.25f)});
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerReleased());
    EXPECT_EQ(input.PointerPosition(), Vec2(360, 960));
    // SDL's mouse copies of that touch arrive after it: they must not press again.
    Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 360, 320, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          MouseMotion(10, 10, SDL_TOUCH_MOUSEID)});
    EXPECT_FALSE(input.PointerDown());
    Feed({MouseButton(SDL_MOUSEBUTTONUP, 360, 320, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    EXPECT_FALSE(input.PointerReleased());
    EXPECT_EQ(input.PointerPosition(), Vec2(360, 960));
    // Nor do the touch copies SDL may make of the mouse.
    Feed({Finger(SDL_FINGERDOWN, 0, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)});
    EXPECT_FALSE(input.PointerDown());
}

TEST_F(SdlInputSourceTest, OnlyTheFirstFingerDownIsThePointer) {
    Feed({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f)});
    Feed({Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f)});
    EXPECT_FALSE(input.PointerDown());
    EXPECT_EQ(input.PointerPosition(), Vec2(360, 640));
    Feed({Finger(SDL_FINGERUP, 8, 0.2f, 0.2f), Finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f)});
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), Vec2(540, 640));
    Feed({Finger(SDL_FINGERUP, 7, 0.75f, 0.5f)});
    EXPECT_TRUE(input.PointerReleased());
    // Once it is up, the next finger down is the pointer.
    Feed({Finger(SDL_FINGERDOWN, 9, 0.0f, 1.0f)});
    EXPECT_TRUE(input.PointerDown());
    EXPECT_EQ(input.PointerPosition(), Vec2(0, 0));
}

TEST_F(SdlInputSourceTest, KeysGoBySdlNameAndRepeatsAreNoNewPress) {
    Feed({Key(SDL_KEYDOWN, SDLK_k)});
    EXPECT_TRUE(input.KeyDown("K"));
    Feed({Key(SDL_KEYDOWN, SDLK_k, 1)});
    EXPECT_FALSE(input.KeyDown("K"));
    EXPECT_TRUE(input.KeyHeld("K"));
    Feed({Key(SDL_KEYUP, SDLK_k)});
    EXPECT_TRUE(input.KeyReleased("K"));
    Feed({Key(SDL_KEYDOWN, SDLK_SPACE)});
    EXPECT_TRUE(input.KeyDown("Space"));
}

TEST_F(SdlInputSourceTest, AResizedWindowSetsTheScreenSize) {
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 1080;
    resize.window.data2 = 1920;
    EXPECT_TRUE(source.Feed(input, resize));
    EXPECT_EQ(input.ScreenSize(), Vec2(1080, 1920));
}

}  // namespace
}  // namespace isles
