#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventList.h"

namespace isles {

// A control that runs its event list when clicked: the pointer pressed on it and released over
// it. The element's rectangle is where it can be hit.
class Button final : public Component {
public:
    static void Describe(ClassInfo<Button>& c);

    // The button's own switch.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Usable now: its own switch on, the component enabled on an active object, and no canvas
    // group above it making its branch inert.
    bool IsInteractable() const;

    EventList& OnClick() { return _onClick; }
    const EventList& OnClick() const { return _onClick; }

    // A click: runs the event list on the button's scene when the button is interactable.
    void Click();

private:
    bool _interactable = true;
    EventList _onClick;
};

}  // namespace isles
