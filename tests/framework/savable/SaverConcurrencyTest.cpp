#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "framework/savable/SavableAPI.h"
#include "framework/savable/SaveFileFormat.h"
#include "tests/framework/savable/MemoryFile.h"

namespace isles {
namespace {

using testing::MemoryFile;

// The saver serialises the tables on its thread while this thread keeps adding, replacing,
// deleting and reading entries of every type; run under ThreadSanitizer it shows that the two
// never touch the tables at the same time. Afterwards the file holds the final tables.
TEST(SaverConcurrency, ChangesWhileTheSaverWritesNeverOverlapItsSnapshot) {
    Log::SetConsoleEnabled(false);
    LogCapture log;
    auto file = std::make_shared<MemoryFile>();
    SavableAPI store({"save.bin"}, file);
    std::mt19937 random(99);
    auto id = [&] { return static_cast<std::uint16_t>(random() % 300); };
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    int round = 0;
    while (std::chrono::steady_clock::now() < end) {
        for (int i = 0; i < 200; ++i, ++round) {
            switch (round % 9) {
                case 0:
                    store.SaveInt(id(), round);
                    break;
                case 1:
                    store.SaveUInt(id(), static_cast<std::uint32_t>(round));
                    break;
                case 2:
                    store.SaveLong(id(), -round);
                    break;
                case 3:
                    store.SaveULong(id(), static_cast<std::uint64_t>(round) << 32);
                    break;
                case 4:
                    store.SaveFloat(id(), static_cast<float>(round) * 0.5f);
                    break;
                case 5:
                    store.SaveDouble(id(), round * 0.25);
                    break;
                case 6:
                    store.SaveString(id(), "text " + std::to_string(round) + std::string(round % 40, 'x'));
                    break;
                case 7:
                    store.DeleteString(id());
                    store.DeleteInt(id());
                    break;
                default:
                    store.GetDouble(id(), 1.5);
                    (void)store.DataSource();
                    break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    DataSource final = store.DataSource();
    EXPECT_TRUE(file->WaitFor("save.bin", [&](const std::vector<std::uint8_t>& bytes) {
        return SaveFileFormat::Write(SaveFileFormat::Read(bytes)) == SaveFileFormat::Write(final);
    }));
    EXPECT_GT(file->Writes(), 3);
    store.Dispose();
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace isles
