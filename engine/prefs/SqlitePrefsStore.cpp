#include "engine/prefs/SqlitePrefsStore.h"

#include <sqlite3.h>

#include <limits>
#include <map>
#include <utility>

#include "engine/core/Log.h"

namespace isles {

namespace {

// Result codes that mean the file's content is unusable, as opposed to it being inaccessible.
bool IsDamageCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The value column of the current row; nullopt (logged) for values no setter writes.
std::optional<PrefValue> ColumnValue(sqlite3_stmt* statement, int column, const std::string& key) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 value = sqlite3_column_int64(statement, column);
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
                Log::Error("Preference \"{}\" holds {}, which is out of the integer range; ignoring it", key,
                           value);
                return std::nullopt;
            }
            return static_cast<int>(value);
        }
        case SQLITE_FLOAT:
            return static_cast<float>(sqlite3_column_double(statement, column));
        case SQLITE_TEXT:
            return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                               static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
        default:
            Log::Error("Preference \"{}\" holds neither an integer, a float nor a string; ignoring it", key);
            return std::nullopt;
    }
}

std::string ColumnKey(sqlite3_stmt* statement, int column) {
    return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// How long a write waits for another process that holds the file: short, since it happens
// during a frame; a change that cannot wait is kept in memory instead.
constexpr int kWriteWaitMs = 10;
// Opening, and the last write as the store closes, may wait longer.
constexpr int kOpenWaitMs = 2000;

}  // namespace

Result<std::unique_ptr<SqlitePrefsStore>> SqlitePrefsStore::Open(const std::filesystem::path& path) {
    auto problem = [&](std::string message, bool damaged) {
        return Problem{path.string(), "", std::move(message),
                       damaged ? Problem::Kind::Invalid : Problem::Kind::Unreachable};
    };
    if (path.has_parent_path()) {
        std::error_code failure;
        std::filesystem::create_directories(path.parent_path(), failure);
        if (failure) {
            return problem(fmt::format("cannot create the folder {}: {}", path.parent_path().string(),
                                       failure.message()),
                           false);
        }
    }
    sqlite3* db = nullptr;
    int code =
        sqlite3_open_v2(path.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        sqlite3_close(db);
        return problem(std::move(message), IsDamageCode(code));
    }
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(path, db));
    bool damaged = false;
    if (std::string message = store->Prepare(damaged); !message.empty()) {
        return problem(std::move(message), damaged);
    }
    return store;
}

std::string SqlitePrefsStore::Prepare(bool& damaged) {
    // Another process (a tool) may hold the file briefly; wait for it rather than fail.
    sqlite3_busy_timeout(_db, kOpenWaitMs);
    _readOnly = sqlite3_db_readonly(_db, "main") == 1;
    auto failed = [&](int code, const std::string& what) {
        damaged = IsDamageCode(code);
        return fmt::format("{}: {}", what, sqlite3_errmsg(_db));
    };
    // Look before changing anything: a damaged file is moved aside exactly as it was found.
    std::string check;
    auto firstRow = [](void* out, int, char** values, char**) {
        if (values[0]) {
            *static_cast<std::string*>(out) = values[0];
        }
        return 1;
    };
    int code = sqlite3_exec(_db, "PRAGMA quick_check", firstRow, &check, nullptr);
    if (code != SQLITE_OK && code != SQLITE_ABORT) {
        return failed(code, "cannot read the database");
    }
    if (check != "ok") {
        damaged = true;
        return fmt::format("the integrity check failed: {}", check);
    }
    bool hasTable = false;
    auto found = [](void* out, int, char**, char**) {
        *static_cast<bool*>(out) = true;
        return 0;
    };
    code = sqlite3_exec(_db, "SELECT 1 FROM sqlite_schema WHERE name = 'prefs'", found, &hasTable, nullptr);
    if (code != SQLITE_OK) {
        return failed(code, "cannot read the database");
    }
    if (hasTable) {
        // A table of that name with other columns belongs to something else: not ours to use.
        code = sqlite3_exec(_db, "SELECT key, value FROM prefs LIMIT 0", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            std::string message = failed(code, "the preference table has an unexpected layout");
            damaged = damaged || (code & 0xff) == SQLITE_ERROR;
            return message;
        }
    }
    if (_readOnly) {
        // Read as it is; nothing is set up, since nothing may be written.
        if (hasTable) {
            for (auto [slot, sql] : {std::pair{&_select, "SELECT value FROM prefs WHERE key = ?1"},
                                     std::pair{&_selectAll, "SELECT key, value FROM prefs ORDER BY key"}}) {
                if (code = sqlite3_prepare_v2(_db, sql, -1, slot, nullptr); code != SQLITE_OK) {
                    return failed(code, "cannot prepare the preference statements");
                }
            }
        }
        Log::Warning(
            "The preferences file {} can only be read; its values are used and changes are kept in "
            "memory for this run only",
            _path.string());
        return {};
    }
    if (code = sqlite3_exec(_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr); code != SQLITE_OK) {
        return failed(code, "cannot set up the database");
    }
    if (code = sqlite3_exec(_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr); code != SQLITE_OK) {
        return failed(code, "cannot set up the database");
    }
    // No declared type on value: SQLite keeps each value's own type (integer, real or text).
    code = sqlite3_exec(
        _db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID", nullptr,
        nullptr, nullptr);
    if (code != SQLITE_OK) {
        return failed(code, "cannot create the preference table");
    }
    struct Statement {
        sqlite3_stmt** slot;
        const char* sql;
    };
    const Statement statements[] = {
        {&_select, "SELECT value FROM prefs WHERE key = ?1"},
        {&_selectAll, "SELECT key, value FROM prefs ORDER BY key"},
        {&_upsert,
         "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
         "excluded.value"},
        {&_delete, "DELETE FROM prefs WHERE key = ?1"},
        {&_deleteAll, "DELETE FROM prefs"},
    };
    for (const Statement& statement : statements) {
        code = sqlite3_prepare_v2(_db, statement.sql, -1, statement.slot, nullptr);
        if (code != SQLITE_OK) {
            return failed(code, "cannot prepare the preference statements");
        }
    }
    sqlite3_busy_timeout(_db, kWriteWaitMs);
    return {};
}

SqlitePrefsStore::~SqlitePrefsStore() {
    if (!_readOnly && HasUnsaved()) {
        // Closing is not a frame: the last try may wait for the file like opening does.
        sqlite3_busy_timeout(_db, kOpenWaitMs);
        Flush();
        if (HasUnsaved()) {
            Log::Error("{} preference changes could not be written to {} before it closed and are lost",
                       _unsaved.size() + (_unsavedEraseAll ? 1 : 0), _path.string());
        }
    }
    for (sqlite3_stmt* statement : {_select, _selectAll, _upsert, _delete, _deleteAll}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(_db);
}

int SqlitePrefsStore::RunUpdate(sqlite3_stmt* statement) {
    int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

void SqlitePrefsStore::Flush() {
    if (_readOnly || !HasUnsaved()) {
        return;
    }
    int code = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) {
        if (_unsavedEraseAll) {
            code = RunUpdate(_deleteAll);
        }
        for (auto entry = _unsaved.begin(); code == SQLITE_OK && entry != _unsaved.end(); ++entry) {
            const auto& [key, value] = *entry;
            if (!value) {
                BindText(_delete, 1, key);
                code = RunUpdate(_delete);
                continue;
            }
            BindText(_upsert, 1, key);
            if (const int* number = std::get_if<int>(&*value)) {
                sqlite3_bind_int64(_upsert, 2, *number);
            } else if (const float* real = std::get_if<float>(&*value)) {
                sqlite3_bind_double(_upsert, 2, *real);
            } else {
                BindText(_upsert, 2, std::get<std::string>(*value));
            }
            code = RunUpdate(_upsert);
        }
        if (code == SQLITE_OK) {
            code = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
        }
        if (code != SQLITE_OK && !sqlite3_get_autocommit(_db)) {
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    if (code == SQLITE_OK) {
        if (_holding) {
            Log::Info("The preferences file {} takes writes again; the changes kept in memory are written",
                      _path.string());
        }
        if (_unsavedEraseAll) {
            Stored({}, std::nullopt);
        }
        for (const auto& [key, value] : _unsaved) {
            Stored(key, value);
        }
        _unsaved.clear();
        _unsavedEraseAll = false;
        _holding = false;
        return;
    }
    if (!_holding) {
        // Another process holding the file is expected now and then; anything else is a fault.
        int primary = code & 0xff;
        bool held = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
        std::string message = fmt::format(
            "Cannot write to the preferences file {} now ({}); changes are kept in memory and written when "
            "it "
            "takes writes again",
            _path.string(), sqlite3_errstr(code));
        held ? Log::Warning(message) : Log::Error(message);
    }
    _holding = true;
}

std::optional<PrefValue> SqlitePrefsStore::Read(const std::string& key) const {
    if (auto unsaved = _unsaved.find(key); unsaved != _unsaved.end()) {
        return unsaved->second;
    }
    if (_unsavedEraseAll || !_select) {
        return std::nullopt;
    }
    BindText(_select, 1, key);
    std::optional<PrefValue> value;
    int code = sqlite3_step(_select);
    if (code == SQLITE_ROW) {
        value = ColumnValue(_select, 0, key);
    } else if (code != SQLITE_DONE) {
        Log::Error("Could not read preference \"{}\" from {}: {}", key, _path.string(), sqlite3_errmsg(_db));
    }
    sqlite3_reset(_select);
    sqlite3_clear_bindings(_select);
    return value;
}

void SqlitePrefsStore::Write(const std::string& key, const PrefValue& value) {
    _unsaved[key] = value;
    Flush();
}

void SqlitePrefsStore::Erase(const std::string& key) {
    _unsaved[key] = std::nullopt;
    Flush();
}

void SqlitePrefsStore::EraseAll() {
    _unsaved.clear();
    _unsavedEraseAll = true;
    Flush();
}

std::vector<PrefEntry> SqlitePrefsStore::Entries() const {
    std::map<std::string, PrefValue> values;
    if (!_unsavedEraseAll && _selectAll) {
        int code;
        while ((code = sqlite3_step(_selectAll)) == SQLITE_ROW) {
            std::string key = ColumnKey(_selectAll, 0);
            if (std::optional<PrefValue> value = ColumnValue(_selectAll, 1, key)) {
                values.emplace(std::move(key), std::move(*value));
            }
        }
        if (code != SQLITE_DONE) {
            Log::Error("Could not list the preferences in {}: {}", _path.string(), sqlite3_errmsg(_db));
        }
        sqlite3_reset(_selectAll);
    }
    for (const auto& [key, value] : _unsaved) {
        if (value) {
            values.insert_or_assign(key, *value);
        } else {
            values.erase(key);
        }
    }
    std::vector<PrefEntry> entries;
    entries.reserve(values.size());
    for (auto& [key, value] : values) {
        entries.push_back({key, std::move(value)});
    }
    return entries;
}

}  // namespace isles
