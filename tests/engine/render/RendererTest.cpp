#include <gtest/gtest.h>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::TestWorld;

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR((actual - expected).Length(), 0.0f, 1e-4f) << actual << " vs " << expected;
}

TEST(RendererTest, WorldBoundsFollowTheHierarchy) {
    TestWorld t;
    GameObject* parent = t.Create("Parent");
    parent->GetTransform()->SetPosition({10, 0, 0});
    parent->GetTransform()->SetLocalScale({2, 2, 2});
    GameObject* box = t.Create("Box", parent->GetTransform());
    box->GetTransform()->SetLocalPosition({0, 1, 0});
    box->GetTransform()->SetLocalRotation(Quat::Euler(0, 45, 0));
    auto* renderer = box->AddComponent<MeshRenderer>();
    ExpectNear(renderer->WorldBounds().Size(), Vec3::Zero());
    ExpectNear(renderer->WorldBounds().center, {10, 2, 0});

    box->AddComponent<MeshFilter>()->SetMesh(MeshLibrary::Get("cube"));
    Bounds bounds = renderer->WorldBounds();
    ExpectNear(bounds.center, {10, 2, 0});
    // A cube of side 2 turned 45 degrees spans its diagonal on x and z.
    ExpectNear(bounds.Size(), {2 * std::sqrt(2.0f), 2, 2 * std::sqrt(2.0f)});

    auto* sprite = t.Create("Sprite")->AddComponent<SpriteRenderer>();
    sprite->SetSize({2, 1});
    ExpectNear(sprite->WorldBounds().Size(), {2, 1, 0});
}

TEST(RendererTest, MaterialsAreSharedUntilARendererAsksForItsOwn) {
    TestWorld t;
    auto shared = std::make_shared<Material>();
    auto* a = t.Create("A")->AddComponent<MeshRenderer>();
    auto* b = t.Create("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    shared->SetColor(Color(1, 0, 0, 1));
    EXPECT_EQ(b->SharedMaterial()->GetColor(), Color(1, 0, 0, 1));

    std::shared_ptr<Material> own = a->GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->GetColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(a->GetMaterial(), own) << "copied once, then kept";
    own->SetColor(Color(0, 1, 0, 1));
    EXPECT_EQ(shared->GetColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(b->SharedMaterial(), shared);

    // An instance shares the original's materials; asking for its own copies again.
    GameObject* copy = Instantiate(*a->GetGameObject());
    auto* c = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(c->SharedMaterial(), own);
    EXPECT_NE(c->GetMaterial(), own);

    auto given = std::make_shared<Material>();
    b->SetMaterial(given);
    EXPECT_EQ(b->GetMaterial(), given) << "a material given as the renderer's own is used as it is";
    b->SetSharedMaterial(shared);
    EXPECT_NE(b->GetMaterial(), shared);

    auto* bare = t.Create("Bare")->AddComponent<MeshRenderer>();
    EXPECT_EQ(bare->GetMaterial(), nullptr);
}

}  // namespace
}  // namespace isles
