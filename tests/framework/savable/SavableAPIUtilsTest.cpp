#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/savable/SavableAPIUtils.h"

namespace isles {
namespace {

// Ids 1000, 1001, ... so that positions and ids differ.
std::vector<std::uint16_t> Ids(std::size_t count) {
    std::vector<std::uint16_t> ids;
    for (std::size_t i = 0; i < count; ++i) {
        ids.push_back(static_cast<std::uint16_t>(1000 + i));
    }
    return ids;
}

TEST(SavableAPIUtils, FindIdFindsEveryPositionInWholeBlocksAndInTheRest) {
    for (std::size_t count : {0u, 1u, 31u, 32u, 33u, 100u}) {
        std::vector<std::uint16_t> ids = Ids(count);
        for (std::size_t k = 0; k < count; ++k) {
            EXPECT_EQ(SavableAPIUtils::FindId(ids, count, ids[k]), k) << count << " ids, position " << k;
        }
        EXPECT_EQ(SavableAPIUtils::FindId(ids, count, 7), count);
    }
}

TEST(SavableAPIUtils, FindIdReturnsTheFirstOccurrenceAndLooksOnlyAtTheCount) {
    std::vector<std::uint16_t> ids = Ids(70);
    ids[40] = 1050;  // 1050 also stands at 50
    EXPECT_EQ(SavableAPIUtils::FindId(ids, ids.size(), 1050), 40u);
    EXPECT_EQ(SavableAPIUtils::FindId(ids, 30, 1050), 30u);
    EXPECT_EQ(SavableAPIUtils::FindId(ids, 41, 1050), 40u);
}

TEST(SavableAPIUtils, UpdateAndDeleteKeepIdsAndValuesPaired) {
    std::uint16_t count = 0;
    std::vector<std::uint16_t> ids;
    std::vector<int> values;
    for (std::uint16_t id = 0; id < 40; ++id) {
        EXPECT_EQ(SavableAPIUtils::Update(count, ids, values, id, id * 10),
                  SavableAPIUtils::UpdateResult::Added);
    }
    EXPECT_EQ(SavableAPIUtils::Update(count, ids, values, std::uint16_t{35}, -1),
              SavableAPIUtils::UpdateResult::Replaced);
    EXPECT_TRUE(SavableAPIUtils::Delete(ids, values, count, std::uint16_t{3}));
    EXPECT_FALSE(SavableAPIUtils::Delete(ids, values, count, std::uint16_t{3}));
    EXPECT_EQ(count, 39);
    bool full = true;
    EXPECT_EQ(SavableAPIUtils::GetValue(count, ids, values, std::uint16_t{35}, 0, full), -1);
    EXPECT_FALSE(full);
    EXPECT_EQ(SavableAPIUtils::GetValue(count, ids, values, std::uint16_t{4}, 0, full), 40);
    EXPECT_EQ(ids[3], 4);
}

}  // namespace
}  // namespace isles
