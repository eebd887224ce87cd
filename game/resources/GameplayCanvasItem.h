#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "framework/di/InjectedMono.h"
#include "game/resources/ResourceType.h"

namespace isles {

class Text;

// One on-screen counter of carried pieces of one kind, written "carried/limit". It bounces when
// its count changes; while the back holds all it can of the kind, its panel turns to the full
// colour and its full badge (a "FULL" label beside it, if it has one) shows, so that a player sees
// at a glance that chopping more of the kind gains nothing.
class GameplayCanvasItem : public InjectedMono {
public:
    static void Describe(ClassInfo<GameplayCanvasItem>& c);

    GameplayCanvasItem() = default;
    GameplayCanvasItem(const GameplayCanvasItem& other)
        : InjectedMono(other),
          _resourceType(other._resourceType),
          _bounce(other._bounce),
          _bounceSeconds(other._bounceSeconds),
          _fullColor(other._fullColor),
          _fullBadge(other._fullBadge) {}

    // The kind this counter shows.
    ResourceType ReturnType() const { return _resourceType; }
    // Writes the counter's text; a new count bounces the counter, a full one colours it.
    void ChangeValue(int resourceCount, int limiter);

private:
    Text* _resourceCountUI = nullptr;
    ResourceType _resourceType = ResourceType::Wood;
    // The counter's scale at the top of a bounce, as a multiple of its own, and the bounce's time.
    float _bounce = 1.25f;
    float _bounceSeconds = 0.2f;
    Color _fullColor{0.85f, 0.3f, 0.15f, 0.9f};
    // Shown only while the kind is full; may be none.
    GameObject* _fullBadge = nullptr;

    // What the counter last showed, its own scale and its panel's own colour (-1: nothing yet).
    int _shown = -1;
    Vec3 _rest;
    Color _emptyColor;
    Tween _bounceTween;
};

}  // namespace isles
