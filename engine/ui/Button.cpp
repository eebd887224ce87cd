#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace isles {

void Button::Describe(ClassInfo<Button>& c) {
    c.Base<Component>().Builtin();
    c.Field("_interactable", &Button::_interactable);
    c.Field("_onClick", &Button::_onClick);
}

bool Button::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::InteractableOf(*GetGameObject());
}

void Button::Click() {
    if (IsInteractable()) {
        _onClick.Invoke(*GetGameObject()->GetScene());
    }
}

}  // namespace isles
