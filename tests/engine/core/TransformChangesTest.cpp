/*
 * Checks how TransformChanges reports moved transforms to a follower. Follow hands out a number
 * for a transform, a change to that transform puts its number in Changed, and Clear empties the
 * list for the next round. The tests run this cycle over the ways to alter a placement or parent,
 * then over repeats, order and quiet periods, and last over transforms and followers that are
 * destroyed while still linked. The transforms live in a test world, so they stay alive between
 * steps unless a test destroys them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/TransformChanges.h"
#include "tests/support/TestWorld.h"

namespace isles {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::TestWorld;

class TransformChangesTest : public ::testing::Test {
protected:
    Transform* Make(const std::string& name, Transform* parent = nullptr) {
        return t.Create(name, parent)->GetTransform();
    }

    // Declared before the follower, so it is destroyed after it: the followed transforms still
    // exist when the follower goes away.
    TestWorld t;
    TransformChanges changes;
};

// Every way of moving, turning, scaling or reparenting a transform is told, so that a follower
// that skips unchanged transforms never misses a move.
TEST_F(TransformChangesTest, EverySetterOfThePlacementOrParentIsTold) {
    struct Case {
        const char* name;
        // Gets the followed transform and a second, unfollowed one that only the reparenting cases
        // use.
        std::function<void(Transform&, Transform& other)> change;
    };
    const Case cases[] = {
        {"SetLocalPosition",
         [](Transform& x, Transform&) {
             x.SetLocalPosition({1, 0, 0});
         }},
        {"SetLocalRotation", [](Transform& x, Transform&) { x.SetLocalRotation(Quat::Euler(0, 30, 0)); }},
        {"SetLocalScale",
         [](Transform& x, Transform&) {
             x.SetLocalScale({2, 2, 2});
         }},
        {"SetLocalEulerAngles",
         [](Transform& x, Transform&) {
             x.SetLocalEulerAngles({0, 30, 0});
         }},
        {"SetPosition",
         [](Transform& x, Transform&) {
             x.SetPosition({1, 0, 0});
         }},
        {"SetRotation", [](Transform& x, Transform&) { x.SetRotation(Quat::Euler(0, 30, 0)); }},
        {"SetEulerAngles",
         [](Transform& x, Transform&) {
             x.SetEulerAngles({0, 30, 0});
         }},
        {"SetPositionAndRotation",
         [](Transform& x, Transform&) {
             x.SetPositionAndRotation({1, 0, 0}, Quat::Identity());
         }},
        {"SetForward",
         [](Transform& x, Transform&) {
             x.SetForward({1, 0, 0});
         }},
        {"Translate",
         [](Transform& x, Transform&) {
             x.Translate({0, 1, 0});
         }},
        {"Rotate in self",
         [](Transform& x, Transform&) {
             x.Rotate({0, 30, 0});
         }},
        {"Rotate in world",
         [](Transform& x, Transform&) {
             x.Rotate({0, 30, 0}, Space::World);
         }},
        {"Rotate about an axis",
         [](Transform& x, Transform&) {
             x.Rotate({0, 1, 0}, 30.0f);
         }},
        {"LookAt",
         [](Transform& x, Transform&) {
             x.LookAt({5, 0, 5});
         }},
        {"SetParent keeping the world placement",
         [](Transform& x, Transform& other) { x.SetParent(&other); }},
        {"SetParent keeping the local values",
         [](Transform& x, Transform& other) { x.SetParent(&other, false); }},
    };
    // Each case starts from a fresh pair of transforms at their defaults, so the values set above
    // differ from what is there.
    for (const Case& c : cases) {
        Transform* moved = Make("Moved");
        Transform* other = Make("Other");
        // Moved off the origin so that either kind of reparenting alters something: keeping the
        // world placement makes the local position (0, -3, 0), keeping the local values lifts the
        // world position to (0, 3, 0).
        other->SetLocalPosition({0, 3, 0});
        std::uint32_t number = changes.Follow(*moved);
        c.change(*moved, *other);
        EXPECT_THAT(changes.Changed(), ElementsAre(number)) << c.name;
        // The case's transforms stay in the world, so both the list and the link are dropped
        // before the next case.
        changes.Clear();
        changes.Unfollow(*moved);
    }
}

TEST_F(TransformChangesTest, EachChangedTransformIsToldOnceInTheOrderOfFirstChangeUnlessQuiet) {
    Transform* a = Make("A");
    Transform* b = Make("B");
    Transform* unfollowed = Make("Unfollowed");
    std::uint32_t na = changes.Follow(*a);
    std::uint32_t nb = changes.Follow(*b);
    // Following a transform again returns the number it already has.
    EXPECT_EQ(changes.Follow(*a), na);
    b->SetLocalPosition({1, 0, 0});
    a->SetLocalPosition({1, 0, 0});
    // The second change to b adds no entry and does not move the first, so the list reads b, then
    // a.
    b->SetLocalPosition({2, 0, 0});
    unfollowed->SetLocalPosition({1, 0, 0});
    EXPECT_THAT(changes.Changed(), ElementsAre(nb, na));
    changes.Clear();
    EXPECT_THAT(changes.Changed(), IsEmpty());
    // A change made while quiet is dropped, not held back: it does not appear once quiet ends, but
    // the next one does.
    changes.SetQuiet(true);
    a->SetLocalPosition({5, 0, 0});
    changes.SetQuiet(false);
    EXPECT_THAT(changes.Changed(), IsEmpty());
    a->SetLocalPosition({6, 0, 0});
    EXPECT_THAT(changes.Changed(), ElementsAre(na));
}

// A number given out again stands for the new transform only, and a transform or follower that goes
// away first leaves nothing behind that the other would reach.
TEST_F(TransformChangesTest, NumbersAndFollowersOutliveNothingTheyStandFor) {
    Transform* gone = Make("Gone");
    std::uint32_t number = changes.Follow(*gone);
    // Leaves a change pending, so the destruction must also take the number out of the list.
    gone->SetLocalPosition({1, 0, 0});
    Destroy(gone->GetGameObject());
    t.Frames();
    EXPECT_THAT(changes.Changed(), IsEmpty());
    Transform* next = Make("Next");
    // The freed number is reused, and the old transform's change must not show up under it.
    EXPECT_EQ(changes.Follow(*next), number);
    EXPECT_THAT(changes.Changed(), IsEmpty());
    changes.Unfollow(*next);
    next->SetLocalPosition({1, 0, 0});
    EXPECT_THAT(changes.Changed(), IsEmpty());

    // Another follower takes the transform over; once that one is gone, changes reach nobody.
    auto other = std::make_unique<TransformChanges>();
    changes.Follow(*next);
    // A transform has one follower at a time: this call ends the link to the first, which then has
    // no number for it.
    std::uint32_t there = other->Follow(*next);
    EXPECT_FALSE(changes.NumberOf(*next).has_value());
    next->SetLocalPosition({2, 0, 0});
    EXPECT_THAT(changes.Changed(), IsEmpty());
    EXPECT_THAT(other->Changed(), ElementsAre(there));
    // The follower is destroyed while its transform lives on. The next move must not reach the
    // dead object, nor does the link return to the first follower.
    other.reset();
    next->SetLocalPosition({3, 0, 0});
    EXPECT_FALSE(changes.NumberOf(*next).has_value());
}

}  // namespace
}  // namespace isles
