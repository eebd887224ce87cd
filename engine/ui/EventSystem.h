#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace isles {

class Button;
class Canvas;
class GameObject;

// One interface element under a screen point, as the event system's ray cast reports it.
struct UiRaycastHit {
    GameObject* gameObject = nullptr;
    // The screen-space canvas the element is drawn on.
    Canvas* canvas = nullptr;

    // True when an element was hit.
    bool IsValid() const { return gameObject != nullptr; }
};

// The interface's side of the pointer: finds the elements under a screen point and turns a press
// and release on a button into a click. It knows nothing of input devices: the host hands it the
// pointer each frame, and the screen size whenever it is known or changes.
//
// An element is hit when its rectangle holds the point and it is a ray cast target image, a text
// marked as a target, or a button; on an active object, with the component enabled, under an
// enabled screen-space canvas, and with no canvas group above it turning blocksRaycasts off.
// Elements of a world-space canvas are hit along the rays of the canvas's world camera, and lie
// behind every screen-space canvas; a world-space canvas without a camera is not hit.
class EventSystem final : public WorldSystem {
public:
    explicit EventSystem(World& world, Vec2 screenSize = {720.0f, 1280.0f});

    // The screen in pixels that screen-space canvases cover.
    Vec2 ScreenSize() const { return _screenSize; }
    // A new screen size refits the active scene's canvases at once.
    void SetScreenSize(Vec2 size);

    // The frame's pointer: its position in pixels ((0, 0) bottom-left) and whether the primary
    // button went down and came up during this frame. A button pressed and then released over the
    // same button is clicked; a press and release in one frame is a tap. Call it once a frame
    // after input is sampled, so that clicks land before the frame's updates.
    void ProcessPointer(Vec2 position, bool wentDown, bool wentUp);
    // The position given with the last ProcessPointer.
    Vec2 PointerPosition() const { return _pointerPosition; }

    // Every element of the active scene under a screen point, front to back: canvases of a higher
    // sorting order first, then (within a canvas) later in hierarchy order first.
    std::vector<UiRaycastHit> RaycastAll(Vec2 point) const;
    // The same, into hits (cleared first) so that a caller can reuse one list.
    void RaycastAll(Vec2 point, std::vector<UiRaycastHit>& hits) const;

    void SceneUnloading(World&, Scene&) override { _pressed = nullptr; }

private:
    // The button that handles a press on the front-most hit: on its object or nearest above it.
    Button* ButtonUnder(Vec2 point) const;

    World& _world;
    Vec2 _screenSize;
    Vec2 _pointerPosition;
    Ref<Button> _pressed;
};

}  // namespace isles
