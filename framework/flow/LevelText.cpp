#include "framework/flow/LevelText.h"

#include <string>

#include "engine/ui/Text.h"
#include "framework/flow/SceneProgression.h"

namespace isles {

void LevelText::Describe(ClassInfo<LevelText>& c) {
    c.Base<InjectedMono>();
    c.Field("_usePrefix", &LevelText::_usePrefix);
    c.Get("_text", &LevelText::_text);
}

void LevelText::OnSyncStart() {
    if (!_text || !_sceneProgression) {
        return;
    }
    std::string number = std::to_string(_sceneProgression->TotalFinishedScenes());
    _text->SetText(_usePrefix ? "LEVEL " + number : number);
}

}  // namespace isles
