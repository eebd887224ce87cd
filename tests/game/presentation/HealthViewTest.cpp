#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/assets/ContentLibrary.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/GameClasses.h"
#include "game/presentation/HealthView.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::TestWorld;

// An enemy with a full, visible health bar above it, and a main camera behind and above,
// loaded from a scene file as a level designer sets them up.
class HealthViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameClasses();
        auto* library = t.world.AddSystem(std::make_unique<ContentLibrary>(
            t.world, std::filesystem::path(ISLES_TEST_DATA_DIR) / "presentation"));
        t.world.Scenes().SetBuildList({SceneEntry{"HealthBar", library->SceneBuilderFor("HealthBar.json")}});
        ASSERT_TRUE(t.world.Scenes().LoadSceneNow(0))
            << ::testing::PrintToString(t.log.Texts(LogLevel::Error));
        GameObject* bar = t.scene().FindObject("Enemy/HealthBar");
        ASSERT_NE(bar, nullptr);
        view = bar->GetComponent<HealthView>();
        group = bar->GetComponent<CanvasGroup>();
        image = t.scene().FindObject("Enemy/HealthBar/Fill")->GetComponent<Image>();
        camera = t.scene().FindObject("Main Camera")->GetTransform();
        ASSERT_NE(view, nullptr);
        // The first frame finds the camera.
        t.Frames(1);
    }

    Transform* Bar() const { return view->GetTransform(); }
    // True when the bar's forward axis points at the camera.
    bool FacesCamera() const {
        Vec3 toCamera = (camera->Position() - Bar()->Position()).Normalized();
        return Vec3::Distance(Bar()->Forward(), toCamera) < 1e-4f;
    }

    TestWorld t;
    HealthView* view = nullptr;
    CanvasGroup* group = nullptr;
    Image* image = nullptr;
    Transform* camera = nullptr;
};

TEST_F(HealthViewTest, TheFillMovesEvenlyToTheValueInATenthOfASecond) {
    struct Case {
        float value;
        int frames;
        float fill;
    };
    // 1/60 s frames: 3 frames are half the fill's time, 6 all of it.
    const Case cases[] = {
        {0.7f, 3, 0.85f},
        {0.7f, 6, 0.7f},
        {0.7f, 20, 0.7f},
        // Health below zero shows an empty bar.
        {-0.5f, 3, 0.25f},
        {-0.5f, 6, 0.0f},
    };
    for (const Case& c : cases) {
        image->SetFillAmount(1.0f);
        view->ChangeImageValue(c.value);
        t.Frames(c.frames);
        EXPECT_NEAR(image->FillAmount(), c.fill, 1e-4f) << c.value << " after " << c.frames << " frames";
        t.Frames(10);
    }
}

TEST_F(HealthViewTest, EachFillStartsFromWhereTheBarStands) {
    view->ChangeImageValue(0.5f);
    t.Frames(6);
    view->ChangeImageValue(0.25f);
    t.Frames(3);
    EXPECT_NEAR(image->FillAmount(), 0.375f, 1e-4f);
}

TEST_F(HealthViewTest, FadesTakeHalfASecondWithTheDefaultEase) {
    view->SwitchCanvasGroupState(false);
    t.Frames(15);
    // Out-quadratic: three quarters of the way after half the time.
    EXPECT_NEAR(group->Alpha(), 0.25f, 1e-4f);
    t.Frames(15);
    EXPECT_NEAR(group->Alpha(), 0.0f, 1e-6f);
    view->SwitchCanvasGroupState(true);
    t.Frames(15);
    EXPECT_NEAR(group->Alpha(), 0.75f, 1e-4f);
    t.Frames(15);
    EXPECT_NEAR(group->Alpha(), 1.0f, 1e-6f);
}

TEST_F(HealthViewTest, FadingOutTwiceInARowEndsHiddenAfterHalfASecond) {
    view->SwitchCanvasGroupState(false);
    view->SwitchCanvasGroupState(false);
    t.Frames(29);
    EXPECT_GT(group->Alpha(), 0.0f);
    t.Frames(1);
    EXPECT_EQ(group->Alpha(), 0.0f);
    t.Frames(10);
    EXPECT_EQ(group->Alpha(), 0.0f);
}

TEST_F(HealthViewTest, AVisibleBarFacesTheCameraWhereverItGoes) {
    EXPECT_TRUE(FacesCamera());
    camera->SetPosition({8, 1, 4});
    t.Frames(1);
    EXPECT_TRUE(FacesCamera());
}

TEST_F(HealthViewTest, AHiddenBarDoesNotTurnAndAFadeInTurnsItOnceItShows) {
    view->SwitchCanvasGroupState(false);
    t.Frames(30);
    Quat hidden = Bar()->Rotation();
    camera->SetPosition({-6, 3, 0});
    t.Frames(5);
    EXPECT_EQ(Bar()->Rotation(), hidden);

    // The fade moves after the frame's updates: the bar shows at the end of this frame and
    // turns in the next one.
    view->SwitchCanvasGroupState(true);
    t.Frames(1);
    EXPECT_GT(group->Alpha(), 0.0f);
    EXPECT_EQ(Bar()->Rotation(), hidden);
    t.Frames(1);
    EXPECT_TRUE(FacesCamera());
}

TEST_F(HealthViewTest, ABarWithoutACameraStaysAsItIs) {
    Quat before = Bar()->Rotation();
    Destroy(camera->GetGameObject());
    t.Frames(1);
    Bar()->SetPosition({3, 0, 0});
    t.Frames(2);
    EXPECT_EQ(Bar()->Rotation(), before);

    // A bar that starts where no main camera is has none to face.
    GameObject* copy = Instantiate(*Bar()->GetGameObject(), nullptr);
    copy->GetTransform()->SetRotation(Quat::Euler({0, 45, 0}));
    Quat turned = copy->GetTransform()->Rotation();
    t.Frames(2);
    EXPECT_EQ(copy->GetTransform()->Rotation(), turned);
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace isles
