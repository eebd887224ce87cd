#pragma once

#include <functional>

#include "framework/di/InjectedMono.h"
#include "framework/signals/OnStartLevel.h"

namespace isles {

class GameObject;
class Transform;

// The level's start menu: shown from the second frame, it waits for the first tap anywhere (with
// IsTap) or for a button bound to OnClick, then fires OnStartLevel, hides itself and goes inactive.
class StartMenu : public InjectedMono {
public:
    using OnStartLevel = isles::OnStartLevel;

    static void Describe(ClassInfo<StartMenu>& c);

    // Starts the routine that shows the menu one frame later.
    void Start() override;
    Routine ShowRoutine();
    // With IsTap, a release of the pointer in this frame starts the level (a tap on another
    // control counts too).
    void Update() override;

    // Starts the level: fires OnStartLevel, hides the menu and deactivates its object.
    void OnClick();
    // Runs callBack at once, inside the call that starts it, and ends; the squash object is left
    // as it is.
    Routine SquashRoutine(std::function<void()> callBack);

    // True: any tap starts the level.
    bool IsTap = true;

private:
    void StartLevel();

    GameObject* _view = nullptr;
    Transform* _squashObject = nullptr;
};

}  // namespace isles
