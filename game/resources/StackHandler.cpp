#include "game/resources/StackHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "framework/flow/HapticHandler.h"
#include "framework/runtime/Pool.h"
#include "framework/signals/ResetAllResources.h"
#include "framework/signals/SignalBus.h"
#include "game/player/PlayerConfig.h"
#include "game/player/PlayerUpgradeConfig.h"
#include "game/presentation/GameSounds.h"
#include "game/resources/Collectable.h"
#include "game/resources/PiecePoolObject.h"
#include "game/resources/PoolObjectCoal.h"
#include "game/resources/PoolObjectStone.h"
#include "game/resources/PoolObjectWood.h"
#include "game/resources/ResourceTakerTrigger.h"
#include "game/resources/ResourcesTaker.h"
#include "game/resources/UpdateResourceUI.h"

namespace isles {

namespace {

// The 0.01 s snap onto the anchor that ends every flight.
constexpr float kSnapSeconds = 0.01f;
// A sold piece arcs this high above the midpoint between the stack and the taker, spinning to a
// random orientation within this many degrees on each axis.
constexpr float kSellArcHeight = 4.0f;
constexpr float kSellSpinDegrees = 1000.0f;
// Samples per segment that measure the sale's curve.
constexpr int kSellPathResolution = 10;

ResourcesTaker* TakerOfZone(Collider& other) {
    auto* zone = other.GetGameObject()->GetComponent<ResourceTakerTrigger>();
    return zone ? zone->ReturnTaker() : nullptr;
}

bool Holds(const std::vector<StackableObject*>& list, const StackableObject* obj) {
    return std::find(list.begin(), list.end(), obj) != list.end();
}

}  // namespace

void StackHandler::Describe(ClassInfo<StackHandler>& c) {
    c.Base<Controller>();
    c.Field("_allCollectables", &StackHandler::_allCollectables);
    c.Field("_stackPosition", &StackHandler::_stackPosition);
    c.Field("_waitBeforeStackTime", &StackHandler::_waitBeforeStackTime).Limits(0, 60);
    c.Field("_stackSpeed", &StackHandler::_stackSpeed).Limits(0.01, 1000);
    c.Field("_resourceLimiter", &StackHandler::_resourceLimiter).Limits(0, 1000);
    c.Sub<&StackHandler::ResetAllResources>("ResetAllResources");
    c.Command("AddAllResources", &StackHandler::AddAllResources);
}

StackHandler::StackHandler(const StackHandler& other)
    : Controller(other),
      _allCollectables(other._allCollectables),
      _stackPosition(other._stackPosition),
      _waitBeforeStackTime(other._waitBeforeStackTime),
      _stackSpeed(other._stackSpeed),
      _resourceLimiter(other._resourceLimiter) {}

void StackHandler::OnSyncStart() {
    for (ResourceType type : kResourceTypes) {
        _resources[type];
        _allResourcesCollected[type];
    }
}

void StackHandler::Update() {
    if (Input::Current().KeyDown("K")) {
        AddAllResources();
    }
}

void StackHandler::OnTriggerEnter(Collider& other) {
    if (ResourcesTaker* taker = TakerOfZone(other)) {
        StartSellResources(*taker, true);
    }
}

void StackHandler::OnTriggerExit(Collider& other) {
    if (ResourcesTaker* taker = TakerOfZone(other)) {
        StartSellResources(*taker, false);
    }
}

void StackHandler::OnDestroy() {
    Pool<PoolObjectWood>::ForceClearAll();
    Pool<PoolObjectStone>::ForceClearAll();
    Pool<PoolObjectCoal>::ForceClearAll();
    InjectedMono::OnDestroy();
}

void StackHandler::SetupParameters(const PlayerConfig& config) {
    SetResourceLimiter(config.resourceLimit);
}

void StackHandler::IncreaseParameters(const PlayerUpgradeConfig& config) {
    IncreaseResourceLimiter(config.resourceLimitUpgrade);
}

void StackHandler::IncreaseResourceLimiter(int by) {
    _resourceLimiter += by;
    UpdateResourcesCount();
}

void StackHandler::UpdateResourcesCount() {
    if (!_signalBus) {
        return;
    }
    for (const auto& [type, landed] : _resources) {
        _signalBus->Fire(UpdateResourceUI(static_cast<int>(landed.size()), type));
    }
}

int StackHandler::ReturnOverallAmountOfResources() const {
    int total = 0;
    for (const auto& [type, landed] : _resources) {
        total += static_cast<int>(landed.size());
    }
    return total;
}

int StackHandler::CarriedCount(ResourceType type) const {
    auto found = _resources.find(type);
    return found == _resources.end() ? 0 : static_cast<int>(found->second.size());
}

int StackHandler::AcceptedCount(ResourceType type) const {
    auto found = _allResourcesCollected.find(type);
    return found == _allResourcesCollected.end() ? 0 : static_cast<int>(found->second.size());
}

void StackHandler::StackObject(StackableObject& obj, const std::function<void()>& callback) {
    if (!_stackPosition) {
        Log::Error("StackHandler on '{}' has no stack anchor (_stackPosition); no piece can join",
                   GetGameObject()->Name());
        return;
    }
    ForgetLostSales();
    std::vector<StackableObject*>& accepted = _allResourcesCollected[obj.type];
    if (static_cast<int>(accepted.size()) + 1 > _resourceLimiter || Holds(accepted, &obj)) {
        return;
    }
    if (callback) {
        callback();
    }
    accepted.push_back(&obj);
    _allStackablesCollected.push_back(&obj);
    _flights.push_back(Flight{&obj, {}, {}, {}});
    RoutineHandle routine = StartRoutine(StackObject_Routine(&obj));
    // The flight may have ended inside StartRoutine only if something reset the stack meanwhile.
    if (auto flight = FindFlight(&obj); flight != _flights.end()) {
        flight->routine = routine;
    }
}

Routine StackHandler::StackObject_Routine(StackableObject* obj) {
    co_await WaitSeconds{_waitBeforeStackTime};
    obj->EnableComponents(false);
    Transform* piece = obj->GetTransform();
    const Vec3 start = piece->Position();
    float t = 0.0f;
    while (t < 1.0f) {
        // The anchor is read again every frame: the piece follows the moving character.
        piece->SetPosition(start + (_stackPosition->Position() - start) * std::clamp(t, 0.0f, 1.0f));
        co_await NextFrame{};
        t += GetWorld().GetTime().deltaTime * _stackSpeed;
    }
    Tween move = Tweens::Move(piece, _stackPosition->Position(), kSnapSeconds);
    Ref<StackHandler> self(this);
    Tween rotation =
        Tweens::Rotate(piece, _stackPosition->EulerAngles(), kSnapSeconds).OnComplete([self, obj] {
            if (StackHandler* handler = self.Get()) {
                handler->CompleteFlight(obj);
            }
        });
    if (auto flight = FindFlight(obj); flight != _flights.end()) {
        flight->move = move;
        flight->rotate = rotation;
    }
}

void StackHandler::CompleteFlight(StackableObject* obj) {
    auto flight = FindFlight(obj);
    if (flight == _flights.end()) {
        return;
    }
    _flights.erase(flight);
    if (!Holds(_allResourcesCollected[obj->type], obj)) {
        return;
    }
    ArrangeInStack(*obj, 0);
    obj->PopOnLand();
    HapticHandler::SmallHaptic();
}

std::vector<StackHandler::Flight>::iterator StackHandler::FindFlight(const StackableObject* obj) {
    return std::find_if(_flights.begin(), _flights.end(), [obj](const Flight& f) { return f.piece == obj; });
}

void StackHandler::ArrangeInStack(StackableObject& obj, int) {
    Transform* piece = obj.GetTransform();
    piece->SetParent(_stackPosition, true);
    piece->SetLocalPosition(Vec3{});
    piece->SetLocalRotation(Quat{});
    std::vector<StackableObject*>& landed = _resources[obj.type];
    landed.push_back(&obj);
    ArrangeStack();
    if (_signalBus) {
        _signalBus->Fire(UpdateResourceUI(static_cast<int>(landed.size()), obj.type));
    }
}

void StackHandler::ArrangeStack() {
    for (std::size_t i = 0; i < _allStackablesCollected.size(); ++i) {
        StackableObject* piece = _allStackablesCollected[i];
        auto reference =
            std::find_if(_allStackablesCollected.begin(), _allStackablesCollected.end(),
                         [piece](const StackableObject* other) { return other->type == piece->type; });
        const Vec3 e = (*reference)->RestExtents();
        piece->EnableRenderer(true);
        const float x = i % 2 == 0 ? e.x / 1.65f : -e.x / 1.65f;
        const float y = e.y * static_cast<float>(i / 2) * 1.5f;
        piece->GetTransform()->SetLocalPosition(Vec3{x, y, 0.0f});
    }
}

void StackHandler::ResetAllResources(isles::ResetAllResources) {
    // Flights under way belong to the stack being lost: ended here, they never land.
    for (Flight& flight : _flights) {
        StopRoutine(flight.routine);
        flight.move.Kill(false);
        flight.rotate.Kill(false);
    }
    _flights.clear();
    for (auto& [type, landed] : _resources) {
        for (StackableObject* piece : landed) {
            piece->GetGameObject()->SetActive(false);
        }
        landed.clear();
        if (_signalBus) {
            _signalBus->Fire(UpdateResourceUI(0, type));
        }
    }
    for (auto& [type, accepted] : _allResourcesCollected) {
        for (StackableObject* piece : accepted) {
            // A sold piece has left the back already: it flies on and pays when it arrives.
            if (!IsBeingSold(piece)) {
                piece->GetGameObject()->SetActive(false);
            }
        }
        accepted.clear();
    }
    _allStackablesCollected.clear();
}

void StackHandler::AddAllResources() {
    for (ResourceType type : kResourceTypes) {
        auto found = std::find_if(_allCollectables.begin(), _allCollectables.end(),
                                  [type](const Collectable* c) { return c && c->type == type; });
        if (found == _allCollectables.end()) {
            Log::Error("StackHandler on '{}' has no template of {} pieces to fill the stack with",
                       GetGameObject()->Name(), EnumToName(type));
            continue;
        }
        for (int i = 0; i < _resourceLimiter; ++i) {
            GameObject* copy = Instantiate(*(*found)->GetGameObject());
            auto* piece = copy->GetComponent<StackableObject>();
            // A carried piece is no body of its own: it must not fall off the anchor.
            piece->EnableComponents(false);
            ArrangeInStack(*piece, i);
        }
    }
}

void StackHandler::StartSellResources(ResourcesTaker& store, bool value) {
    if (value) {
        _sellRoutine = StartRoutine(SellResources(Ref<ResourcesTaker>(&store)));
        return;
    }
    UpdateResourcesCount();
    if (_sellRoutine.IsValid()) {
        StopRoutine(_sellRoutine);
        _sellRoutine = {};
    }
}

Routine StackHandler::SellResources(Ref<ResourcesTaker> store) {
    ForgetLostSales();
    ResourcesTaker* taker = store.Get();
    if (!taker || !_stackPosition) {
        co_return;
    }
    const ResourceCounts needs = taker->ReturnNeededResource();
    for (const auto& [type, need] : needs) {
        if (need < 1) {
            continue;
        }
        const int count = std::min(CarriedCount(type), need);
        for (int i = 0; i < count; ++i) {
            taker = store.Get();
            if (!taker || taker->RemainingNeed(type) - SellingTo(*taker, type) < 1) {
                // Gone, or what is already in the air pays the rest of this kind.
                break;
            }
            std::vector<StackableObject*>& landed = _resources[type];
            if (landed.empty()) {
                // The stack was lost during the sale.
                co_return;
            }
            Launch(landed.back(), *taker);
            co_await WaitSeconds{kSellInterval};
        }
    }
}

void StackHandler::Launch(StackableObject* piece, ResourcesTaker& taker) {
    piece->EndPop();
    piece->EnableRenderer(true);
    const Vec3 from = _stackPosition->Position();
    const Vec3 to = taker.GetTransform()->Position();
    const Vec3 waypoints[] = {from, (from + to) * 0.5f + Vec3{0.0f, kSellArcHeight, 0.0f}, to};
    std::vector<StackableObject*>& landed = _resources[piece->type];
    landed.erase(std::find(landed.begin(), landed.end(), piece));
    Transform* transform = piece->GetTransform();
    transform->SetParent(nullptr, true);
    Random& random = Random::Global();
    const float rx = random.Range(-kSellSpinDegrees, kSellSpinDegrees);
    const float ry = random.Range(-kSellSpinDegrees, kSellSpinDegrees);
    const float rz = random.Range(-kSellSpinDegrees, kSellSpinDegrees);
    Tween rotate = Tweens::Rotate(transform, Vec3{rx, ry, rz}, kSellFlightSeconds).SetEase(Ease::Linear);
    Ref<StackHandler> self(this);
    Tween move = Tweens::Path(transform, waypoints, kSellFlightSeconds, PathSpace::World, kSellPathResolution)
                     .SetEase(Ease::OutQuad)
                     .OnComplete([self, piece] {
                         if (StackHandler* handler = self.Get()) {
                             handler->Arrive(piece);
                         }
                     });
    _sales.push_back(Sale{piece, Ref<ResourcesTaker>(&taker), move, rotate});
    // Pieces of the debug fill were landed without being accepted: they are in no other list.
    if (auto inStack = std::find(_allStackablesCollected.begin(), _allStackablesCollected.end(), piece);
        inStack != _allStackablesCollected.end()) {
        _allStackablesCollected.erase(inStack);
    }
    ArrangeStack();
}

void StackHandler::Arrive(StackableObject* piece) {
    auto sale =
        std::find_if(_sales.begin(), _sales.end(), [piece](const Sale& s) { return s.piece == piece; });
    if (sale == _sales.end()) {
        return;
    }
    Ref<ResourcesTaker> taker = sale->taker;
    _sales.erase(sale);
    HapticHandler::SmallHaptic();
    GameSounds::Play(GameSound::PieceDeliver);
    if (ResourcesTaker* store = taker.Get()) {
        store->DecreaseResourceCount(piece->type);
    }
    std::vector<StackableObject*>& accepted = _allResourcesCollected[piece->type];
    if (auto found = std::find(accepted.begin(), accepted.end(), piece); found != accepted.end()) {
        accepted.erase(found);
    }
    SetInPool(*piece);
    if (_signalBus) {
        _signalBus->Fire(UpdateResourceUI(CarriedCount(piece->type), piece->type));
    }
}

void StackHandler::ForgetLostSales() {
    for (auto sale = _sales.begin(); sale != _sales.end();) {
        if (sale->move.IsActive()) {
            ++sale;
            continue;
        }
        StackableObject* piece = sale->piece.Get();
        sale = _sales.erase(sale);
        if (!piece) {
            continue;
        }
        std::vector<StackableObject*>& accepted = _allResourcesCollected[piece->type];
        if (auto found = std::find(accepted.begin(), accepted.end(), piece); found != accepted.end()) {
            accepted.erase(found);
        }
        SetInPool(*piece);
    }
}

bool StackHandler::IsBeingSold(const StackableObject* piece) const {
    return std::any_of(_sales.begin(), _sales.end(), [piece](const Sale& s) { return s.piece == piece; });
}

int StackHandler::SellingTo(const ResourcesTaker& store, ResourceType type) const {
    return static_cast<int>(std::count_if(_sales.begin(), _sales.end(), [&](const Sale& s) {
        return s.taker == &store && s.move.IsActive() && s.piece && s.piece->type == type;
    }));
}

void StackHandler::SetInPool(StackableObject& obj) {
    if (PiecePoolObject* pool = obj.GetPoolObject()) {
        pool->ReturnToPool();
    } else {
        obj.GetGameObject()->SetActive(false);
    }
}

}  // namespace isles
