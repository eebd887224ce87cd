#include <gtest/gtest.h>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "tests/support/UiWorld.h"

namespace isles {
namespace {

using testing::ExpectRect;
using testing::Shape;
using testing::UiWorld;

// A 400 x 100 row at the screen's centre, (160, 590) to (560, 690), with two visible items of
// 50 x 40 and 70 x 60 and a hidden one between them.
struct Row {
    explicit Row(UiWorld& t) {
        row = t.Element("Row", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100}});
        layout = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
        layout->SetPadding({10, 20, 5, 15});
        layout->SetSpacing(6);
        first = t.Element("Wood", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {50, 40}}, row);
        t.Element("Hidden", {}, row)->GetGameObject()->SetActive(false);
        second = t.Element("Stone", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {70, 60}}, row);
    }
    RectTransform* row;
    HorizontalLayoutGroup* layout;
    RectTransform* first;
    RectTransform* second;
};

TEST(HorizontalLayoutGroupTest, PlacesActiveChildrenInARowInsideThePadding) {
    struct Case {
        TextAnchor alignment;
        Rect first;
        Rect second;
    };
    // Inside the padding: x 170 to 540, y 605 to 685; the row of items is 126 wide.
    const Case cases[] = {
        {TextAnchor::UpperLeft, {170, 645, 50, 40}, {226, 625, 70, 60}},
        {TextAnchor::MiddleCenter, {292, 625, 50, 40}, {348, 615, 70, 60}},
        {TextAnchor::LowerRight, {414, 605, 50, 40}, {470, 605, 70, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        UiWorld t;
        Row r(t);
        r.layout->SetChildAlignment(c.alignment);
        r.layout->Arrange();
        ExpectRect(r.first->ScreenRect(), c.first);
        ExpectRect(r.second->ScreenRect(), c.second);
    }
}

TEST(HorizontalLayoutGroupTest, HasTheLastWordOnPositionsEachFrame) {
    UiWorld t;
    Row r(t);
    t.Frames(1);
    // Code that places a new item itself, as a price display does, is overruled after the frame.
    RectTransform* coal =
        t.Element("Coal", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {30, 30}}, r.row);
    coal->SetAnchoredPosition3D({0, 0, 0});
    t.Frames(1);
    ExpectRect(coal->ScreenRect(), {302, 655, 30, 30});
}

}  // namespace
}  // namespace isles
