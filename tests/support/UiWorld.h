#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace isles::testing {

// The rectangle settings of one element, as a scene file would give them.
struct Shape {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{100.0f, 100.0f};
};

// A test world with an event system for a screen (720 x 1280 unless given) and one screen-space
// canvas, "Canvas", to build elements on.
class UiWorld : public TestWorld {
public:
    explicit UiWorld(Vec2 screen = {720.0f, 1280.0f}) {
        events = world.AddSystem(std::make_unique<EventSystem>(world, screen));
        canvas = AddCanvas("Canvas");
    }

    Canvas* AddCanvas(const std::string& name, int sortingOrder = 0) {
        auto* added = Create(name)->AddComponent<Canvas>();
        added->SetSortingOrder(sortingOrder);
        return added;
    }

    // An element with a rectangle under parent (the canvas unless given).
    RectTransform* Element(const std::string& name, Shape shape = {}, Component* parent = nullptr) {
        GameObject* object = Create(name, (parent ? parent : canvas)->GetTransform());
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetShape(shape.anchorMin, shape.anchorMax, shape.pivot, shape.size);
        rect->SetAnchoredPosition(shape.position);
        return rect;
    }

    EventSystem* events;
    Canvas* canvas;
};

// Compares two rectangles to a small tolerance, naming the one that differs.
inline void ExpectRect(const std::optional<Rect>& actual, const Rect& expected, float tolerance = 0.01f) {
    ASSERT_TRUE(actual.has_value()) << "expected " << expected << ", got none";
    EXPECT_NEAR(actual->x, expected.x, tolerance) << *actual << " vs " << expected;
    EXPECT_NEAR(actual->y, expected.y, tolerance) << *actual << " vs " << expected;
    EXPECT_NEAR(actual->width, expected.width, tolerance) << *actual << " vs " << expected;
    EXPECT_NEAR(actual->height, expected.height, tolerance) << *actual << " vs " << expected;
}

}  // namespace isles::testing
