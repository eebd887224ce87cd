#include "engine/render/Overlay.h"

#include <imgui.h>

#include <cstdint>
#include <filesystem>

#include "engine/render/gl/GlRenderer.h"

namespace isles {

namespace {
// Glyphs are rasterised at this size and scaled for other sizes.
constexpr float kFontRasterSize = 48.0f;
}  // namespace

Overlay::Overlay() {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    _context = ImGui::CreateContext();
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the overlay is saved between runs.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::SetCurrentContext(previous ? previous : _context);
}

Overlay::~Overlay() {
    ImGui::DestroyContext(_context);
}

bool Overlay::Init(GlRenderer& renderer, std::string& error) {
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    for (const char* path : {kFontPath, kToolFontPath}) {
        if (!std::filesystem::exists(path)) {
            error =
                std::string("the interface font ") + path + " is missing (Debian package fonts-dejavu-core)";
            return false;
        }
    }
    _font = io.Fonts->AddFontFromFileTTF(kFontPath, kFontRasterSize);
    _toolFont = io.Fonts->AddFontFromFileTTF(kToolFontPath, kToolFontSize);
    if (!_font || !_toolFont) {
        error =
            std::string("the interface fonts ") + kFontPath + " and " + kToolFontPath + " could not be read";
        return false;
    }
    // Windows would otherwise take the first font added, which is rasterised for large labels.
    io.FontDefault = _toolFont;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    unsigned texture = renderer.UploadTexture(width, height, pixels);
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)));
    return true;
}

void Overlay::BeginFrame(int width, int height, float deltaSeconds) {
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DeltaTime = deltaSeconds > 0.0f ? deltaSeconds : 1.0f / 60.0f;
    ImGui::NewFrame();
    _inFrame = true;
}

ImDrawList& Overlay::DrawList() {
    ImGui::SetCurrentContext(_context);
    return *ImGui::GetBackgroundDrawList();
}

ImDrawData& Overlay::EndFrame() {
    ImGui::SetCurrentContext(_context);
    if (_inFrame) {
        ImGui::Render();
        _inFrame = false;
    }
    return *ImGui::GetDrawData();
}

}  // namespace isles
