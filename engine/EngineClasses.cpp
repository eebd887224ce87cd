#include "engine/EngineClasses.h"

#include "engine/assets/ConfigAsset.h"
#include "engine/core/ClassInfo.h"
#include "engine/core/Transform.h"
#include "engine/render/TextEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace isles {

void RegisterEngineClasses() {
    ClassRegistry::Of<Transform>();
    ClassRegistry::Of<ConfigAsset>();
    ClassRegistry::Of<RectTransform>();
    ClassRegistry::Of<Canvas>();
    ClassRegistry::Of<CanvasGroup>();
    ClassRegistry::Of<Image>();
    ClassRegistry::Of<Text>();
    ClassRegistry::Of<Button>();
    ClassRegistry::Of<HorizontalLayoutGroup>();
    ClassRegistry::Of<TextEffect>();
}

}  // namespace isles
