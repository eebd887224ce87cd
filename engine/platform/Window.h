#pragma once

#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/render/gl/GlFunctions.h"

namespace isles {

// An SDL2 window with an OpenGL 3.3 core context.
class Window {
public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // True when a display is there to open windows on.
    static bool DisplayAvailable();
    // Opens a resizable window; nullptr (with the reason) when it cannot.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);

    GlFunctions& Gl() { return _gl; }
    // Drawable size in pixels (the same as the window size: the window asks for no high-DPI scaling,
    // so pointer and picture coordinates agree).
    int Width() const;
    int Height() const;
    // Hands every pending event to the handler; returns false once the window was asked to close.
    bool PumpEvents(const std::function<void(const SDL_Event&)>& handler);
    void SetVSync(bool enabled);
    void Present();

private:
    Window() = default;
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    GlFunctions _gl;
};

}  // namespace isles
