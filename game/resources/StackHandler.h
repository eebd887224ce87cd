#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/player/Controller.h"
#include "game/resources/ResourceType.h"

namespace isles {

class Collectable;
class StackableObject;
class Transform;
struct ResetAllResources;

// The stack the character carries on its back. Pieces near the character ask to join; the stack
// takes a piece while fewer than the limit of its kind are carried or on their way, flies it onto
// the anchor (following the character as it moves), lays the stack out in two columns and
// announces each kind's carried count with UpdateResourceUI.
class StackHandler : public Controller {
public:
    static void Describe(ClassInfo<StackHandler>& c);

    StackHandler() = default;
    // A copy carries the editor settings and nothing that was carried.
    StackHandler(const StackHandler& other);

    // Creates the empty lists of every kind.
    void OnSyncStart() override;
    // The K key fills the stack for testing.
    void Update() override;
    // Empties the piece pools: they outlive the scene, the pieces do not.
    void OnDestroy() override;

    // The carrying limit comes from the character's configuration and grows with its upgrades.
    void SetupParameters(const PlayerConfig& config) override;
    void IncreaseParameters(const PlayerUpgradeConfig& config) override;

    // Sets the carrying limit of each kind (the character's starting configuration).
    void SetResourceLimiter(int limit) { _resourceLimiter = limit; }
    // Raises the limit (a character upgrade) and announces the counts, so that counters show it.
    void IncreaseResourceLimiter(int by);
    // Announces the landed count of every kind.
    void UpdateResourcesCount();
    // The carrying limit of each kind.
    int ReturnResourceLimiter() const { return _resourceLimiter; }
    // Landed pieces of all kinds together.
    int ReturnOverallAmountOfResources() const;
    // Landed pieces of one kind.
    int CarriedCount(ResourceType type) const;
    // Accepted pieces of one kind, landed or still flying.
    int AcceptedCount(ResourceType type) const;

    // A piece asks to join; callback is called when it is taken.
    void StackObject(StackableObject& obj, const std::function<void()>& callback);
    // Lands a piece on the anchor (the number is not used).
    void ArrangeInStack(StackableObject& obj, int index);
    // Lays the stack out in two columns, in acceptance order.
    void ArrangeStack();
    // Empties the stack when the character dies or falls; flights under way end with it.
    void ResetAllResources(ResetAllResources signal);
    // Lands limit copies of each kind's template at once (a testing aid).
    void AddAllResources();

private:
    // A piece on its way to the anchor.
    struct Flight {
        StackableObject* piece = nullptr;
        RoutineHandle routine;
        // The snap onto the anchor that ends the flight.
        Tween move;
        Tween rotate;
    };

    // Waits, then flies the piece onto the anchor and lands it.
    Routine StackObject_Routine(StackableObject* obj);
    // Lands a piece whose flight has ended, unless it no longer belongs to the stack.
    void CompleteFlight(StackableObject* obj);
    std::vector<Flight>::iterator FindFlight(const StackableObject* obj);

    std::vector<Collectable*> _allCollectables;
    Transform* _stackPosition = nullptr;
    float _waitBeforeStackTime = 0.0f;
    float _stackSpeed = 1.0f;
    int _resourceLimiter = 0;
    std::map<ResourceType, std::vector<StackableObject*>> _resources;
    std::map<ResourceType, std::vector<StackableObject*>> _allResourcesCollected;
    std::vector<StackableObject*> _allStackablesCollected;
    std::vector<Flight> _flights;
};

}  // namespace isles
