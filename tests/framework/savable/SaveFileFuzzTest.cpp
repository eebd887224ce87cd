#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "framework/savable/SaveFileFormat.h"
#include "tests/support/SaveFileChecks.h"

namespace isles {
namespace {

// Well-formed files to mutate: empty, minimal, and one with every table and long strings.
std::vector<std::vector<std::uint8_t>> Seeds() {
    DataSource rich;
    rich.CountInts = 2;
    rich.IntIds = {1, 2};
    rich.Ints = {-1, 7};
    rich.CountULong = 1;
    rich.ULongIds = {4};
    rich.ULongs = {~0ull};
    rich.CountFloat = 1;
    rich.FloatIds = {5};
    rich.Floats = {0.5f};
    rich.CountDouble = 1;
    rich.DoubleIds = {6};
    rich.Doubles = {1e300};
    rich.CountString = 3;
    rich.StringIds = {7, 8, 9};
    rich.Strings = {"\xE2\x82\xAC", std::string(200, 'x'), ""};
    return {{}, std::vector<std::uint8_t>(14, 0), SaveFileFormat::Write(rich)};
}

std::vector<std::uint8_t> Mutate(std::vector<std::uint8_t> bytes, std::mt19937& random) {
    auto pick = [&](std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound)(random);
    };
    auto byte = [&] { return static_cast<std::uint8_t>(pick(255)); };
    int edits = 1 + static_cast<int>(pick(7));
    for (int e = 0; e < edits; ++e) {
        switch (pick(5)) {
            case 0:  // flip a byte
                if (!bytes.empty()) {
                    bytes[pick(bytes.size() - 1)] = byte();
                }
                break;
            case 1:  // cut the end off
                bytes.resize(pick(bytes.size()));
                break;
            case 2:  // insert random bytes
                for (std::size_t n = pick(8); n > 0; --n) {
                    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(pick(bytes.size())), byte());
                }
                break;
            case 3:  // a count or length at its largest
                if (bytes.size() >= 2) {
                    std::size_t at = pick(bytes.size() - 2);
                    bytes[at] = 0xFF;
                    bytes[at + 1] = 0xFF;
                }
                break;
            case 4:  // a run of continuation bytes, as in an over-long length prefix
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(pick(bytes.size())), pick(7), 0x80);
                break;
            default:  // append garbage
                for (std::size_t n = pick(16); n > 0; --n) {
                    bytes.push_back(byte());
                }
                break;
        }
    }
    return bytes;
}

TEST(SaveFileFuzz, RandomAndMutatedFilesAlwaysReadIntoConsistentTables) {
    std::mt19937 random(20240611);
    std::vector<std::vector<std::uint8_t>> seeds = Seeds();
    for (int i = 0; i < 3000; ++i) {
        std::vector<std::uint8_t> bytes;
        if (i % 4 == 0) {
            bytes.resize(std::uniform_int_distribution<std::size_t>(0, 300)(random));
            for (std::uint8_t& b : bytes) {
                b = static_cast<std::uint8_t>(random());
            }
        } else {
            bytes = Mutate(seeds[static_cast<std::size_t>(i) % seeds.size()], random);
        }
        // Results with huge tables get the quick checks only; the fuzz target checks them fully.
        std::string broken = testing::CheckSaveBytes(bytes, 5000);
        ASSERT_EQ(broken, "") << "input " << i << " of " << bytes.size() << " bytes";
    }
}

}  // namespace
}  // namespace isles
