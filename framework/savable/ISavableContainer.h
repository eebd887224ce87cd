#pragma once

#include <cstdint>
#include <functional>

#include "framework/savable/DataSource.h"

namespace isles {

// What the background saver reads from a save store: its change counter and its tables.
// Safe to call from the saver's thread while the owner changes the store.
class ISavableContainer {
public:
    virtual ~ISavableContainer() = default;

    // One more for every counted change since the store was created.
    virtual std::uint64_t SavedTimes() const = 0;
    // A consistent copy of the tables.
    virtual isles::DataSource DataSource() const = 0;
    // Calls read with the tables while no change can happen, so the saver can serialise them
    // without copying them first. read must not call back into the store.
    virtual void ReadTables(const std::function<void(const isles::DataSource&)>& read) const = 0;
};

}  // namespace isles
