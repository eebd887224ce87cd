#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Result.h"
#include "engine/prefs/PrefsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace isles {

// A preference store in one SQLite database file. Every write is its own committed transaction
// in write-ahead-log mode with full sync, so a value is on disk when the setter returns: a
// commit appends to the log and syncs it once, which keeps frequent small writes cheap, and
// readers in other processes (tools) never block the game. Keys and values are always bound
// as statement parameters.
//
// A write never waits more than a few milliseconds for another process that holds the file:
// when it cannot be written, the change is kept in memory (logged once), reads see it, and it is
// written with the next write that gets through, or when the store closes. A file that can only
// be read is read as it is; changes then stay in memory for the run (logged when it opens).
class SqlitePrefsStore final : public PrefsStore {
public:
    // Opens the database at path, creating it (and its folder) when missing. When it cannot be
    // opened the problem says why: Invalid when the file is there but is not a usable preference
    // database (garbage, corruption, a foreign schema), Unreachable for problems of access
    // (permissions, a locked or missing folder). A damaged file is left where it is.
    static Result<std::unique_ptr<SqlitePrefsStore>> Open(const std::filesystem::path& path);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    // Whether changes wait in memory for the file.
    bool HasUnsaved() const { return _unsavedEraseAll || !_unsaved.empty(); }
    std::vector<PrefEntry> Entries() const override;

protected:
    std::optional<PrefValue> Read(const std::string& key) const override;
    void Write(const std::string& key, const PrefValue& value) override;
    void Erase(const std::string& key) override;
    void EraseAll() override;

private:
    SqlitePrefsStore(std::filesystem::path path, sqlite3* db) : _path(std::move(path)), _db(db) {}
    // Sets up the connection and the statements; empty on success, else what is wrong.
    std::string Prepare(bool& damaged);
    // Runs a statement that returns no rows and resets it; SQLITE_OK or the failure's code.
    int RunUpdate(sqlite3_stmt* statement);
    // Writes the unsaved changes in one transaction; on failure keeps them for the next try.
    void Flush();

    std::filesystem::path _path;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _selectAll = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    // Changes the file does not hold yet, over what it holds (or over nothing, after a DeleteAll
    // not yet written): a value, or nullopt for a deleted key.
    std::map<std::string, std::optional<PrefValue>> _unsaved;
    bool _unsavedEraseAll = false;
    // The file could be opened for reading only.
    bool _readOnly = false;
    // Writes have failed since the last one that went through (reported once).
    bool _holding = false;
};

}  // namespace isles
