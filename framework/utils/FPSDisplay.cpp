#include "framework/utils/FPSDisplay.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace isles {

std::string FPSDisplay::Label() const {
    return fmt::format("{:.1f} ms ({:.0f} fps)", deltaTime * 1000.0f, 1.0f / deltaTime);
}

void FPSDisplay::Awake() {
    if (!GetComponent<RectTransform>()) {
        GetGameObject()->AddComponent<RectTransform>();
    }
    if (!GetComponent<Text>()) {
        GetGameObject()->AddComponent<Text>();
    }
}

void FPSDisplay::Update() {
    deltaTime += (GetWorld().GetTime().unscaledDeltaTime - deltaTime) * 0.1f;
    Show();
}

void FPSDisplay::Show() {
    auto* text = GetComponent<Text>();
    auto* rect = GetComponent<RectTransform>();
    if (!text || !rect) {
        return;
    }
    text->SetText(Label());
    text->SetColor(Color(0.0f, 0.0f, 0.5f, 1.0f));
    text->SetAlignment(TextAnchor::UpperLeft);
    Canvas* canvas = rect->GetCanvas();
    if (!canvas) {
        return;
    }
    int stripPixels = static_cast<int>(canvas->ScreenSize().y) * 2 / 100;
    // The canvas scales what it shows; the strip is measured in pixels.
    float strip = static_cast<float>(stripPixels) / canvas->ScaleFactor();
    text->SetFontSize(static_cast<int>(std::lround(strip)));
    rect->SetShape({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, strip});
    rect->SetAnchoredPosition({0.0f, 0.0f});
}

}  // namespace isles
