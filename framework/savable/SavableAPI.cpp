#include "framework/savable/SavableAPI.h"

#include <utility>

#include "engine/core/Log.h"
#include "framework/savable/SavableAPIUtils.h"

namespace isles {

// Where one type's table lives in the tables, and its name for messages.
template <typename T>
struct detail::SavableTable {
    const char* name;
    std::uint16_t isles::DataSource::*count;
    std::vector<std::uint16_t> isles::DataSource::*ids;
    std::vector<T> isles::DataSource::*values;
};

namespace {

template <typename T>
using TableOf = detail::SavableTable<T>;

void LogFull(const char* table, std::uint16_t id) {
    Log::Error("Save store: the {} table is full ({} entries); id {} was not added.", table, kMaxTableEntries,
               id);
}

}  // namespace

SavableAPI::SavableAPI(SavableContext context, std::shared_ptr<IFileInterface> file) {
    _savable = std::make_unique<SavableThread>(std::move(context), std::move(file), *this);
    _data = _savable->ReadFile();
    _savable->StartAutoSave();
}

SavableAPI::~SavableAPI() {
    Dispose();
}

void SavableAPI::Dispose() {
    _savable->Dispose();
}

isles::DataSource SavableAPI::DataSource() const {
    std::lock_guard lock(_mutex);
    return _data;
}

void SavableAPI::ReadTables(const std::function<void(const isles::DataSource&)>& read) const {
    std::lock_guard lock(_mutex);
    read(_data);
}

std::vector<std::uint16_t> SavableAPI::GetAllIdsOfString() const {
    std::lock_guard lock(_mutex);
    return _data.StringIds;
}

template <typename T>
void SavableAPI::Save(const detail::SavableTable<T>& table, std::uint16_t id, const T& value) {
    std::lock_guard lock(_mutex);
    auto result =
        SavableAPIUtils::Update(_data.*table.count, _data.*table.ids, _data.*table.values, id, value);
    if (result == SavableAPIUtils::UpdateResult::Full) {
        LogFull(table.name, id);
        return;
    }
    // Counted after the change and under the lock: a saver that reads the new count also sees it.
    ++_savedTimes;
}

template <typename T>
void SavableAPI::Delete(const detail::SavableTable<T>& table, std::uint16_t id) {
    std::lock_guard lock(_mutex);
    SavableAPIUtils::Delete(_data.*table.ids, _data.*table.values, _data.*table.count, id);
    ++_savedTimes;
}

template <typename T>
T SavableAPI::Get(const detail::SavableTable<T>& table, std::uint16_t id, const T& defaultValue) {
    std::lock_guard lock(_mutex);
    bool full = false;
    T value = SavableAPIUtils::GetValue(_data.*table.count, _data.*table.ids, _data.*table.values, id,
                                        defaultValue, full);
    if (full) {
        LogFull(table.name, id);
    }
    return value;
}

namespace {

using DS = isles::DataSource;
const TableOf<std::int32_t> kInts{"int32", &DS::CountInts, &DS::IntIds, &DS::Ints};
const TableOf<std::uint32_t> kUInts{"uint32", &DS::CountUInts, &DS::UIntIds, &DS::UInts};
const TableOf<std::int64_t> kLongs{"int64", &DS::CountLong, &DS::LongIds, &DS::Longs};
const TableOf<std::uint64_t> kULongs{"uint64", &DS::CountULong, &DS::ULongIds, &DS::ULongs};
const TableOf<float> kFloats{"float32", &DS::CountFloat, &DS::FloatIds, &DS::Floats};
const TableOf<double> kDoubles{"float64", &DS::CountDouble, &DS::DoubleIds, &DS::Doubles};
const TableOf<std::string> kStrings{"string", &DS::CountString, &DS::StringIds, &DS::Strings};

}  // namespace

void SavableAPI::SaveInt(std::uint16_t id, std::int32_t value) {
    Save(kInts, id, value);
}
void SavableAPI::DeleteInt(std::uint16_t id) {
    Delete(kInts, id);
}
std::int32_t SavableAPI::GetInt(std::uint16_t id, std::int32_t defaultValue) {
    return Get(kInts, id, defaultValue);
}

void SavableAPI::SaveUInt(std::uint16_t id, std::uint32_t value) {
    Save(kUInts, id, value);
}
void SavableAPI::DeleteUInt(std::uint16_t id) {
    Delete(kUInts, id);
}
std::uint32_t SavableAPI::GetUInt(std::uint16_t id, std::uint32_t defaultValue) {
    return Get(kUInts, id, defaultValue);
}

void SavableAPI::SaveLong(std::uint16_t id, std::int64_t value) {
    Save(kLongs, id, value);
}
void SavableAPI::DeleteLong(std::uint16_t id) {
    Delete(kLongs, id);
}
std::int64_t SavableAPI::GetLong(std::uint16_t id, std::int64_t defaultValue) {
    return Get(kLongs, id, defaultValue);
}

void SavableAPI::SaveULong(std::uint16_t id, std::uint64_t value) {
    Save(kULongs, id, value);
}
void SavableAPI::DeleteULong(std::uint16_t id) {
    Delete(kULongs, id);
}
std::uint64_t SavableAPI::GetULong(std::uint16_t id, std::uint64_t defaultValue) {
    return Get(kULongs, id, defaultValue);
}

void SavableAPI::SaveFloat(std::uint16_t id, float value) {
    Save(kFloats, id, value);
}
void SavableAPI::DeleteFloat(std::uint16_t id) {
    Delete(kFloats, id);
}
double SavableAPI::GetFloat(std::uint16_t id, float defaultValue) {
    return Get(kFloats, id, defaultValue);
}

void SavableAPI::SaveDouble(std::uint16_t id, double value) {
    Save(kDoubles, id, value);
}
void SavableAPI::DeleteDouble(std::uint16_t id) {
    Delete(kDoubles, id);
}
double SavableAPI::GetDouble(std::uint16_t id, double defaultValue) {
    return Get(kDoubles, id, defaultValue);
}

void SavableAPI::SaveString(std::uint16_t id, const std::string& value) {
    Save(kStrings, id, value);
}
void SavableAPI::DeleteString(std::uint16_t id) {
    Delete(kStrings, id);
}
std::string SavableAPI::GetString(std::uint16_t id, const std::string& defaultValue) {
    return Get(kStrings, id, defaultValue);
}

}  // namespace isles
