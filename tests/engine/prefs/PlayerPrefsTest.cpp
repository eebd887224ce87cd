#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefs.h"

namespace isles {
namespace {

TEST(PlayerPrefsTest, GameCodeReadsAndWritesTheStoreTheHostInstalled) {
    auto installed = std::make_unique<MemoryPrefsStore>();
    installed->SetInt("CurrentScene", 3);
    PrefsStore* raw = installed.get();
    std::unique_ptr<PrefsStore> previous = PlayerPrefs::Use(std::move(installed));

    EXPECT_EQ(&PlayerPrefs::Store(), raw);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentScene", 1), 3);
    PlayerPrefs::SetString("Name", "isles");
    EXPECT_EQ(raw->GetString("Name"), "isles");

    std::unique_ptr<PrefsStore> taken = PlayerPrefs::Use(std::move(previous));
    EXPECT_EQ(taken.get(), raw);
    EXPECT_FALSE(PlayerPrefs::HasKey("Name"));
}

TEST(PlayerPrefsTest, AScopedStoreStartsEmptyAndPutsThePreviousStoreBack) {
    PlayerPrefs::SetInt("Outer", 1);
    {
        ScopedPrefs scoped;
        EXPECT_FALSE(PlayerPrefs::HasKey("Outer"));
        PlayerPrefs::SetInt("Inner", 2);
        EXPECT_EQ(scoped.Store().GetInt("Inner"), 2);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("Outer"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("Inner"));
    PlayerPrefs::DeleteKey("Outer");
}

}  // namespace
}  // namespace isles
