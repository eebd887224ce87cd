#pragma once

#include <vector>

#include "framework/di/InjectedMono.h"
#include "game/resources/ResourceType.h"

namespace isles {

class GameplayCanvasItem;
class StackHandler;
struct UpdateResourceUI;

// Keeps the on-screen counters of carried pieces: a counter shows "carried/limit" while at least
// one piece of its kind is carried and hides otherwise. It follows UpdateResourceUI and reads the
// limit from the character's stack at each update.
class GameplayCanvasUpdate : public InjectedMono {
public:
    static void Describe(ClassInfo<GameplayCanvasUpdate>& c);

    GameplayCanvasUpdate() = default;
    GameplayCanvasUpdate(const GameplayCanvasUpdate& other) : InjectedMono(other) {}

    // Collects the counters below and listens to count changes.
    void OnSyncStart() override;
    // Shows the canvas, then two frames later hides every counter with the text 0/limit.
    Routine OnSyncLastCallRoutine() override;

    // The first counter of that kind, or nullptr.
    GameplayCanvasItem* FindItemByType(ResourceType type) const;
    // Shows the counter (the first of its kind when itemToChange is nullptr) while count is not
    // 0, hides it otherwise, and writes its text.
    void UpdateItemValues(ResourceType type, int count, GameplayCanvasItem* itemToChange);

private:
    void OnUpdateResourceUI(const UpdateResourceUI& signal);

    StackHandler* _stackHandler = nullptr;
    std::vector<GameplayCanvasItem*> _items;
};

}  // namespace isles
