#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/GlFunctions.h"

namespace isles {

// An OpenGL 3.3 core context that renders into memory (OSMesa, software), for headless
// screenshots and render tests.
class OffscreenTarget {
public:
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // The longest side a picture may have, in pixels.
    static constexpr int kMaxSide = 8192;

    // Makes a current context of the given size; nullptr (with the reason) when it cannot.
    static std::unique_ptr<OffscreenTarget> Create(int width, int height, std::string& error);

    GlFunctions& Gl() { return _gl; }
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    OffscreenTarget() = default;

    struct Context;
    std::unique_ptr<Context> _context;
    std::vector<unsigned char> _buffer;
    GlFunctions _gl;
    int _width = 0;
    int _height = 0;
};

// Writes RGBA rows (top row first) as a PNG file; false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba);

}  // namespace isles
