#pragma once

namespace isles {

// Reads values of type T one after another from a save file's bytes.
template <typename T>
class IByteReader {
public:
    virtual ~IByteReader() = default;
    // The next value, advancing past it; when it cannot be read, the type's default
    // (0 or an empty string) without moving.
    virtual T Read() = 0;
    // Whether a whole value remains.
    virtual bool IsAbleToRead() const = 0;
};

}  // namespace isles
