#pragma once

#include <memory>
#include <string>

#include "engine/editor/Inspector.h"
#include "engine/render/Overlay.h"
#include "engine/render/UiPainter.h"
#include "engine/render/gl/GlRenderer.h"

namespace isles {

class World;

// Draws a world's active scene, as its main camera sees it, with the interface over it, into the
// current OpenGL framebuffer. Shared by the window and by offscreen screenshots.
class WorldView {
public:
    explicit WorldView(GlFunctions& gl) : _renderer(gl), _painter(_overlay), _inspector(_overlay) {}

    // False, with the reason, when the GPU programs or the font cannot be set up.
    bool Init(std::string& error);
    // Draws one frame of width x height pixels: the scene, its interface, and the inspector when
    // it is shown. Without a main camera only the sky shows.
    void Draw(World& world, int width, int height, float deltaSeconds);

    GlRenderer& Renderer() { return _renderer; }
    Overlay& GetOverlay() { return _overlay; }
    Inspector& GetInspector() { return _inspector; }

private:
    GlRenderer _renderer;
    Overlay _overlay;
    UiPainter _painter;
    Inspector _inspector;
};

}  // namespace isles
