#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/HookProbe.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using testing::DerivedProbe;
using ::testing::ElementsAre;
using testing::HookProbe;
using ::testing::IsEmpty;
using testing::TestWorld;

// An unrelated class, which no probe lookup may return.
class Bystander : public Component {
public:
    static void Describe(ClassInfo<Bystander>& c) { c.Base<Component>(); }
};

template <typename P>
std::vector<std::string> Tags(const std::vector<P*>& probes) {
    std::vector<std::string> tags;
    for (P* probe : probes) {
        tags.push_back(probe->tag);
    }
    return tags;
}

TEST(GameObjectTest, ActiveInHierarchyNeedsEveryAncestorActive) {
    TestWorld t;
    GameObject* a = t.Create("A");
    GameObject* b = t.Create("B", a->GetTransform());
    GameObject* c = t.Create("C", b->GetTransform());
    struct Case {
        bool a, b, c;
        bool cInHierarchy, bInHierarchy;
    };
    for (Case k : {Case{true, true, true, true, true}, Case{false, true, true, false, false},
                   Case{true, false, true, false, false}, Case{true, true, false, false, true},
                   Case{false, false, false, false, false}}) {
        a->SetActive(k.a);
        b->SetActive(k.b);
        c->SetActive(k.c);
        EXPECT_EQ(c->ActiveSelf(), k.c);
        EXPECT_EQ(c->ActiveInHierarchy(), k.cInHierarchy) << k.a << k.b << k.c;
        EXPECT_EQ(b->ActiveInHierarchy(), k.bInHierarchy) << k.a << k.b << k.c;
        EXPECT_EQ(a->ActiveInHierarchy(), k.a);
    }
}

TEST(GameObjectTest, LayersOutsideZeroToThirtyOneAreRefused) {
    TestWorld t;
    GameObject* object = t.Create("Rock");
    EXPECT_EQ(object->Layer(), 0);
    object->SetLayer(7);
    EXPECT_EQ(object->Layer(), 7);
    object->SetLayer(31);
    EXPECT_EQ(object->Layer(), 31);
    object->SetLayer(0);
    EXPECT_EQ(object->Layer(), 0);
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0u);
    object->SetLayer(9);
    for (int bad : {-1, 32, 1000}) {
        object->SetLayer(bad);
        EXPECT_EQ(object->Layer(), 9);
    }
    EXPECT_EQ(t.log.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "Layer 32 for 'Rock' is outside 0-31"));
}

TEST(GameObjectTest, NamesCanChangeAndPathsFollow) {
    TestWorld t;
    GameObject* root = t.Create("Root");
    GameObject* child = t.Create("Old", root->GetTransform());
    EXPECT_EQ(child->Name(), "Old");
    child->SetName("New");
    EXPECT_EQ(child->Name(), "New");
    EXPECT_EQ(t.scene().FindObject("Root/New"), child);
    EXPECT_EQ(t.scene().FindObject("Root/Old"), nullptr);
}

TEST(GameObjectTest, EveryObjectHasItsTransformFirst) {
    TestWorld t;
    GameObject* object = t.Create("A");
    object->AddComponent<HookProbe>();
    std::vector<Component*> components = object->Components();
    ASSERT_EQ(components.size(), 2u);
    EXPECT_EQ(components[0], object->GetTransform());
    EXPECT_EQ(object->GetComponent<Transform>(), object->GetTransform());
    EXPECT_EQ(object->GetTransform()->GetGameObject(), object);
}

// Root(probe r) / { Active(derived a1, probe a2) / { Deep(derived d) }, Hidden(inactive; probe h) /
// { UnderHidden(derived u) } }, Second(probe s), Off(inactive root; derived o).
class LookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = t.Create("Root");
        Probe<HookProbe>(root, "r");
        active = t.Create("Active", root->GetTransform());
        Probe<DerivedProbe>(active, "a1");
        Probe<HookProbe>(active, "a2");
        deep = t.Create("Deep", active->GetTransform());
        Probe<DerivedProbe>(deep, "d");
        hidden = t.Create("Hidden", root->GetTransform());
        Probe<HookProbe>(hidden, "h");
        GameObject* under = t.Create("UnderHidden", hidden->GetTransform());
        Probe<DerivedProbe>(under, "u");
        hidden->SetActive(false);
        second = t.Create("Second");
        Probe<HookProbe>(second, "s");
        off = t.Create("Off");
        Probe<DerivedProbe>(off, "o");
        off->SetActive(false);
    }

    template <typename T>
    static void Probe(GameObject* object, const std::string& tag) {
        object->AddComponent<T>()->tag = tag;
    }

    TestWorld t;
    GameObject* root = nullptr;
    GameObject* active = nullptr;
    GameObject* deep = nullptr;
    GameObject* hidden = nullptr;
    GameObject* second = nullptr;
    GameObject* off = nullptr;
};

TEST_F(LookupTest, OwnObjectAcceptsSubclasses) {
    EXPECT_EQ(active->GetComponent<HookProbe>()->tag, "a1");
    EXPECT_EQ(active->GetComponent<DerivedProbe>()->tag, "a1");
    EXPECT_THAT(Tags(active->GetComponents<HookProbe>()), ElementsAre("a1", "a2"));
    EXPECT_EQ(root->GetComponent<DerivedProbe>(), nullptr);
    EXPECT_EQ(root->GetComponent<Bystander>(), nullptr);
    // Inactive objects still answer for their own components.
    EXPECT_EQ(hidden->GetComponent<HookProbe>()->tag, "h");
    EXPECT_EQ(active->GetComponent<HookProbe>()->GetComponent<DerivedProbe>()->tag, "a1");
}

TEST_F(LookupTest, ChildrenInHierarchyOrderWithAndWithoutInactive) {
    EXPECT_THAT(Tags(root->GetComponentsInChildren<HookProbe>()), ElementsAre("r", "a1", "a2", "d"));
    EXPECT_THAT(Tags(root->GetComponentsInChildren<HookProbe>(true)),
                ElementsAre("r", "a1", "a2", "d", "h", "u"));
    EXPECT_THAT(Tags(root->GetComponentsInChildren<DerivedProbe>(true)), ElementsAre("a1", "d", "u"));
    EXPECT_EQ(root->GetComponentInChildren<DerivedProbe>()->tag, "a1");
    EXPECT_EQ(hidden->GetComponentInChildren<HookProbe>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInChildren<DerivedProbe>(true)->tag, "u");
    EXPECT_THAT(hidden->GetComponentsInChildren<HookProbe>(), IsEmpty());
    EXPECT_EQ(root->GetComponentInChildren<Bystander>(true), nullptr);
}

TEST_F(LookupTest, ParentsFromTheObjectUpwards) {
    EXPECT_EQ(deep->GetComponentInParent<HookProbe>()->tag, "d");
    Component* deepProbe = deep->GetComponent<HookProbe>();
    // Looking for the plain probe from Deep finds Deep's derived one first.
    EXPECT_EQ(deepProbe->GetComponentInParent<HookProbe>()->tag, "d");
    EXPECT_EQ(active->GetTransform()->GetComponentInParent<HookProbe>()->tag, "a1");
    GameObject* under = hidden->GetTransform()->GetChild(0)->GetGameObject();
    // Inactive objects on the way up are passed over unless asked for.
    EXPECT_EQ(under->GetComponentInParent<HookProbe>()->tag, "r");
    EXPECT_EQ(under->GetComponentInParent<HookProbe>(true)->tag, "u");
    EXPECT_EQ(under->GetComponentInParent<DerivedProbe>(), nullptr);
    t.Create("Bare", deep->GetTransform());
    GameObject* bare = deep->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_EQ(bare->GetComponentInParent<DerivedProbe>()->tag, "d");
    EXPECT_EQ(bare->GetComponentInParent<Bystander>(), nullptr);
}

TEST_F(LookupTest, WholeSceneInHierarchyOrder) {
    EXPECT_THAT(Tags(t.scene().FindObjectsOfType<HookProbe>()), ElementsAre("r", "a1", "a2", "d", "s"));
    EXPECT_THAT(Tags(t.scene().FindObjectsOfType<HookProbe>(true)),
                ElementsAre("r", "a1", "a2", "d", "h", "u", "s", "o"));
    EXPECT_THAT(Tags(t.scene().FindObjectsOfType<DerivedProbe>()), ElementsAre("a1", "d"));
    EXPECT_EQ(t.scene().FindObjectOfType<DerivedProbe>()->tag, "a1");
    EXPECT_EQ(t.scene().FindObjectOfType<Bystander>(), nullptr);
    // Scene order is sibling order.
    second->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(t.scene().FindObjectOfType<HookProbe>()->tag, "s");
    off->SetActive(true);
    EXPECT_THAT(Tags(t.scene().FindObjectsOfType<DerivedProbe>()), ElementsAre("a1", "d", "o"));
}

TEST_F(LookupTest, DestroyedObjectsAndComponentsAreNotFound) {
    Destroy(deep);
    Destroy(second->GetComponent<HookProbe>());
    t.Frames(1);
    EXPECT_THAT(Tags(t.scene().FindObjectsOfType<HookProbe>()), ElementsAre("r", "a1", "a2"));
    EXPECT_EQ(second->GetComponent<HookProbe>(), nullptr);
    EXPECT_EQ(t.scene().FindObject("Root/Active/Deep"), nullptr);
    EXPECT_EQ(active->GetTransform()->ChildCount(), 0);
}

}  // namespace
}  // namespace isles
