#pragma once

#include "engine/core/Component.h"

namespace isles {

class GameObject;

// Settings for a whole branch of the interface: its alpha multiplies down the hierarchy, and it
// can make the branch ignore the pointer or make its controls inert. An alpha of 0 only makes the
// branch invisible: it stays active and still blocks the pointer unless blocksRaycasts is off.
// A disabled group has no effect.
class CanvasGroup final : public Component {
public:
    static void Describe(ClassInfo<CanvasGroup>& c);

    // The group's own alpha, limited to 0..1.
    float Alpha() const;
    void SetAlpha(float alpha) { _alpha = alpha; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    // True when the groups above this one are not taken into account below it.
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

    // What the groups on an object and its ancestors make of it: the product of their alphas,
    // and whether all of them let it be hit and be used.
    static float AlphaOf(const GameObject& object);
    static bool BlocksRaycastsOf(const GameObject& object);
    static bool InteractableOf(const GameObject& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace isles
