#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "tests/engine/render/UiRender.h"

namespace isles {
namespace {

using testing::Rgba;
using testing::UiRender;

bool Bright(Rgba c) {
    return c.r > 120 && c.g > 120 && c.b > 120;
}

TEST(JoystickDrawTest, TheRingAndKnobShowWhereTheFingerIsOnlyWhileHeld) {
    UiRender ui({360, 640});
    auto* stick = ui.Element("Joystick", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}})
                      ->GetGameObject()
                      ->AddComponent<Joystick>();
    // 160 pixels on the default screen: 80 on this one, half its size.
    stick->SetRadius(160);
    Input& input = Input::Of(ui.world);
    input.SetScreenSize(360, 640);
    input.Feed(InputEvent::Down({120, 200}));
    ui.Frames(1);
    input.Feed(InputEvent::Move({160, 200}));
    ui.Frames(1);
    testing::Picture held = ui.Draw();
    // The knob over the finger, the ring one radius from where it went down, nothing far away.
    EXPECT_TRUE(Bright(held.At(160, 200)));
    EXPECT_TRUE(Bright(held.At(120, 280)));
    EXPECT_FALSE(Bright(held.At(120, 250)));
    EXPECT_TRUE(testing::Near(held.At(300, 600), UiRender::kBackground, 2));
    input.Feed(InputEvent::Up());
    ui.Frames(1);
    testing::Picture released = ui.Draw();
    EXPECT_TRUE(testing::Near(released.At(160, 200), UiRender::kBackground, 2));
}

}  // namespace
}  // namespace isles
