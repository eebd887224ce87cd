#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace isles {

// Takes pictures of the running game for the store page and for bug reports: its Capture command
// (a button in the inspector) draws the world as the main camera sees it, with its interface,
// into an offscreen picture and writes it as a PNG file.
class CaptureScreenShot final : public Component {
public:
    static void Describe(ClassInfo<CaptureScreenShot>& c);

    CaptureScreenShot() = default;
    CaptureScreenShot(const CaptureScreenShot& other)
        : Component(other), _fileName(other._fileName), _size(other._size) {}

    // Writes the picture; false, with the reason logged, when it cannot.
    bool Capture();
    // The file the last capture wrote, or "".
    const std::string& LastFile() const { return _lastFile; }

private:
    // The inspector's button.
    void CaptureCommand() { Capture(); }

    // Relative to the working folder; "{frame}" becomes the frame number.
    std::string _fileName = "screenshot-{frame}.png";
    Vec2 _size{720.0f, 1280.0f};
    std::string _lastFile;
};

}  // namespace isles
