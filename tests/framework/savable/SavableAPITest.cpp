#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "framework/savable/SavableAPI.h"
#include "framework/savable/SaveFileFormat.h"
#include "tests/framework/savable/MemoryFile.h"

namespace isles {
namespace {

using ::testing::ElementsAre;
using testing::Hex;
using testing::MemoryFile;

constexpr const char* kPath = "save.bin";

class SavableAPITest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsoleEnabled(false); }

    std::unique_ptr<SavableAPI> Open() { return std::make_unique<SavableAPI>(SavableContext{kPath}, file); }

    std::shared_ptr<MemoryFile> file = std::make_shared<MemoryFile>();
    LogCapture log;
};

TEST_F(SavableAPITest, AGetOfAMissingIdStoresTheDefaultWithoutCountingIt) {
    auto store = Open();
    EXPECT_EQ(store->GetInt(3, 42), 42);
    EXPECT_EQ(store->GetInt(3, 0), 42);
    EXPECT_EQ(store->SavedTimes(), 0u);
    EXPECT_EQ(store->GetString(1, "hi"), "hi");
    EXPECT_EQ(store->DataSource().CountString, 1);
}

TEST_F(SavableAPITest, SavesOverwriteInPlaceAndEveryCallCounts) {
    auto store = Open();
    store->SaveInt(3, 1);
    store->SaveInt(3, 2);
    DataSource data = store->DataSource();
    EXPECT_EQ(data.CountInts, 1);
    EXPECT_THAT(data.Ints, ElementsAre(2));
    EXPECT_EQ(store->SavedTimes(), 2u);
}

TEST_F(SavableAPITest, EachTypeHasItsOwnIds) {
    auto store = Open();
    store->SaveInt(1, 5);
    store->SaveString(1, "five");
    store->SaveDouble(1, 5.5);
    EXPECT_EQ(store->GetInt(1, 0), 5);
    EXPECT_EQ(store->GetString(1, ""), "five");
    EXPECT_EQ(store->GetDouble(1, 0), 5.5);
    EXPECT_EQ(store->GetLong(1, -1), -1);
}

TEST_F(SavableAPITest, DeletionKeepsTheOrderOfTheRest) {
    auto store = Open();
    store->SaveUInt(4, 40);
    store->SaveUInt(9, 90);
    store->SaveUInt(2, 20);
    store->DeleteUInt(9);
    DataSource data = store->DataSource();
    EXPECT_EQ(data.CountUInts, 2);
    EXPECT_THAT(data.UIntIds, ElementsAre(4, 2));
    EXPECT_THAT(data.UInts, ElementsAre(40, 20));
}

TEST_F(SavableAPITest, DeletingAMissingIdChangesNothingButCounts) {
    auto store = Open();
    store->SaveLong(1, 10);
    DataSource before = store->DataSource();
    store->DeleteLong(7);
    EXPECT_EQ(store->DataSource(), before);
    EXPECT_EQ(store->SavedTimes(), 2u);
}

TEST_F(SavableAPITest, GetFloatWidensTheStoredFloatExactly) {
    auto store = Open();
    store->SaveFloat(1, 0.1f);
    EXPECT_EQ(store->GetFloat(1, 0.0f), 0.100000001490116119384765625);
    EXPECT_NE(store->GetFloat(1, 0.0f), 0.1);
    EXPECT_EQ(store->GetFloat(2, 0.25f), 0.25);
}

TEST_F(SavableAPITest, TheFileIsReadAtCreationAndTheStringIdsListed) {
    file->Put(kPath,
              Hex("01 00 07 00 00 00 05 00 00 00 00 00 00 00 00 00 00 00 02 00 03 61 62 63 00 02 00 09 00"));
    auto store = Open();
    EXPECT_EQ(store->GetInt(5, 0), 7);
    EXPECT_EQ(store->GetString(2, ""), "abc");
    EXPECT_EQ(store->GetString(9, "x"), "");
    EXPECT_THAT(store->GetAllIdsOfString(), ElementsAre(2, 9));
    EXPECT_EQ(store->SavedTimes(), 0u);
}

// A store whose int32 table holds ids 0 to 65534.
void PutFullIntTable(MemoryFile& file) {
    DataSource full;
    full.CountInts = 65535;
    for (std::uint32_t id = 0; id < 65535; ++id) {
        full.IntIds.push_back(static_cast<std::uint16_t>(id));
        full.Ints.push_back(static_cast<std::int32_t>(id));
    }
    file.Put(kPath, SaveFileFormat::Write(full));
}

TEST_F(SavableAPITest, ANewIdIntoAFullTableIsRefusedAndTheTableStaysIntact) {
    PutFullIntTable(*file);
    auto store = Open();
    DataSource before = store->DataSource();
    store->SaveInt(65535, 1);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "the int32 table is full (65535 entries); id 65535 was not added"));
    EXPECT_EQ(store->GetInt(65535, 9), 9);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(store->DataSource(), before);
    EXPECT_EQ(store->SavedTimes(), 0u);
    // Ids already there still change, and other tables are not affected.
    store->SaveInt(65534, -1);
    EXPECT_EQ(store->GetInt(65534, 0), -1);
    store->SaveString(65535, "ok");
    EXPECT_EQ(store->SavedTimes(), 2u);
    // A deletion makes room again.
    store->DeleteInt(0);
    store->SaveInt(65535, 1);
    EXPECT_EQ(store->GetInt(65535, 0), 1);
}

TEST_F(SavableAPITest, ADamagedFileGivesTheTablesTheReaderMakesOfIt) {
    file->Put(kPath, Hex("02 00 07 00 00 00"));
    auto store = Open();
    EXPECT_EQ(store->GetInt(0, -5), 7);
    EXPECT_EQ(store->DataSource().CountInts, 2);
}

}  // namespace
}  // namespace isles
