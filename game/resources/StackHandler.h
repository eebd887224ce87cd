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
class ResourcesTaker;
class StackableObject;
class Transform;
struct ResetAllResources;

// The stack the character carries on its back. Pieces near the character ask to join; the stack
// takes a piece while fewer than the limit of its kind are carried or on their way, flies it onto
// the anchor (following the character as it moves), lays the stack out in two columns and
// announces each kind's carried count with UpdateResourceUI. In a taker's zone it sells: pieces
// leave the stack one after another, last landed first, and arc to the taker, counting for its
// price when they arrive.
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
    // Entering a taker's zone starts a sale to its taker; leaving it stops the launching.
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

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

    // Seconds between two launches of a sale, and the flight of a sold piece to the taker.
    static constexpr float kSellInterval = 0.1f;
    static constexpr float kSellFlightSeconds = 1.0f;
    // With value, starts a sale to store (a sale already running goes on); without, refreshes
    // every kind's counter and stops the last sale started. Pieces in the air still arrive.
    void StartSellResources(ResourcesTaker& store, bool value);
    // The sale: for each kind the taker needs, in its price order, launches the last landed
    // pieces one every kSellInterval, as many as carried and still needed. Pieces already on their
    // way to the same taker count against its needs, so no more are sent than its price.
    Routine SellResources(Ref<ResourcesTaker> store);
    // Returns a piece to the pool of its kind.
    void SetInPool(StackableObject& obj);
    // Pieces of a kind on their way to store.
    int SellingTo(const ResourcesTaker& store, ResourceType type) const;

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

    // A piece sold, on its way to a taker.
    struct Sale {
        Ref<StackableObject> piece;
        Ref<ResourcesTaker> taker;
        Tween move;
        Tween rotate;
    };
    // Sends the piece from the top of the stack to the taker.
    void Launch(StackableObject* piece, ResourcesTaker& taker);
    // A sold piece has reached its taker: it pays, frees its room and goes back to its pool.
    void Arrive(StackableObject* piece);
    // Forgets sold pieces whose flight was ended before they arrived (every tween killed at once):
    // they pay nothing, but their room under the limit is free again.
    void ForgetLostSales();
    bool IsBeingSold(const StackableObject* piece) const;

    std::vector<Collectable*> _allCollectables;
    Transform* _stackPosition = nullptr;
    float _waitBeforeStackTime = 0.0f;
    float _stackSpeed = 1.0f;
    int _resourceLimiter = 0;
    std::map<ResourceType, std::vector<StackableObject*>> _resources;
    std::map<ResourceType, std::vector<StackableObject*>> _allResourcesCollected;
    std::vector<StackableObject*> _allStackablesCollected;
    std::vector<Flight> _flights;
    std::vector<Sale> _sales;
    RoutineHandle _sellRoutine;
};

}  // namespace isles
