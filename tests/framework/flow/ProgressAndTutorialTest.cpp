#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/flow/ClickTutoralUi.h"
#include "framework/flow/UiProgressView.h"
#include "framework/flow/UiProgressViewBar.h"
#include "tests/framework/flow/FlowLevels.h"

namespace isles {
namespace {

using testing::SetFields;
using testing::SignalProbe;
using testing::TestWorld;

TEST(UiProgressViewTest, TheBarFillsItsAuthoredWidthByTheProgressAndShowsBothLevels) {
    TestWorld t;
    // Built as a scene file is, so that the bar measures its full width once its fields are set.
    testing::LoadLevel(t, [](Scene& scene, GameObject&) {
        GameObject* view = scene.CreateObject("Progress");
        GameObject* panel = scene.CreateObject("Panel", view->GetTransform());
        GameObject* bar = scene.CreateObject("Bar", panel->GetTransform());
        GameObject* fill = scene.CreateObject("Fill", bar->GetTransform());
        fill->AddComponent<RectTransform>()->SetShape({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {400, 40});
        scene.CreateObject("Current", bar->GetTransform())->AddComponent<Text>();
        scene.CreateObject("Next", bar->GetTransform())->AddComponent<Text>();
        EXPECT_EQ(SetFields(*bar->AddComponent<UiProgressViewBar>(),
                            {{"_currentLevelText", "Progress/Panel/Bar/Current"},
                             {"_nextLevelText", "Progress/Panel/Bar/Next"},
                             {"_bar", "Progress/Panel/Bar/Fill"}}),
                  "");
        EXPECT_EQ(SetFields(*view->AddComponent<UiProgressView>(),
                            {{"_panel", "Progress/Panel"}, {"_viewBar", "Progress/Panel/Bar"}}),
                  "");
    });
    auto* progress = t.scene().FindObjectOfType<UiProgressView>();
    GameObject* panel = t.scene().FindObject("Progress/Panel");
    auto* fillRect = t.scene().FindObject("Progress/Panel/Bar/Fill")->GetComponent<RectTransform>();

    progress->SignalOnEvent({true, 0.25f, 3, 4});
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FLOAT_EQ(fillRect->Size().x, 100.0f);
    EXPECT_FLOAT_EQ(fillRect->Size().y, 40.0f);
    EXPECT_EQ(t.scene().FindObject("Progress/Panel/Bar/Current")->GetComponent<Text>()->GetText(), "3");
    EXPECT_EQ(t.scene().FindObject("Progress/Panel/Bar/Next")->GetComponent<Text>()->GetText(), "4");

    progress->SignalOnEvent({false, 1.0f, 4, 5});
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FLOAT_EQ(fillRect->Size().x, 400.0f) << "the full width stays the authored one";
}

class TutorialHandTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::LoadLevel(t, [](Scene& scene, GameObject&) {
            scene.CreateObject("Probe")->AddComponent<SignalProbe>();
            GameObject* tutorial = scene.CreateObject("Tutorial");
            GameObject* hand = scene.CreateObject("Hand", tutorial->GetTransform());
            hand->AddComponent<RectTransform>();
            scene.CreateObject("Tap", hand->GetTransform())->AddComponent<Animator>();
            EXPECT_EQ(SetFields(*tutorial->AddComponent<ClickTutoralUi>(),
                                {{"_view", "Tutorial/Hand"}, {"_animator1", "Tutorial/Hand/Tap"}}),
                      "");
        });
        t.Frames(1);
        tutorial = t.scene().FindObjectOfType<ClickTutoralUi>();
        hand = t.scene().FindObject("Tutorial/Hand");
        tap = t.scene().FindObject("Tutorial/Hand/Tap");
    }
    bool Tapping() { return tap->ActiveSelf() && tap->GetComponent<Animator>()->Enabled(); }

    TestWorld t;
    ClickTutoralUi* tutorial = nullptr;
    GameObject* hand = nullptr;
    GameObject* tap = nullptr;
};

TEST_F(TutorialHandTest, TheHandShowsAtOnceAndTapsHalfASecondAfterTheLastStart) {
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_FALSE(tap->ActiveSelf());
    tutorial->StartAnimation();
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_FALSE(Tapping());
    t.Seconds(0.3f);
    tutorial->StartAnimation();
    t.Seconds(0.35f);
    EXPECT_FALSE(Tapping()) << "the first start's delay was cancelled";
    t.Seconds(0.2f);
    EXPECT_TRUE(Tapping());
    tutorial->StopAnimation();
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_FALSE(Tapping());
}

TEST_F(TutorialHandTest, ThePositionSignalMovesTheHandThenStartsOrStopsIt) {
    auto* probe = t.scene().FindObjectOfType<SignalProbe>();
    probe->Fire(ClickTutoralUi::ClickTutorialAnchorPositionSignal(true, {120, -80, 9}));
    EXPECT_TRUE(hand->ActiveSelf());
    probe->Fire(ClickTutoralUi::ClickTutorialAnchorPositionSignal(false, {40, 60, 0}));
    EXPECT_EQ(hand->GetComponent<RectTransform>()->AnchoredPosition(), Vec2(40, 60));
    EXPECT_FALSE(hand->ActiveSelf());
    probe->Fire(ClickTutoralUi::ClickTutorialSignal(true));
    EXPECT_TRUE(hand->ActiveSelf());
    probe->Fire(ClickTutoralUi::ClickTutorialSignal(false));
    EXPECT_FALSE(hand->ActiveSelf());
}

}  // namespace
}  // namespace isles
