#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/Image.h"

namespace isles {
namespace {

TEST(ImageTest, FillIsShownWithinZeroToOne) {
    struct Case {
        float set;
        float shown;
    };
    const Case cases[] = {
        {-0.5f, 0.0f},
        {0.0f, 0.0f},
        {0.3f, 0.3f},
        {1.0f, 1.0f},
        {1.7f, 1.0f},
        // Current over full health when both are 0.
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        Image image;
        image.SetType(ImageType::Filled);
        image.SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(image.FillAmount(), c.shown);
        EXPECT_FLOAT_EQ(image.FilledRect({10, 20, 200, 40}).width, 200 * c.shown);
    }
}

TEST(ImageTest, FilledRectGrowsFromTheEdgeOfItsMethod) {
    const Rect full{10, 20, 200, 40};
    Image image;
    image.SetFillAmount(0.25f);
    EXPECT_EQ(image.FilledRect(full), full) << "a simple image ignores the fill";
    image.SetType(ImageType::Filled);
    EXPECT_EQ(image.FilledRect(full), Rect(10, 20, 50, 40));
    image.SetFillMethod(FillMethod::Vertical);
    EXPECT_EQ(image.FilledRect(full), Rect(10, 20, 200, 10));
    image.SetFillMethod(FillMethod::Radial);
    EXPECT_EQ(image.FilledRect(full), full);
}

}  // namespace
}  // namespace isles
