#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/ValidateContent.h"
#include "engine/core/Log.h"
#include "game/GameClasses.h"

namespace isles {
namespace {

// The game's own content folder loads without a single problem.
TEST(ContentValidationTest, TheShippedContentIsValid) {
    Log::SetConsoleEnabled(false);
    RegisterGameClasses();
    EXPECT_THAT(ValidateContent(ISLES_CONTENT_DIR), ::testing::IsEmpty());
}

}  // namespace
}  // namespace isles
