#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>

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

TEST_F(SqlitePrefsTest, WritesToAFileAnotherProcessHoldsWaitInMemoryAndFollowLater) {
    using namespace std::chrono_literals;
    auto store = Open();
    store->SetInt("PlayerMoney", 10);
    // Another process in the middle of a write: it holds the file's write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    auto started = std::chrono::steady_clock::now();
    store->SetInt("Attempt", 3);
    store->SetInt("PlayerMoney", 20);
    store->DeleteKey("Gone");
    // A frame is not held up waiting for the other process.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s);
    EXPECT_EQ(store->GetInt("Attempt"), 3);
    EXPECT_EQ(store->GetInt("PlayerMoney"), 20);
    EXPECT_EQ(store->Entries(), (std::vector<PrefEntry>{{"Attempt", 3}, {"PlayerMoney", 20}}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "changes are kept in memory"));
    EXPECT_EQ(Open()->GetInt("PlayerMoney"), 10);

    // Once the file is free, the next write takes the held ones along.
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("CurrentScene", 2);
    EXPECT_FALSE(store->HasUnsaved());
    {
        auto reopened = Open();
        EXPECT_EQ(reopened->GetInt("Attempt"), 3);
        EXPECT_EQ(reopened->GetInt("PlayerMoney"), 20);
        EXPECT_EQ(reopened->GetInt("CurrentScene"), 2);
    }

    // A change held when the store closes is written as it closes.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("Attempt", 4);
    EXPECT_TRUE(store->HasUnsaved());
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    store.reset();
    EXPECT_EQ(Open()->GetInt("Attempt"), 4);
    sqlite3_close(other);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// What a run that is killed may take as finished: a change is told stored only once the file
// holds it, so a change held in memory is told when it follows later, not when it was set.
TEST_F(SqlitePrefsTest, AChangeIsToldStoredOnlyOnceTheFileHoldsIt) {
    auto store = Open();
    std::vector<std::string> told;
    store->OnStored([&](const std::string& key, const std::optional<PrefValue>& value) {
        told.push_back(key + "=" + (value ? std::to_string(std::get<int>(*value)) : "gone"));
    });
    store->SetInt("PlayerMoney", 10);
    EXPECT_EQ(told, (std::vector<std::string>{"PlayerMoney=10"}));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("PlayerMoney", 20);
    store->DeleteKey("Attempt");
    EXPECT_EQ(told.size(), 1u) << "nothing held is told";
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    store->SetInt("CurrentScene", 2);
    EXPECT_EQ(told, (std::vector<std::string>{"PlayerMoney=10", "Attempt=gone", "CurrentScene=2",
                                              "PlayerMoney=20"}));
    store->DeleteAll();
    EXPECT_EQ(told.back(), "=gone");
}

// Runs check in a child process that may not write files it does not own (the tests may run as
// root, who may write any file), and gives back the child's exit status.
int InAnotherUsersProcess(const std::function<int()>& check) {
    pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            std::_Exit(100);
        }
        std::_Exit(check());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SqlitePrefsTest, AFileThatCanOnlyBeReadIsReadAndPlayKeepsChangesInMemory) {
    {
        auto store = Open();
        store->SetInt("PlayerMoney", 42);
        store->SetInt("Attempt", 5);
    }
    // The file may be read by anyone and written by nobody; its folder takes new files.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    for (const auto& folderOnTheWay : {folder.Path(), path.parent_path()}) {
        std::filesystem::permissions(folderOnTheWay, std::filesystem::perms::all);
    }
    std::string before = ReadFile(path);
    int status = InAnotherUsersProcess([this] {
        std::unique_ptr<PrefsStore> store = OpenPrefsFile(path);
        if (store->GetInt("PlayerMoney") != 42 || store->GetInt("Attempt") != 5) {
            return 1;
        }
        store->SetInt("PlayerMoney", 7);
        store->DeleteKey("Attempt");
        if (store->GetInt("PlayerMoney") != 7 || store->HasKey("Attempt")) {
            return 2;
        }
        if (log.Count(LogLevel::Warning) != 1 || !log.Contains(LogLevel::Warning, "can only be read") ||
            log.Count(LogLevel::Error) != 0) {
            return 3;
        }
        return 0;
    });
    EXPECT_EQ(status, 0) << "1: values not read, 2: changes not kept, 3: not logged once as read-only";
    EXPECT_TRUE(ReadFile(path) == before);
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
