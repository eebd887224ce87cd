#include "game/autoplay/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transcendental.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "framework/flow/FinishLevelHandler.h"
#include "framework/flow/FinishView.h"
#include "framework/flow/StartMenu.h"
#include "game/enemies/Dragon.h"
#include "game/player/MovementHandler.h"
#include "game/player/PlayerController.h"
#include "game/resources/DestroyableObject.h"
#include "game/resources/HouseArea.h"
#include "game/resources/IEnemy.h"
#include "game/resources/ResourceTakerTrigger.h"
#include "game/resources/ResourcesTaker.h"
#include "game/resources/StackHandler.h"
#include "game/resources/StackableObject.h"
#include "game/travel/Arrow.h"
#include "game/travel/Cannon.h"
#include "game/travel/CannonTrigger.h"

namespace isles {

namespace {

// Seconds between two readings of the islands and their obstacles (cannons get built, trees
// fall and grow again).
constexpr double kMapInterval = 0.5;
// Seconds between two taps on the same panel, in case one went unheard.
constexpr double kTapInterval = 1.0;
// How near the character stands to what it strikes, beyond the target's own size: its own
// half-width and a short gap, well inside the reach of its axe and of its search for targets.
constexpr float kStrikeReach = 0.9f;
// The character faces a target within this many degrees to strike it.
constexpr float kFacingDegrees = 35.0f;
// Pieces lying this close are picked up on the way; one not reached in kCollectPatience seconds
// is left alone for kShunSeconds.
constexpr float kCollectRadius = 8.0f;
constexpr double kCollectPatience = 4.0;
constexpr double kShunSeconds = 15.0;
// Pieces this close to one given up on are given up on too: they lie in the same trap.
constexpr float kShunRadius = 2.0f;
// A sale counts the pieces landed on the back when the character steps into the zone: standing
// there this long with nothing leaving the stack, it steps out and in again.
constexpr double kPayPatience = 1.5;
constexpr double kStepOutSeconds = 0.8;
// How far inside an island's edge the character keeps.
constexpr float kEdgeMargin = 0.8f;
// Walking slower than this (metres in kStuckSeconds) is being stuck against something.
constexpr float kStuckDistance = 0.3f;
constexpr double kStuckSeconds = 0.75;
constexpr double kDetourSeconds = 0.6;
// Glide steering: degrees of turn per physics step for each degree off course, and at most.
constexpr float kSteerGain = 0.15f;
constexpr float kSteerMax = 2.5f;
// The steering finger is set down again before it drifts this far (a fraction of the screen's
// width) from the middle.
constexpr float kSteerReach = 0.3f;

float Degrees(float radians) {
    return radians * 180.0f / std::numbers::pi_v<float>;
}

// Heading in degrees of a direction on the ground, as the character's yaw counts it (0 along +z,
// 90 along +x).
float Yaw(Vec2 direction) {
    return Degrees(Atan2(direction.x, direction.y));
}

float WrapDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    return (degrees < 0.0f ? degrees + 360.0f : degrees) - 180.0f;
}

Vec2 Centre(const RectTransform& rect) {
    std::optional<Rect> screen = rect.ScreenRect();
    return screen ? Vec2{screen->x + screen->width / 2, screen->y + screen->height / 2} : Vec2{};
}

// The kind of piece a resource breaks into, or none for things that leave no piece.
std::optional<ResourceType> PieceKind(const DestroyableObject& object) {
    if (dynamic_cast<const IEnemy*>(&object)) {
        return std::nullopt;
    }
    const StackableObject* piece = object.PieceTemplate();
    return piece ? std::optional<ResourceType>(piece->type) : std::nullopt;
}

// The zone where a taker is paid: its trigger's centre on the ground and its half-size.
std::optional<std::pair<Vec2, float>> ZoneOf(const ResourcesTaker& taker) {
    auto* trigger = taker.GetGameObject()->GetComponentInChildren<ResourceTakerTrigger>();
    auto* box = trigger ? trigger->GetGameObject()->GetComponent<BoxCollider>() : nullptr;
    if (!box) {
        return std::nullopt;
    }
    Bounds bounds = Bounds(box->Center(), box->Size()).Transformed(*box->GetTransform());
    return std::pair{Flat(bounds.center), std::min(bounds.extents.x, bounds.extents.z)};
}

}  // namespace

void Autoplay::SceneLoaded(World&, Scene&) {
    _sceneFresh = true;
}

nlohmann::json Autoplay::Report(double now) const {
    nlohmann::json islands = nlohmann::json::array();
    for (const IslandVisit& visit : _visits) {
        double until = visit.left.value_or(now);
        // Rounded to the frame, so that the report reads the same in every build.
        islands.push_back(
            {{"name", visit.name}, {"seconds", std::round((until - visit.arrived) * 1000.0) / 1000.0}});
    }
    return {{"islands", islands}, {"pressedNext", _pressedNext}};
}

void Autoplay::SampleInput(World& world) {
    Scene* scene = world.ActiveScene();
    if (!scene) {
        return;
    }
    if (_sceneFresh) {
        _sceneFresh = false;
        _finger = {};
        _visits.clear();
        _pressedNext = false;
        _flightTarget.clear();
        _mapReadAt = -1.0;
        _nextTap = 0.0;
        _goalObject = nullptr;
        _shunned.clear();
    }
    Act(world, *scene);
}

Vec2 Autoplay::Anchor(const Input& input) const {
    // Low in the middle of the screen, where a thumb rests and no button is.
    return {input.ScreenSize().x * 0.5f, input.ScreenSize().y * 0.3f};
}

float Autoplay::StickRadius(Scene& scene, const Input& input) const {
    auto* stick = scene.FindObjectOfType<Joystick>(true);
    return stick ? stick->RadiusOnScreen(input) : 100.0f * Input::LayoutScale(input.ScreenSize());
}

bool Autoplay::PressPanels(World& world, Scene& scene) {
    Input& input = Input::Of(world);
    double now = world.GetTime().unscaledTime;
    for (FinishView* view : scene.FindObjectsOfType<FinishView>()) {
        GameObject* shown = view->View();
        if (!shown || !shown->ActiveInHierarchy()) {
            continue;
        }
        auto* button = shown->GetComponentInChildren<Button>();
        auto* rect = button ? button->GetGameObject()->GetComponent<RectTransform>() : nullptr;
        if (rect && now >= _nextTap) {
            _finger.Tap(input, Centre(*rect));
            _nextTap = now + kTapInterval;
            auto* handler = scene.FindObjectOfType<FinishLevelHandler>();
            _pressedNext = _pressedNext || (handler && handler->Outcome().value_or(false));
        }
        return true;
    }
    for (StartMenu* menu : scene.FindObjectsOfType<StartMenu>()) {
        if (!menu->IsTap) {
            continue;
        }
        if (now >= _nextTap) {
            _finger.Tap(input, input.ScreenSize() * 0.5f);
            _nextTap = now + kTapInterval * 0.5;
        }
        return true;
    }
    return false;
}

void Autoplay::Act(World& world, Scene& scene) {
    Input& input = Input::Of(world);
    double now = world.GetTime().time;
    if (_mapReadAt < 0.0 || now >= _mapReadAt + kMapInterval) {
        _map.Read(scene);
        _mapReadAt = now;
    }
    if (PressPanels(world, scene)) {
        return;
    }
    auto* player = scene.FindObjectOfType<PlayerController>();
    if (!player) {
        _finger.Lift(input);
        return;
    }
    NoteIsland(*player, now);
    if (player->Finished()) {
        _finger.Lift(input);
        return;
    }
    if (StopSlider(world, scene)) {
        return;
    }
    if (player->State() == PlayerState::Fly) {
        Fly(world, scene, *player);
        return;
    }
    Vec2 at = Flat(player->GetTransform()->Position());
    const Island* island = _map.IslandAt(at, -0.5f);
    if (!player->CanControl() || !island) {
        _finger.Lift(input);
        return;
    }
    Goal goal = Plan(scene, *player, *island, now);
    // A piece that cannot be reached (caught behind a rock, at the very edge) is given up for a
    // while rather than walked at for ever.
    if (goal.object != _goalObject) {
        _goalObject = goal.object;
        _goalSince = now;
    } else if (goal.kind == Goal::Kind::Collect && now - _goalSince > kCollectPatience) {
        _shunned.push_back({goal.point, now + kShunSeconds});
        _goalObject = nullptr;
    }
    Pursue(world, *player, goal, *island, now);
}

void Autoplay::NoteIsland(const PlayerController& player, double now) {
    if (player.Finished()) {
        if (!_visits.empty() && !_visits.back().left) {
            _visits.back().left = now;
        }
        return;
    }
    if (player.State() == PlayerState::Fly) {
        return;
    }
    const Island* island = _map.IslandAt(Flat(player.GetTransform()->Position()));
    if (!island || (!_visits.empty() && _visits.back().name == island->name && !_visits.back().left)) {
        return;
    }
    if (!_visits.empty() && !_visits.back().left) {
        _visits.back().left = now;
    }
    _visits.push_back({island->name, now, std::nullopt});
}

bool Autoplay::StopSlider(World& world, Scene& scene) {
    Input& input = Input::Of(world);
    for (Arrow* arrow : scene.FindObjectsOfType<Arrow>()) {
        if (!arrow->Sliding()) {
            continue;
        }
        // A finger still down from the walk into the cannon is lifted first: only a new touch
        // stops the arrow.
        if (_finger.Held()) {
            _finger.Lift(input);
        } else if (arrow->Place() >= kSliderStop) {
            _finger.Tap(input, Anchor(input));
        }
        return true;
    }
    return false;
}

void Autoplay::Fly(World& world, Scene&, PlayerController& player) {
    Input& input = Input::Of(world);
    auto* movement = player.GetGameObject()->GetComponent<MovementHandler>();
    if (movement && movement->CanControlFly()) {
        Steer(world, player);
    } else {
        _finger.Lift(input);
    }
}

void Autoplay::Steer(World& world, PlayerController& player) {
    Input& input = Input::Of(world);
    Transform* transform = player.GetTransform();
    Vec2 at = Flat(transform->Position());
    const Island* target = nullptr;
    for (const Island& island : _map.Islands()) {
        if (island.name == _flightTarget) {
            target = &island;
        }
    }
    if (!target) {
        // No cannon named where it aims: the nearest island ahead that is not the one left.
        float best = std::numeric_limits<float>::max();
        std::string left = _visits.empty() ? std::string() : _visits.back().name;
        Vec2 forward = Flat(transform->Forward());
        for (const Island& island : _map.Islands()) {
            float distance = Vec2::Distance(island.Centre(), at);
            if (island.name != left && Vec2::Dot(island.Centre() - at, forward) > 0.0f && distance < best) {
                best = distance;
                target = &island;
            }
        }
    }
    if (!target) {
        _finger.Lift(input);
        return;
    }
    float error = WrapDegrees(Yaw(target->Centre() - at) - transform->EulerAngles().y);
    float turn = std::clamp(error * kSteerGain, -kSteerMax, kSteerMax);
    float dt = world.GetTime().deltaTime;
    float drag = dt > 0.0f ? turn / (dt * MovementHandler::kDragTurnRate) : 0.0f;
    Vec2 middle = Anchor(input);
    if (!_finger.Held()) {
        _finger.Press(input, middle);
        return;
    }
    Vec2 next = _finger.Position() + Vec2{drag, 0.0f};
    if (std::abs(next.x - middle.x) > input.ScreenSize().x * kSteerReach) {
        _finger.Lift(input);
        return;
    }
    _finger.MoveTo(input, next);
}

Autoplay::Goal Autoplay::StrikeAt(const GameObject& object) {
    return Goal{Goal::Kind::Strike, Flat(object.GetTransform()->Position()),
                IslandMap::RadiusOf(object) + kStrikeReach, &object};
}

Autoplay::Goal Autoplay::Plan(Scene& scene, const PlayerController& player, const Island& island,
                              double now) {
    Vec2 at = Flat(player.GetTransform()->Position());
    std::vector<DestroyableObject*> destroyables = scene.FindObjectsOfType<DestroyableObject>();
    auto strike = [&](const DestroyableObject& target) { return StrikeAt(*target.GetGameObject()); };

    // Enemies that come near are fought while there is work here (walking on with one behind
    // costs health), but not on the way to a cannon: the character outruns them.
    const DestroyableObject* nearest = nullptr;
    float nearestDistance = kFightRadius;
    for (const DestroyableObject* object : destroyables) {
        Vec2 where = Flat(object->GetTransform()->Position());
        float distance = Vec2::Distance(where, at);
        if (dynamic_cast<const IEnemy*>(object) && object->ReturnIfIsAlive() &&
            island.Contains(where, -1.0f) && distance < nearestDistance) {
            nearest = object;
            nearestDistance = distance;
        }
    }

    if (auto* stack = player.GetGameObject()->GetComponent<StackHandler>()) {
        if (std::optional<Goal> goal = PlanHouses(scene, player, *stack, island, now)) {
            return nearest ? strike(*nearest) : *goal;
        }
    }

    for (const DestroyableObject* object : destroyables) {
        if (dynamic_cast<const Dragon*>(object) && object->ReturnIfIsAlive() &&
            island.Contains(Flat(object->GetTransform()->Position()), -1.0f)) {
            return strike(nearest ? *nearest : *object);
        }
    }

    // Off to the next island: the cannon whose entry is open, one aiming at an island not yet
    // visited first.
    const CannonTrigger* entry = nullptr;
    bool entryNew = false;
    for (Cannon* cannon : scene.FindObjectsOfType<Cannon>()) {
        auto* trigger = cannon->GetGameObject()->GetComponentInChildren<CannonTrigger>();
        if (!trigger || !island.Contains(Flat(cannon->GetTransform()->Position()))) {
            continue;
        }
        const Island* target = cannon->TargetIsland() ? _map.IslandOf(*cannon->TargetIsland()) : nullptr;
        bool visited = target && std::any_of(_visits.begin(), _visits.end(), [&](const IslandVisit& visit) {
                           return visit.name == target->name;
                       });
        if (!entry || (!visited && !entryNew)) {
            entry = trigger;
            entryNew = !visited;
            _flightTarget = target ? target->name : std::string();
        }
    }
    if (entry) {
        const GameObject& object = *entry->GetGameObject();
        return Goal{Goal::Kind::Board, Flat(object.GetTransform()->Position()), 0.3f, &object};
    }
    return {};
}

bool Autoplay::Shunned(Vec2 place, double now) {
    std::erase_if(_shunned, [now](const Shun& shun) { return shun.until <= now; });
    return std::any_of(_shunned.begin(), _shunned.end(),
                       [&](const Shun& shun) { return Vec2::Distance(shun.place, place) < kShunRadius; });
}

std::optional<Autoplay::Goal> Autoplay::PlanHouses(Scene& scene, const PlayerController& player,
                                                   const StackHandler& stack, const Island& island,
                                                   double now) {
    Vec2 at = Flat(player.GetTransform()->Position());
    std::vector<DestroyableObject*> destroyables = scene.FindObjectsOfType<DestroyableObject>();
    auto onIsland = [&](const Component& component) {
        return island.Contains(Flat(component.GetTransform()->Position()), -0.5f);
    };
    auto obtainable = [&](ResourceType kind) {
        return std::any_of(destroyables.begin(), destroyables.end(), [&](const DestroyableObject* object) {
            return PieceKind(*object) == kind && onIsland(*object);
        });
    };
    // Houses first, to the levels wanted; then the cannon areas, which lead on.
    std::vector<HouseArea*> areas;
    for (HouseArea* area : scene.FindObjectsOfType<HouseArea>()) {
        if (!area->IsFinished() && area->CurrentTaker() && onIsland(*area) &&
            (area->IsCannon() || area->HouseUpgradeIndex() < kHouseLevels)) {
            areas.push_back(area);
        }
    }
    std::stable_partition(areas.begin(), areas.end(),
                          [](const HouseArea* area) { return !area->IsCannon(); });

    int limit = stack.ReturnResourceLimiter();
    for (const HouseArea* area : areas) {
        const ResourcesTaker& taker = *area->CurrentTaker();
        std::optional<std::pair<Vec2, float>> zone = ZoneOf(taker);
        ResourceCounts needs = taker.ReturnNeededResource();
        if (!zone || needs.empty() || !std::all_of(needs.begin(), needs.end(), [&](const auto& need) {
                return obtainable(need.first);
            })) {
            continue;
        }
        Goal pay{Goal::Kind::Pay, zone->first, zone->second, taker.GetGameObject()};
        bool carriesNeeded = std::any_of(
            needs.begin(), needs.end(), [&](const auto& need) { return stack.CarriedCount(need.first) > 0; });
        // In the zone with something it takes: stay while the pieces fly over.
        if (carriesNeeded && Vec2::Distance(at, zone->first) < zone->second) {
            return pay;
        }
        std::vector<ResourceType> gather;
        for (const auto& [kind, need] : needs) {
            if (stack.AcceptedCount(kind) < std::min(need, limit)) {
                gather.push_back(kind);
            }
        }
        if (gather.empty()) {
            return pay;
        }
        auto wanted = [&](ResourceType kind) {
            return std::find(gather.begin(), gather.end(), kind) != gather.end();
        };
        const StackableObject* piece = nullptr;
        float pieceDistance = kCollectRadius;
        for (const StackableObject* lying : StackableObject::LyingPieces()) {
            float distance = Vec2::Distance(Flat(lying->GetTransform()->Position()), at);
            Vec2 where = Flat(lying->GetTransform()->Position());
            // Pieces wedged against a rock or a house, or at the very edge, are left lying.
            if (lying->GetGameObject()->GetScene() == &scene && wanted(lying->type) &&
                island.Contains(where, kEdgeMargin) && !_map.Blocked(where) && !Shunned(where, now) &&
                distance < pieceDistance) {
                piece = lying;
                pieceDistance = distance;
            }
        }
        if (piece) {
            return Goal{Goal::Kind::Collect, Flat(piece->GetTransform()->Position()), 0.5f,
                        piece->GetGameObject()};
        }
        // The nearest resource of a kind still wanted; a fallen one grows again where it stood.
        const DestroyableObject* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        bool bestAlive = false;
        for (const DestroyableObject* object : destroyables) {
            std::optional<ResourceType> kind = PieceKind(*object);
            if (!kind || !wanted(*kind) || !onIsland(*object)) {
                continue;
            }
            float distance = Vec2::Distance(Flat(object->GetTransform()->Position()), at);
            bool alive = object->ReturnIfIsAlive();
            if ((alive && !bestAlive) || (alive == bestAlive && distance < bestDistance)) {
                best = object;
                bestDistance = distance;
                bestAlive = alive;
            }
        }
        if (!bestAlive && carriesNeeded) {
            return pay;
        }
        return StrikeAt(*best->GetGameObject());
    }
    return std::nullopt;
}

void Autoplay::Pursue(World& world, const PlayerController& player, const Goal& goal, const Island& island,
                      double now) {
    Input& input = Input::Of(world);
    Transform* transform = player.GetTransform();
    Vec2 at = Flat(transform->Position());
    float distance = Vec2::Distance(at, goal.point);
    switch (goal.kind) {
        case Goal::Kind::Idle:
            _finger.Lift(input);
            return;
        case Goal::Kind::Pay:
            if (now < _stepOutUntil) {
                Vec2 away = at - goal.point;
                Vec2 out = goal.point + (away.Length() > 1e-3f ? away.Normalized() : Vec2{1.0f, 0.0f}) *
                                            (goal.reach + 1.5f);
                Walk(world, at, out, goal.object, island, now);
                return;
            }
            if (distance < std::max(0.2f, goal.reach - 0.5f)) {
                int carried =
                    player.GetGameObject()->GetComponent<StackHandler>()->ReturnOverallAmountOfResources();
                if (carried != _payCarried) {
                    _payCarried = carried;
                    _payStillSince = now;
                } else if (now - _payStillSince > kPayPatience) {
                    _stepOutUntil = now + kStepOutSeconds;
                    _payStillSince = now + kStepOutSeconds;
                }
                _finger.Lift(input);
                return;
            }
            Walk(world, at, goal.point, goal.object, island, now);
            return;
        case Goal::Kind::Board:
        case Goal::Kind::Collect:
            // Well inside the zone (or on the piece), the finger is lifted and the zone does its work.
            if (distance < std::max(0.2f, goal.reach - 0.5f)) {
                _finger.Lift(input);
                return;
            }
            Walk(world, at, goal.point, goal.object, island, now);
            return;
        case Goal::Kind::Strike: {
            if (distance > goal.reach) {
                Walk(world, at, goal.point, goal.object, island, now);
                return;
            }
            Vec2 toTarget = goal.point - at;
            float facing = WrapDegrees(Yaw(toTarget) - transform->EulerAngles().y);
            if (std::abs(facing) <= kFacingDegrees) {
                _finger.Lift(input);
                return;
            }
            // Turned away: a touch towards the target turns the character, the lift then strikes.
            if (!_finger.Held()) {
                _finger.Press(input, Anchor(input));
                return;
            }
            Vec2 stick = toTarget.Normalized() * (StickRadius(*world.ActiveScene(), input) * 0.5f);
            _finger.MoveTo(input, Anchor(input) + stick);
            return;
        }
    }
}

void Autoplay::Walk(World& world, Vec2 at, Vec2 to, const GameObject* goal, const Island& island,
                    double now) {
    Input& input = Input::Of(world);
    Vec2 heading = _map.Heading(at, island.Clamp(to, kEdgeMargin), goal, &island);
    if (!_finger.Held()) {
        _finger.Press(input, Anchor(input));
        _stuckProbe = at;
        _stuckProbeAt = now;
        return;
    }
    if (now - _stuckProbeAt >= kStuckSeconds) {
        if (Vec2::Distance(at, _stuckProbe) < kStuckDistance && now >= _detourUntil) {
            // One side first; stuck again, the other, and so on every second time.
            _detourUntil = now + kDetourSeconds;
            _detourSide = (++_detours % 2 == 0) ? -_detourSide : _detourSide;
        }
        _stuckProbe = at;
        _stuckProbeAt = now;
    }
    if (now < _detourUntil) {
        // Back the way it came and to one side: out of the corner that holds the character.
        heading =
            Vec2{-heading.x - heading.y * _detourSide, -heading.y + heading.x * _detourSide}.Normalized();
    }
    float radius = StickRadius(*world.ActiveScene(), input);
    _finger.MoveTo(input, Anchor(input) + heading * radius);
}

}  // namespace isles
