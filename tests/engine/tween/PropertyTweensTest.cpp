#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/fx/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::TestWorld;

void ExpectColor(Color actual, Color expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

class PropertyTweensTest : public ::testing::Test {
protected:
    // Two renderers sharing one red material, as renderers loaded from a scene do.
    void MakeRenderers() {
        shared = std::make_shared<Material>();
        shared->SetColor(Color(1, 0, 0, 1));
        for (MeshRenderer** renderer : {&first, &second}) {
            *renderer = t.Create("Mesh")->AddComponent<MeshRenderer>();
            (*renderer)->SetSharedMaterial(shared);
        }
    }

    TestWorld t;
    std::shared_ptr<Material> shared;
    MeshRenderer* first = nullptr;
    MeshRenderer* second = nullptr;
};

TEST_F(PropertyTweensTest, FadeMovesACanvasGroupsAlphaWithTheDefaultEase) {
    auto* group = t.Create("Panel")->AddComponent<CanvasGroup>();
    Tweens::Fade(group, 0.0f, 0.5f);
    t.Frames(15);
    EXPECT_NEAR(group->Alpha(), 0.25f, 1e-4f);
    t.Frames(15);
    EXPECT_EQ(group->Alpha(), 0.0f);
}

TEST_F(PropertyTweensTest, FillMovesAnImagesFillAmountFromWhereItIs) {
    auto* image = t.Create("Bar")->AddComponent<Image>();
    image->SetFillAmount(0.2f);
    Tweens::Fill(image, 0.8f, 0.1f).SetEase(Ease::Linear);
    t.Frames(3);
    EXPECT_NEAR(image->FillAmount(), 0.5f, 1e-4f);
    t.Frames(3);
    EXPECT_NEAR(image->FillAmount(), 0.8f, 1e-4f);
}

TEST_F(PropertyTweensTest, MaterialColorChangesOnlyThatRenderersOwnMaterial) {
    MakeRenderers();
    Tweens::MaterialColor(first, Color(1, 1, 1, 0), 1.0f).SetEase(Ease::Linear);
    t.Frames(30);
    ExpectColor(first->GetMaterial()->GetColor(), Color(1, 0.5f, 0.5f, 0.5f));
    t.Frames(30);
    ExpectColor(first->GetMaterial()->GetColor(), Color(1, 1, 1, 0));
    EXPECT_EQ(shared->GetColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(second->SharedMaterial()->GetColor(), Color(1, 0, 0, 1));
}

TEST_F(PropertyTweensTest, MaterialColorFollowsAMaterialGivenToTheRendererMeanwhile) {
    MakeRenderers();
    Tweens::MaterialColor(first, Color(0, 0, 1, 1), 1.0f).SetEase(Ease::Linear);
    t.Frames(30);
    auto replacement = std::make_shared<Material>();
    first->SetMaterial(replacement);
    t.Frames(30);
    ExpectColor(replacement->GetColor(), Color(0, 0, 1, 1));
}

TEST_F(PropertyTweensTest, EachEndsSilentlyWhenItsTargetIsDestroyed) {
    MakeRenderers();
    auto* group = t.Create("Panel")->AddComponent<CanvasGroup>();
    auto* image = t.Create("Bar")->AddComponent<Image>();
    int completed = 0;
    Tween tweens[] = {
        Tweens::Fade(group, 0.0f, 0.5f).OnComplete([&] { ++completed; }),
        Tweens::Fill(image, 0.0f, 0.5f).OnComplete([&] { ++completed; }),
        Tweens::MaterialColor(first, Color(0, 0, 0, 0), 0.5f).OnComplete([&] { ++completed; }),
    };
    t.Frames(5);
    for (Component* target : std::initializer_list<Component*>{group, image, first}) {
        Destroy(target->GetGameObject());
    }
    t.Frames(40);
    for (const Tween& tween : tweens) {
        EXPECT_FALSE(tween.IsActive());
    }
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0u);
}

TEST_F(PropertyTweensTest, AMissingTargetIsLoggedAndGivesAnEmptyHandle) {
    auto* bare = t.Create("Bare")->AddComponent<MeshRenderer>();
    struct Case {
        std::string what;
        Tween tween;
    };
    const Case cases[] = {
        {"canvas group", Tweens::Fade(nullptr, 0.0f, 0.5f)},
        {"image", Tweens::Fill(nullptr, 0.0f, 0.5f)},
        {"renderer", Tweens::MaterialColor(nullptr, Color(), 0.5f)},
        {"'Bare', whose renderer has no material", Tweens::MaterialColor(bare, Color(), 0.5f)},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.tween.IsActive()) << c.what;
        EXPECT_TRUE(t.log.Contains(LogLevel::Error, c.what)) << c.what;
    }
    t.Frames(2);
}

}  // namespace
}  // namespace isles
