#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "engine/core/Log.h"
#include "framework/savable/SavableAPI.h"
#include "framework/savable/SavableThread.h"
#include "framework/savable/SaveFileFormat.h"
#include "tests/framework/savable/MemoryFile.h"

namespace isles {
namespace {

using namespace std::chrono_literals;
using testing::MemoryFile;

constexpr const char* kPath = "save.bin";
// int32 7 under id 5 and "abc" under id 2.
constexpr const char* kExampleFile =
    "01 00 07 00 00 00 05 00 00 00 00 00 00 00 00 00 00 00 01 00 03 61 62 63 02 00";

// A container with fixed tables whose counter the test moves by hand.
class FixedContainer : public ISavableContainer {
public:
    std::uint64_t SavedTimes() const override { return times.load(); }
    isles::DataSource DataSource() const override { return data; }
    void ReadTables(const std::function<void(const isles::DataSource&)>& read) const override { read(data); }

    std::atomic<std::uint64_t> times{0};
    isles::DataSource data;
};

class SaverTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsoleEnabled(false); }

    // Whether the file holds exactly the tables of data.
    static auto Holds(const DataSource& data) {
        return [data](const std::vector<std::uint8_t>& bytes) { return SaveFileFormat::Read(bytes) == data; };
    }

    std::shared_ptr<MemoryFile> file = std::make_shared<MemoryFile>();
    LogCapture log;
};

TEST_F(SaverTest, NothingIsWrittenBeforeTheFirstCountedChange) {
    SavableAPI store({kPath}, file);
    store.GetInt(1, 5);
    std::this_thread::sleep_for(350ms);
    EXPECT_EQ(file->Writes(), 0);
    EXPECT_FALSE(file->Has(kPath));
}

TEST_F(SaverTest, ChangesReachTheFileAfterTheyAreMade) {
    SavableAPI store({kPath}, file);
    store.SaveInt(1, 10);
    std::this_thread::sleep_for(50ms);
    store.SaveString(2, "later");
    EXPECT_TRUE(file->WaitFor(kPath, Holds(store.DataSource())));
    // A new store over the same file sees both.
    store.Dispose();
    SavableAPI reopened({kPath}, file);
    EXPECT_EQ(reopened.GetInt(1, 0), 10);
    EXPECT_EQ(reopened.GetString(2, ""), "later");
}

TEST_F(SaverTest, AFailedWriteIsTriedAgainAndReportedOnce) {
    file->FailNext(3);
    SavableAPI store({kPath}, file);
    store.SaveLong(7, 77);
    EXPECT_TRUE(file->WaitFor(kPath, Holds(store.DataSource())));
    EXPECT_EQ(file->FailedWrites(), 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Save file 'save.bin' could not be written (disk full)"));
}

TEST_F(SaverTest, ADisposedStoreWritesNoMore) {
    SavableAPI store({kPath}, file);
    store.SaveInt(1, 1);
    EXPECT_TRUE(file->WaitFor(kPath, Holds(store.DataSource())));
    store.Dispose();
    int writes = file->Writes();
    store.SaveInt(1, 2);
    std::this_thread::sleep_for(350ms);
    EXPECT_EQ(file->Writes(), writes);
    EXPECT_EQ(SaveFileFormat::Read(file->ReadBytes(kPath)).Ints[0], 1);
}

TEST_F(SaverTest, ChangesMadeJustBeforeTheEndAreWritten) {
    // The saver is between passes when the last change comes: stopping must not lose it.
    {
        SavableAPI store({kPath}, file);
        std::this_thread::sleep_for(20ms);
        store.SaveInt(1, 42);
        store.Dispose();
    }
    {
        SavableAPI store({kPath}, file);
        EXPECT_EQ(store.GetInt(1, -1), 42);
        std::this_thread::sleep_for(20ms);
        store.SaveString(3, "progress");
    }
    SavableAPI reopened({kPath}, file);
    EXPECT_EQ(reopened.GetInt(1, -1), 42);
    EXPECT_EQ(reopened.GetString(3, ""), "progress");
}

TEST_F(SaverTest, StoppingWithNothingPendingWritesNothing) {
    {
        SavableAPI store({kPath}, file);
        store.SaveInt(1, 1);
        EXPECT_TRUE(file->WaitFor(kPath, Holds(store.DataSource())));
        store.Dispose();
    }
    EXPECT_EQ(file->Writes(), 1);
}

TEST_F(SaverTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    file->Put(kPath, testing::Hex(kExampleFile));
    file->MakeUnreadable(kPath);
    {
        SavableAPI store({kPath}, file);
        EXPECT_EQ(store.GetInt(5, -1), -1);
        store.SaveInt(9, 1);
        std::this_thread::sleep_for(250ms);
    }
    EXPECT_EQ(file->Writes(), 0);
    EXPECT_EQ(file->Bytes(kPath), testing::Hex(kExampleFile));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Save file 'save.bin' cannot be read (permission denied)"));
}

TEST_F(SaverTest, ADamagedFileIsKeptBesideItBeforeTheFirstWriteOverIt) {
    // Two bytes that read as 65535 int32 entries, all zero.
    file->Put(kPath, testing::Hex("ff ff"));
    {
        SavableAPI store({kPath}, file);
        EXPECT_EQ(store.DataSource().CountInts, 65535);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Save file 'save.bin' is damaged"));
        store.DeleteInt(0);
        store.SaveInt(9, 1);
    }
    std::vector<std::string> names = file->Names();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], kPath);
    EXPECT_TRUE(names[1].starts_with("save.bin.damaged-")) << names[1];
    EXPECT_EQ(file->Bytes(names[1]), testing::Hex("ff ff"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "as '" + names[1] + "'"));
    // The store's own file is whole again, and the next write keeps no second copy.
    EXPECT_EQ(SaveFileFormat::Damage(file->Bytes(kPath)), "");
    {
        SavableAPI store({kPath}, file);
        EXPECT_EQ(store.GetInt(9, -1), 1);
        store.SaveInt(9, 2);
    }
    EXPECT_EQ(file->Names().size(), 2u);
}

TEST_F(SaverTest, StartingTwiceWarnsOnceAndRunsOneLoop) {
    FixedContainer container;
    SavableThread saver({kPath}, file, container);
    saver.StartAutoSave();
    saver.StartAutoSave();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Thread is already started"));
    container.data.CountInts = 1;
    container.data.IntIds = {1};
    container.data.Ints = {1};
    // The counter moves after the tables are set, so the saver sees them whole.
    container.times = 1;
    EXPECT_TRUE(file->WaitFor(kPath, Holds(container.data)));
    std::this_thread::sleep_for(350ms);
    EXPECT_EQ(file->Writes(), 1);
}

TEST_F(SaverTest, DisposeEndsTheLoopWithoutWaitingForItsPause) {
    // Dispose runs on its own thread, which keeps the saver alive: a Dispose that waited for the
    // hour-long pause shows as a failure instead of a stuck suite.
    auto container = std::make_shared<FixedContainer>();
    auto saver =
        std::make_shared<SavableThread>(SavableContext{kPath}, file, *container, std::chrono::hours(1));
    saver->StartAutoSave();
    // The loop has made its first pass and sleeps.
    std::this_thread::sleep_for(20ms);
    std::promise<void> disposed;
    std::future<void> done = disposed.get_future();
    std::thread([saver, container, disposed = std::move(disposed)]() mutable {
        saver->Dispose();
        disposed.set_value();
        // The saver may be the last to go, and it must go before its container.
        saver.reset();
        container.reset();
    }).detach();
    EXPECT_EQ(done.wait_for(5s), std::future_status::ready);
}

TEST_F(SaverTest, ADisposedSaverCanBeStartedAgain) {
    FixedContainer container;
    SavableThread saver({kPath}, file, container, 10ms);
    saver.StartAutoSave();
    saver.Dispose();
    saver.StartAutoSave();
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    container.times = 1;
    EXPECT_TRUE(file->WaitFor(kPath, Holds(container.data)));
}

TEST_F(SaverTest, WriteFileWritesTheWholeStoreOnce) {
    FixedContainer container;
    container.data.CountString = 1;
    container.data.StringIds = {2};
    container.data.Strings = {"abc"};
    SavableThread saver({kPath}, file, container);
    saver.WriteFile();
    EXPECT_EQ(file->Writes(), 1);
    EXPECT_EQ(saver.ReadFile(), container.data);
}

}  // namespace
}  // namespace isles
