#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/support/TempFolder.h"

namespace isles {
namespace {

// Both kinds of store must behave alike: the file store in play, the memory store in tests.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<PrefsStore>(const testing::TempFolder&)> open;
};

const StoreKind kKinds[] = {
    {"Memory", [](const testing::TempFolder&) { return std::make_unique<MemoryPrefsStore>(); }},
    {"Sqlite",
     [](const testing::TempFolder& folder) -> std::unique_ptr<PrefsStore> {
         auto store = SqlitePrefsStore::Open(folder / "prefs.sqlite");
         EXPECT_TRUE(store) << store.Message();
         return store ? std::move(store).Value() : nullptr;
     }},
};

void PrintTo(const StoreKind& kind, std::ostream* out) {
    *out << kind.name;
}

class PrefsStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        store = GetParam().open(folder);
        ASSERT_TRUE(store);
    }

    testing::TempFolder folder;
    LogCapture log;
    std::unique_ptr<PrefsStore> store;
};

TEST_P(PrefsStoreTest, AbsentKeysReadTheirDefaults) {
    EXPECT_EQ(store->GetInt("CurrentScene", 1), 1);
    EXPECT_EQ(store->GetInt("PlayerMoney"), 0);
    EXPECT_EQ(store->GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(store->GetString("Name", "none"), "none");
    EXPECT_FALSE(store->HasKey("CurrentScene"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_P(PrefsStoreTest, ValuesOfEachTypeComeBackExactly) {
    store->SetInt("Zero", 0);
    store->SetInt("Min", INT_MIN);
    store->SetInt("Max", INT_MAX);
    store->SetFloat("Third", 1.0f / 3.0f);
    store->SetFloat("Negative", -1e-30f);
    store->SetString("Text", "héllo\nworld");
    store->SetString("Empty", "");

    EXPECT_EQ(store->GetInt("Zero", 7), 0);
    EXPECT_EQ(store->GetInt("Min"), INT_MIN);
    EXPECT_EQ(store->GetInt("Max"), INT_MAX);
    EXPECT_EQ(store->GetFloat("Third"), 1.0f / 3.0f);
    EXPECT_EQ(store->GetFloat("Negative"), -1e-30f);
    EXPECT_EQ(store->GetString("Text"), "héllo\nworld");
    EXPECT_EQ(store->GetString("Empty", "default"), "");
    EXPECT_TRUE(store->HasKey("Empty"));
}

TEST_P(PrefsStoreTest, SettingAgainReplacesTheValueAndItsType) {
    store->SetInt("Haptic", 1);
    store->SetInt("Haptic", 0);
    EXPECT_EQ(store->GetInt("Haptic", 5), 0);
    store->SetString("Haptic", "on");
    EXPECT_EQ(store->GetString("Haptic"), "on");
    EXPECT_EQ(store->Entries().size(), 1u);
}

TEST_P(PrefsStoreTest, ReadingAnotherTypeGivesTheDefaultAndSaysWhy) {
    store->SetFloat("Speed", 2.5f);
    EXPECT_EQ(store->GetInt("Speed", 3), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Speed\" holds a float, not an integer"));
    EXPECT_EQ(store->GetString("Speed", "x"), "x");
    EXPECT_EQ(store->GetFloat("Speed"), 2.5f);
}

TEST_P(PrefsStoreTest, KeysAreTakenLiterallyWhateverCharactersTheyHold) {
    const std::string keys[] = {
        "House'; DROP TABLE prefs; --", "\"quoted\"", "A/B/Wood", "100%_like", "?1", "", "Ключ", "tab\tkey",
    };
    int value = 0;
    for (const std::string& key : keys) {
        store->SetInt(key, ++value);
    }
    value = 0;
    for (const std::string& key : keys) {
        EXPECT_EQ(store->GetInt(key, -1), ++value) << key;
    }
    EXPECT_EQ(store->Entries().size(), std::size(keys));
    store->DeleteKey("100%_like");
    EXPECT_TRUE(store->HasKey("A/B/Wood"));
    EXPECT_FALSE(store->HasKey("100%_like"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_P(PrefsStoreTest, DeleteRemovesOneKeyAndDeleteAllEveryKey) {
    store->SetInt("A", 1);
    store->SetInt("B", 2);
    store->SetString("C", "3");
    store->DeleteKey("B");
    store->DeleteKey("Missing");
    EXPECT_TRUE(store->HasKey("A"));
    EXPECT_FALSE(store->HasKey("B"));
    EXPECT_EQ(store->GetInt("B", -1), -1);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("A"));
    EXPECT_FALSE(store->HasKey("C"));
    EXPECT_TRUE(store->Entries().empty());
}

TEST_P(PrefsStoreTest, EntriesListEveryKeyInKeyOrder) {
    store->SetInt("TotalFinishedScenes", 3);
    store->SetFloat("Blend", 0.25f);
    store->SetString("Name", "isles");
    store->SetInt("CurrentScene", 2);
    std::vector<PrefEntry> expected = {
        {"Blend", 0.25f}, {"CurrentScene", 2}, {"Name", std::string("isles")}, {"TotalFinishedScenes", 3}};
    EXPECT_EQ(store->Entries(), expected);
    EXPECT_EQ(store->ToJson(),
              nlohmann::json(
                  {{"Blend", 0.25f}, {"CurrentScene", 2}, {"Name", "isles"}, {"TotalFinishedScenes", 3}}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrefsStoreTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace isles
