#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsFile.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/support/TempFolder.h"

namespace isles {
namespace {

using testing::ReadFile;
using testing::TempFolder;

class SqlitePrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsoleEnabled(false); }

    std::unique_ptr<SqlitePrefsStore> Open() {
        auto store = SqlitePrefsStore::Open(path);
        EXPECT_TRUE(store) << store.Message();
        return store ? std::move(store).Value() : nullptr;
    }

    // Files in the folder whose names start with prefix.
    std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
            if (entry.path().filename().string().starts_with(prefix)) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    TempFolder folder;
    std::filesystem::path path = folder / "nested" / "prefs.sqlite";
    LogCapture log;
};

TEST_F(SqlitePrefsTest, ValuesSurviveClosingAndReopening) {
    {
        auto store = Open();
        store->SetInt("CurrentScene", 4);
        store->SetFloat("Volume", 0.75f);
        store->SetString("A/B/Wood", "x");
        store->SetInt("Gone", 1);
        store->DeleteKey("Gone");
    }
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("CurrentScene"), 4);
    EXPECT_EQ(reopened->GetFloat("Volume"), 0.75f);
    EXPECT_EQ(reopened->GetString("A/B/Wood"), "x");
    EXPECT_FALSE(reopened->HasKey("Gone"));
}

TEST_F(SqlitePrefsTest, EachWriteIsCommittedWhenTheSetterReturns) {
    auto store = Open();
    // A second connection only sees committed transactions: nothing is held back in the first.
    auto reader = Open();
    store->SetInt("PlayerMoney", 1000);
    EXPECT_EQ(reader->GetInt("PlayerMoney"), 1000);
    store->DeleteAll();
    EXPECT_FALSE(reader->HasKey("PlayerMoney"));
}

TEST_F(SqlitePrefsTest, OpenPrefsFileUsesAHealthyFileAsItIs) {
    Open()->SetInt("Attempt", 3);
    auto store = OpenPrefsFile(path);
    EXPECT_EQ(store->GetInt("Attempt"), 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Ways a preference file can be damaged, each written over a file that held values.
struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path&)> apply;
};

void WriteRaw(const std::filesystem::path& path, std::size_t offset, const std::string& bytes) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(offset));
    file << bytes;
}

const Damage kDamages[] = {
    {"Garbage", [](const auto& path) { std::ofstream(path, std::ios::binary) << std::string(5000, 'x'); }},
    {"OverwrittenPage", [](const auto& path) { WriteRaw(path, 4096, std::string(4096, '\x5a')); }},
    {"ForeignTable",
     [](const auto& path) {
         std::filesystem::remove(path);
         sqlite3* db = nullptr;
         sqlite3_open(path.string().c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, data BLOB)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedPrefsTest : public SqlitePrefsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPrefsTest, IsMovedAsideAndPlayGoesOnWithAnEmptyStore) {
    {
        auto store = Open();
        for (int i = 0; i < 60; ++i) {
            store->SetString("Key" + std::to_string(i), std::string(200, 'v'));
        }
    }
    GetParam().apply(path);
    std::string damagedBytes = ReadFile(path);

    auto store = OpenPrefsFile(path);

    std::vector<std::filesystem::path> aside = FilesStartingWith("prefs.sqlite.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadFile(aside[0]) == damagedBytes);
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    std::string message = log.Texts(LogLevel::Error)[0];
    EXPECT_NE(message.find("is damaged"), std::string::npos) << message;
    EXPECT_NE(message.find(aside[0].string()), std::string::npos) << message;

    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("CurrentScene", 2);
    EXPECT_EQ(OpenPrefsFile(path)->GetInt("CurrentScene"), 2);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedPrefsTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefsTest, ASecondDamagedFileGetsItsOwnAsideName) {
    folder.Write("nested/prefs.sqlite", "not a database");
    OpenPrefsFile(path).reset();
    std::filesystem::remove(path);
    folder.Write("nested/prefs.sqlite", "still not a database");
    OpenPrefsFile(path);
    EXPECT_EQ(FilesStartingWith("prefs.sqlite.damaged-").size(), 2u);
}

TEST_F(SqlitePrefsTest, AFileThatCannotBeOpenedIsLeftAloneAndPlayGoesOnInMemory) {
    // A plain file where the folder should be: the database cannot be created, nothing is damaged.
    folder.Write("blocker", "keep me");
    path = folder / "blocker" / "prefs.sqlite";

    auto store = OpenPrefsFile(path);

    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept in memory for this run only"));
    EXPECT_EQ(ReadFile(folder / "blocker"), "keep me");
    std::filesystem::path blocker = folder / "blocker";
    EXPECT_TRUE(std::filesystem::is_regular_file(blocker));
    store->SetInt("Haptic", 1);
    EXPECT_EQ(store->GetInt("Haptic"), 1);
}

TEST(DefaultPrefsPathTest, IsInThePerUserDataFolderOfTheGame) {
    TempFolder folder;
    const char* previous = std::getenv("XDG_DATA_HOME");
    std::string saved = previous ? previous : "";
    setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    std::filesystem::path path = DefaultPrefsPath();
    previous ? setenv("XDG_DATA_HOME", saved.c_str(), 1) : unsetenv("XDG_DATA_HOME");

    EXPECT_EQ(path, folder / "isles" / "prefs.sqlite");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "isles"));
}

}  // namespace
}  // namespace isles
