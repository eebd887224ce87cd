#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace isles {

void CanvasGroup::Describe(ClassInfo<CanvasGroup>& c) {
    c.Base<Component>().Builtin();
    c.Field("_alpha", &CanvasGroup::_alpha);
    c.Field("_interactable", &CanvasGroup::_interactable);
    c.Field("_blocksRaycasts", &CanvasGroup::_blocksRaycasts);
    c.Field("_ignoreParentGroups", &CanvasGroup::_ignoreParentGroups);
}

float CanvasGroup::Alpha() const {
    // Also catches NaN, which compares false both ways.
    return _alpha >= 0.0f ? Clamp01(_alpha) : 0.0f;
}

namespace {

// Calls visit with every enabled group on the object and up its ancestors, nearest first,
// stopping above a group that ignores its parents.
template <typename F>
void ForEachGroup(const GameObject& object, F&& visit) {
    for (const Transform* t = object.GetTransform(); t; t = t->Parent()) {
        // Most objects have no group; looking for one first spares building a list for them.
        if (!t->GetGameObject()->GetComponent<CanvasGroup>()) {
            continue;
        }
        bool stop = false;
        for (CanvasGroup* group : t->GetGameObject()->GetComponents<CanvasGroup>()) {
            if (group->Enabled()) {
                visit(*group);
                stop = stop || group->IgnoreParentGroups();
            }
        }
        if (stop) {
            return;
        }
    }
}

}  // namespace

float CanvasGroup::AlphaOf(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) { alpha *= group.Alpha(); });
    return alpha;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { blocks = blocks && group.BlocksRaycasts(); });
    return blocks;
}

bool CanvasGroup::InteractableOf(const GameObject& object) {
    bool interactable = true;
    ForEachGroup(object,
                 [&](const CanvasGroup& group) { interactable = interactable && group.Interactable(); });
    return interactable;
}

}  // namespace isles
