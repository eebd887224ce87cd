#include "game/presentation/CaptureScreenShot.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/editor/WorldView.h"
#include "engine/render/gl/OffscreenTarget.h"

namespace isles {

namespace {
// Pictures beyond this edge length are refused: the software renderer would take minutes.
constexpr int kMaxEdge = 4096;
}  // namespace

void CaptureScreenShot::Describe(ClassInfo<CaptureScreenShot>& c) {
    c.Base<Component>();
    c.Field("_fileName", &CaptureScreenShot::_fileName);
    c.Field("_size", &CaptureScreenShot::_size);
    c.Command("Capture", &CaptureScreenShot::CaptureCommand);
}

bool CaptureScreenShot::Capture() {
    const int width = static_cast<int>(_size.x);
    const int height = static_cast<int>(_size.y);
    if (width < 1 || height < 1 || width > kMaxEdge || height > kMaxEdge) {
        Log::Error("CaptureScreenShot '{}': the size {}x{} is not between 1 and {}", GetGameObject()->Name(),
                   width, height, kMaxEdge);
        return false;
    }
    // The same rule as for file names inside content: relative, and never out of its folder.
    const std::filesystem::path relative(_fileName);
    for (const auto& part : relative) {
        if (part == "..") {
            Log::Error("CaptureScreenShot '{}': the file name '{}' may not contain '..'",
                       GetGameObject()->Name(), _fileName);
            return false;
        }
    }
    if (relative.empty() || relative.is_absolute()) {
        Log::Error("CaptureScreenShot '{}': the file name '{}' must be a relative path",
                   GetGameObject()->Name(), _fileName);
        return false;
    }
    std::string file = _fileName;
    const std::string frameTag = "{frame}";
    if (std::size_t at = file.find(frameTag); at != std::string::npos) {
        file.replace(at, frameTag.size(), std::to_string(GetWorld().GetTime().frameCount));
    }
    std::string error;
    auto target = OffscreenTarget::Create(width, height, error);
    if (!target) {
        Log::Error("CaptureScreenShot '{}': {}", GetGameObject()->Name(), error);
        return false;
    }
    WorldView view(target->Gl());
    if (!view.Init(error)) {
        Log::Error("CaptureScreenShot '{}': {}", GetGameObject()->Name(), error);
        return false;
    }
    view.Draw(GetWorld(), width, height, GetWorld().GetTime().deltaTime);
    if (!WritePng(file, width, height, view.Renderer().ReadPixels(width, height))) {
        Log::Error("CaptureScreenShot '{}': cannot write {}", GetGameObject()->Name(), file);
        return false;
    }
    _lastFile = file;
    Log::Info("Screenshot written to {}", file);
    return true;
}

}  // namespace isles
