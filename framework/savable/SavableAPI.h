#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/savable/DataSource.h"
#include "framework/savable/IFileInterface.h"
#include "framework/savable/ISavableContainer.h"
#include "framework/savable/SavableContext.h"
#include "framework/savable/SavableThread.h"

namespace isles {

namespace detail {
template <typename T>
struct SavableTable;
}

// A persistent key/value store of seven value types, one table per type, keyed by 16-bit ids the
// caller chooses. The file is read once at creation; afterwards every call touches memory only
// and a background saver rewrites the file after changes. Calls come from one thread (the game's
// main thread); the saver reads the tables from its own thread.
class SavableAPI final : public ISavableContainer {
public:
    // Reads the file at context.SourceFilePath (a missing file is an empty store; see
    // SavableThread::ReadFile for one that cannot be read or is damaged) and starts the saver.
    SavableAPI(SavableContext context, std::shared_ptr<IFileInterface> file);
    // Stops the saver like Dispose.
    ~SavableAPI() override;
    SavableAPI(const SavableAPI&) = delete;
    SavableAPI& operator=(const SavableAPI&) = delete;

    // One more for every save or delete call since creation (gets are not counted).
    std::uint64_t SavedTimes() const override { return _savedTimes.load(); }
    // A copy of the tables.
    isles::DataSource DataSource() const override;
    void ReadTables(const std::function<void(const isles::DataSource&)>& read) const override;
    // Stops the saver after writing the changes it has not written yet.
    void Dispose();

    // The ids of the string table, in table order.
    std::vector<std::uint16_t> GetAllIdsOfString() const;

    // Per type: a save sets the id's value (counted), a delete removes the id (counted, also when
    // it was not there), a get returns the id's value or stores and returns defaultValue (not
    // counted). A save or get of a new id into a table of 65535 entries is refused with a logged
    // error and leaves the table as it is.
    void SaveInt(std::uint16_t id, std::int32_t value);
    void DeleteInt(std::uint16_t id);
    std::int32_t GetInt(std::uint16_t id, std::int32_t defaultValue);
    void SaveUInt(std::uint16_t id, std::uint32_t value);
    void DeleteUInt(std::uint16_t id);
    std::uint32_t GetUInt(std::uint16_t id, std::uint32_t defaultValue);
    void SaveLong(std::uint16_t id, std::int64_t value);
    void DeleteLong(std::uint16_t id);
    std::int64_t GetLong(std::uint16_t id, std::int64_t defaultValue);
    void SaveULong(std::uint16_t id, std::uint64_t value);
    void DeleteULong(std::uint16_t id);
    std::uint64_t GetULong(std::uint16_t id, std::uint64_t defaultValue);
    void SaveFloat(std::uint16_t id, float value);
    void DeleteFloat(std::uint16_t id);
    // The stored float32, widened to a double.
    double GetFloat(std::uint16_t id, float defaultValue);
    void SaveDouble(std::uint16_t id, double value);
    void DeleteDouble(std::uint16_t id);
    double GetDouble(std::uint16_t id, double defaultValue);
    void SaveString(std::uint16_t id, const std::string& value);
    void DeleteString(std::uint16_t id);
    std::string GetString(std::uint16_t id, const std::string& defaultValue);

private:
    template <typename T>
    void Save(const detail::SavableTable<T>& table, std::uint16_t id, const T& value);
    template <typename T>
    void Delete(const detail::SavableTable<T>& table, std::uint16_t id);
    template <typename T>
    T Get(const detail::SavableTable<T>& table, std::uint16_t id, const T& defaultValue);

    // Held by every change and by the saver while it serialises the tables.
    mutable std::mutex _mutex;
    std::atomic<std::uint64_t> _savedTimes{0};
    isles::DataSource _data;
    std::unique_ptr<SavableThread> _savable;
};

}  // namespace isles
