#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <queue>
#include <string>
#include <vector>

#include "framework/utils/ComponentExtensionMethods.h"
#include "framework/utils/EnumExtensionMethods.h"
#include "framework/utils/ListExtensionMethods.h"
#include "framework/utils/LogExtensions.h"
#include "framework/utils/QueueExtensionMethods.h"
#include "framework/utils/SceneObjectExtensionMethods.h"
#include "tests/support/TestWorld.h"

namespace isles {

// Values with gaps, declared for random picks.
enum class Sparse { A = 1, B = 5, C = 40 };
template <>
struct EnumNames<Sparse> {
    static constexpr EnumName<Sparse> kNames[] = {{Sparse::A, "A"}, {Sparse::B, "B"}, {Sparse::C, "C"}};
};

namespace {

using ::testing::ElementsAre;
using testing::TestWorld;
namespace L = ListExtensionMethods;

TEST(ListExtensions, MoveLandsJustBeforeTheElementThatStoodAtTheTarget) {
    struct Case {
        int from;
        int to;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {0, 2, {"b", "a", "c"}}, {2, 0, {"c", "a", "b"}}, {0, 3, {"b", "c", "a"}},
        {1, 1, {"a", "b", "c"}}, {2, 1, {"a", "c", "b"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> list{"a", "b", "c"};
        L::Move(list, c.from, c.to);
        EXPECT_EQ(list, c.expected) << c.from << " -> " << c.to;
    }
    std::vector<std::string> list{"a", "b", "c"};
    L::Move(list, std::string("c"), 0);
    EXPECT_THAT(list, ElementsAre("c", "a", "b"));
}

TEST(ListExtensions, MovesOutsideTheListAreLoggedAndChangeNothing) {
    TestWorld t;
    std::vector<int> list{1, 2, 3};
    L::Move(list, 3, 0);
    L::Move(list, 0, 4);
    L::Move(list, -1, 0);
    EXPECT_THAT(list, ElementsAre(1, 2, 3));
    std::vector<std::string> names{"a", "b"};
    L::Move(names, std::string("z"), 0);
    EXPECT_THAT(names, ElementsAre("a", "b"));
    EXPECT_EQ(t.log.Count(LogLevel::Error), 4u);
}

TEST(ListExtensions, AxisSortsAreStableAndLeaveTheInputAlone) {
    const std::vector<Vec3> input{{3, 0, 0}, {1, 1, 0}, {2, 0, 9}, {1, 2, 0}};
    std::vector<Vec3> sorted = L::SortListV3X(input);
    EXPECT_THAT(sorted, ElementsAre(Vec3(1, 1, 0), Vec3(1, 2, 0), Vec3(2, 0, 9), Vec3(3, 0, 0)));
    EXPECT_EQ(input[0], Vec3(3, 0, 0));
    EXPECT_THAT(L::SortListV3Z(input),
                ElementsAre(Vec3(3, 0, 0), Vec3(1, 1, 0), Vec3(1, 2, 0), Vec3(2, 0, 9)));
    EXPECT_THAT(L::SortListV3Y(std::vector<Vec3>{{5, 5, 5}}), ElementsAre(Vec3(5, 5, 5)));
}

TEST(ListExtensions, SortByDistanceIsNearestFirstAndStable) {
    TestWorld t;
    GameObject* far = t.Create("Far");
    far->GetTransform()->SetPosition({10, 0, 0});
    GameObject* left = t.Create("Left");
    left->GetTransform()->SetPosition({-1, 0, 0});
    GameObject* right = t.Create("Right");
    right->GetTransform()->SetPosition({1, 0, 0});
    EXPECT_THAT(L::SortByDistance({far, left, right}, Vec3::Zero()), ElementsAre(left, right, far));
    EXPECT_THAT(L::SortByDistance({far, right, left}, Vec3::Zero()), ElementsAre(right, left, far));
}

TEST(ListExtensions, RandomPicksCoverTheListAndEmptyListsAreRefused) {
    TestWorld t;
    std::vector<int> list{10, 20, 30};
    std::map<int, int> seen;
    for (int i = 0; i < 300; ++i) {
        ++seen[L::GetRandomItem(list)];
    }
    EXPECT_EQ(seen.size(), 3u);
    int removed = L::RemoveRandomItem(list);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(std::count(list.begin(), list.end(), removed), 0);

    std::vector<int> empty;
    EXPECT_EQ(L::GetRandomItem(empty), 0);
    EXPECT_EQ(L::RemoveRandomItem(empty), 0);
    EXPECT_EQ(t.log.Count(LogLevel::Error), 2u);
}

TEST(ListExtensions, ShuffleKeepsTheElementsAndRepeatsForTheSameSeed) {
    std::vector<int> first(20);
    std::iota(first.begin(), first.end(), 0);
    std::vector<int> second = first;
    Random a(7);
    Random b(7);
    L::ShuffleList(first, a);
    L::ShuffleList(second, b);
    EXPECT_EQ(first, second);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    EXPECT_NE(first, expected);
    L::ShuffleList(first);
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, expected);
}

TEST(QueueExtensions, ToQueueEnqueuesInListOrder) {
    std::queue<int> queue;
    queue.push(0);
    QueueExtensionMethods::ToQueue(queue, std::vector<int>{1, 2, 3});
    std::vector<int> order;
    while (!queue.empty()) {
        order.push_back(queue.front());
        queue.pop();
    }
    EXPECT_THAT(order, ElementsAre(0, 1, 2, 3));
}

class Marker : public Component {
public:
    static void Describe(ClassInfo<Marker>& c) { c.Base<Component>(); }
};
class SpecialMarker : public Marker {
public:
    static void Describe(ClassInfo<SpecialMarker>& c) { c.Base<Marker>(); }
};

TEST(SceneObjectExtensions, GetOrAddFindsSubclassesAndAddsOnlyWhenMissing) {
    TestWorld t;
    GameObject* object = t.Create("A");
    EXPECT_FALSE(SceneObjectExtensionMethods::HasComponent<Marker>(*object));
    auto* special = object->AddComponent<SpecialMarker>();
    EXPECT_EQ(SceneObjectExtensionMethods::GetOrAddComponent<Marker>(*object), special);
    Transform& transform = *object->GetTransform();
    EXPECT_TRUE(ComponentExtensionMethods::HasComponent<Marker>(transform));
    auto* added = ComponentExtensionMethods::AddComponent<Marker>(transform);
    EXPECT_NE(added, special);
    EXPECT_EQ(object->GetComponents<Marker>().size(), 2u);
    EXPECT_EQ(ComponentExtensionMethods::GetOrAddComponent<SpecialMarker>(transform), special);
}

TEST(SceneObjectExtensions, DestroyChildrensRemovesChildrenAtTheEndOfTheFrame) {
    TestWorld t;
    GameObject* parent = t.Create("Parent");
    Ref<GameObject> a(t.Create("A", parent->GetTransform()));
    Ref<GameObject> b(t.Create("B", parent->GetTransform()));
    t.Create("Grand", a->GetTransform());
    SceneObjectExtensionMethods::DestroyChildrens(*parent);
    EXPECT_TRUE(a && b);
    t.Frames(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(parent->IsAlive());
    EXPECT_EQ(parent->GetTransform()->ChildCount(), 0);
}

TEST(LogExtensions, ConditionalCallsAndPassThroughLogging) {
    TestWorld t;
    EXPECT_EQ(LogExtensions::Log(std::string("hello")), "hello");
    EXPECT_TRUE(t.log.Contains(LogLevel::Info, "hello"));
    int calls = 0;
    auto count = [&] { ++calls; };
    EXPECT_TRUE(LogExtensions::If(true, count));
    EXPECT_FALSE(LogExtensions::If(false, count));
    EXPECT_FALSE(LogExtensions::Else(false, count));
    EXPECT_TRUE(LogExtensions::Else(true, count));
    EXPECT_TRUE(LogExtensions::If(true, nullptr));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(LogExtensions::IfMagnitude(Vec3(3, 4, 0), 5.0f, count), Vec3(3, 4, 0));
    LogExtensions::IfMagnitude(Vec3(3, 4, 0), 4.9f, count);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(LogExtensions::IfMagnitude(Vec3(0, 0, 5), 5.0f));
    EXPECT_FALSE(LogExtensions::IfMagnitude(Vec3(0, 0, 5), 4.99f));
}

TEST(EnumExtensions, RandomEnumDrawsEveryDeclaredValueAndNothingElse) {
    Random::Global().SetSeed(3);
    std::map<Sparse, int> seen;
    for (int i = 0; i < 3000; ++i) {
        ++seen[EnumExtensionMethods::GetRandomEnum(Sparse::A)];
    }
    ASSERT_EQ(seen.size(), 3u);
    for (auto [value, count] : seen) {
        EXPECT_NEAR(count, 1000, 150) << static_cast<int>(value);
    }
}

}  // namespace
}  // namespace isles
