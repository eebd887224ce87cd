#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace isles {
namespace {

TEST(ObjectLivesEndedTest, CountsEachObjectWhoseLifeEndsOnce) {
    std::uint64_t before = Object::LivesEnded();
    { Object plain; }
    EXPECT_EQ(Object::LivesEnded(), before + 1);

    testing::TestWorld test;
    GameObject* object = test.Create("Doomed");
    before = Object::LivesEnded();
    Destroy(object);
    EXPECT_EQ(Object::LivesEnded(), before);
    test.Frames(1);
    // The object and its transform; their lives end at destruction and are not counted again
    // when their memory goes.
    EXPECT_EQ(Object::LivesEnded(), before + 2);
}

}  // namespace
}  // namespace isles
