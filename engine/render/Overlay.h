#pragma once

#include <string>

struct ImGuiContext;
struct ImDrawList;
struct ImDrawData;
struct ImFont;

namespace isles {

class GlRenderer;

// The 2D layer drawn over the scene: an ImGui context whose background draw list collects
// interface shapes and text in screen pixels (top-left origin), with a DejaVu Sans Bold font.
// Tool windows (the inspector) use ImGui's own window flow in the same frame, with a small font.
class Overlay {
public:
    // Where the interface font is looked for.
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // The font of tool windows, and its size in pixels.
    static constexpr const char* kToolFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr float kToolFontSize = 15.0f;

    Overlay();
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    // Builds the font atlas and uploads it; false (with the reason) when the font is missing.
    bool Init(GlRenderer& renderer, std::string& error);
    // Starts collecting a frame of the given size and frame time.
    void BeginFrame(int width, int height, float deltaSeconds);
    // The list interface drawing goes into for this frame.
    ImDrawList& DrawList();
    // The interface font (rasterised large; drawn at any size).
    ImFont* Font() const { return _font; }
    // The font ImGui windows use by default.
    ImFont* ToolFont() const { return _toolFont; }
    // Finishes the frame; the result stays valid until the next BeginFrame.
    ImDrawData& EndFrame();
    ImGuiContext* Context() const { return _context; }

private:
    ImGuiContext* _context = nullptr;
    ImFont* _font = nullptr;
    ImFont* _toolFont = nullptr;
    bool _inFrame = false;
};

}  // namespace isles
