#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/savable/DotNetReadFileInterface.h"
#include "framework/savable/SavableAPI.h"
#include "framework/savable/SavableThread.h"
#include "framework/savable/SaveFileFormat.h"

namespace isles {
namespace {

// A container holding seven full tables (65535 entries each, strings of 16 bytes), served to the
// saver the way a store serves them.
class FullStore : public ISavableContainer {
public:
    FullStore() {
        for (std::uint32_t i = 0; i < kMaxTableEntries; ++i) {
            auto id = static_cast<std::uint16_t>(i);
            _data.IntIds.push_back(id);
            _data.Ints.push_back(static_cast<std::int32_t>(i * 7));
            _data.UIntIds.push_back(id);
            _data.UInts.push_back(i * 11);
            _data.LongIds.push_back(id);
            _data.Longs.push_back(-static_cast<std::int64_t>(i) << 20);
            _data.ULongIds.push_back(id);
            _data.ULongs.push_back(static_cast<std::uint64_t>(i) << 33);
            _data.FloatIds.push_back(id);
            _data.Floats.push_back(static_cast<float>(i) * 0.5f);
            _data.DoubleIds.push_back(id);
            _data.Doubles.push_back(i * 0.25);
            _data.StringIds.push_back(id);
            std::string text = "entry-" + std::to_string(i);
            text.resize(16, '.');
            _data.Strings.push_back(text);
        }
        _data.CountInts = _data.CountUInts = _data.CountLong = _data.CountULong = _data.CountFloat =
            _data.CountDouble = _data.CountString = static_cast<std::uint16_t>(kMaxTableEntries);
    }

    std::uint64_t SavedTimes() const override { return 1; }
    isles::DataSource DataSource() const override { return _data; }
    void ReadTables(const std::function<void(const isles::DataSource&)>& read) const override { read(_data); }

private:
    isles::DataSource _data;
};

std::string BenchPath(const char* name) {
    return (std::filesystem::temp_directory_path() /
            (std::string("isles-bench-") + std::to_string(::getpid()) + name))
        .string();
}

// The saver's whole write of a full store: serialise under the store's lock, then the file write
// (temporary file, flush to disk, rename).
void BM_WriteFullStore(benchmark::State& state) {
    FullStore store;
    std::string path = BenchPath("-store.bin");
    SavableThread saver({path}, std::make_shared<DotNetReadFileInterface>(), store);
    for (auto _ : state) {
        saver.WriteFile();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
    std::filesystem::remove(path);
}
BENCHMARK(BM_WriteFullStore)->Unit(benchmark::kMillisecond);

// The baseline: the same number of bytes from one prepared buffer in one write, through the same
// file interface.
void BM_WritePreparedBuffer(benchmark::State& state) {
    std::vector<std::uint8_t> bytes = SaveFileFormat::Write(FullStore().DataSource());
    std::string path = BenchPath("-buffer.bin");
    DotNetReadFileInterface file;
    for (auto _ : state) {
        file.WriteBytes(path, bytes);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    std::filesystem::remove(path);
}
BENCHMARK(BM_WritePreparedBuffer)->Unit(benchmark::kMillisecond);

// Serialisation alone, without the disk.
void BM_SerialiseFullStore(benchmark::State& state) {
    FullStore store;
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) {
        bytes.clear();
        store.ReadTables([&bytes](const DataSource& data) { SaveFileFormat::Write(data, bytes); });
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_SerialiseFullStore)->Unit(benchmark::kMillisecond);

// Reading a full store's file back.
void BM_ReadFullStore(benchmark::State& state) {
    std::vector<std::uint8_t> bytes = SaveFileFormat::Write(FullStore().DataSource());
    for (auto _ : state) {
        DataSource data = SaveFileFormat::Read(bytes);
        benchmark::DoNotOptimize(data.Strings.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadFullStore)->Unit(benchmark::kMillisecond);

// A store whose int32 table holds 1000 ids; the saver runs beside it as in play.
class ThousandIds {
public:
    ThousandIds() : _path(BenchPath("-ints.bin")) {
        Log::SetConsoleEnabled(false);
        _store =
            std::make_unique<SavableAPI>(SavableContext{_path}, std::make_shared<DotNetReadFileInterface>());
        for (std::uint16_t id = 0; id < 1000; ++id) {
            _store->SaveInt(id, id);
        }
    }
    ~ThousandIds() {
        _store.reset();
        std::filesystem::remove(_path);
        std::filesystem::remove(_path + DotNetReadFileInterface::kTemporarySuffix);
    }
    SavableAPI& Store() { return *_store; }

private:
    std::string _path;
    std::unique_ptr<SavableAPI> _store;
};

void BM_GetInt1000Ids(benchmark::State& state) {
    ThousandIds table;
    std::uint16_t id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.Store().GetInt(id, 0));
        id = static_cast<std::uint16_t>((id + 397) % 1000);
    }
}
BENCHMARK(BM_GetInt1000Ids);

void BM_SaveInt1000Ids(benchmark::State& state) {
    ThousandIds table;
    std::uint16_t id = 0;
    std::int32_t value = 0;
    for (auto _ : state) {
        table.Store().SaveInt(id, ++value);
        id = static_cast<std::uint16_t>((id + 397) % 1000);
    }
}
BENCHMARK(BM_SaveInt1000Ids);

}  // namespace
}  // namespace isles
