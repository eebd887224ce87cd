#pragma once

#include "framework/di/InjectedMono.h"
#include "game/resources/ResourceType.h"

namespace isles {

class Text;

// One on-screen counter of carried pieces of one kind, written "carried/limit".
class GameplayCanvasItem : public InjectedMono {
public:
    static void Describe(ClassInfo<GameplayCanvasItem>& c);

    GameplayCanvasItem() = default;
    GameplayCanvasItem(const GameplayCanvasItem& other)
        : InjectedMono(other), _resourceType(other._resourceType) {}

    // The kind this counter shows.
    ResourceType ReturnType() const { return _resourceType; }
    // Writes the counter's text.
    void ChangeValue(int resourceCount, int limiter);

private:
    Text* _resourceCountUI = nullptr;
    ResourceType _resourceType = ResourceType::Wood;
};

}  // namespace isles
