#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "framework/utils/InputExtensionMethods.h"
#include "framework/utils/InputNormalized.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

class InputUtilitiesTest : public ::testing::Test {
protected:
    void PointerAt(Vec2 position) {
        input.Feed(InputEvent::Move(position));
        test.Frames(1);
    }

    testing::TestWorld test;
    Input& input = Input::Of(test.world);
};

TEST_F(InputUtilitiesTest, DragDirectionIsTheSignOfThePointersOffsetPerAxis) {
    PointerAt({100, 100});
    struct Case {
        Vec2 click;
        Vec2 direction;
    };
    const Case cases[] = {
        {{50, 150}, {1, -1}}, {{150, 50}, {-1, 1}}, {{100, 100}, {0, 0}}, {{100, 99.5f}, {0, 1}}};
    for (const Case& c : cases) {
        EXPECT_EQ(InputExtensionMethods::GetDragDirection(c.click), c.direction) << c.click;
    }
}

TEST_F(InputUtilitiesTest, NormalisedPointerRunsFromBottomLeftToTopRight) {
    input.SetScreenSize(720, 1280);
    PointerAt({360, 320});
    EXPECT_EQ(InputNormalized::GetMousePos(), Vec2(0.5f, 0.25f));
    PointerAt({720, 1280});
    EXPECT_EQ(InputNormalized::GetMousePos(), Vec2(1, 1));
    PointerAt({0, 0});
    EXPECT_EQ(InputNormalized::GetMousePos(), Vec2(0, 0));
}

}  // namespace
}  // namespace isles
