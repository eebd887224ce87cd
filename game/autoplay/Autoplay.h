#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/autoplay/Finger.h"
#include "game/autoplay/IslandMap.h"
#include "game/resources/ResourceType.h"

namespace isles {

class Cannon;
class GameObject;
class PlayerController;
class Scene;
class StackHandler;

// A bot that plays the active level as a person would, with one finger. It reads the scene to
// decide (where the resources, the house areas and their prices, the cannons, the islands, the
// enemies and the dragon are; which panel is shown) but acts only through pointer events handed to
// the input, the same way the window and scripted timelines do: it never changes the game's state
// itself. On each island it chops what the house areas and the cannon area there still need,
// carries it to them, boards the built cannon, stops the aiming slider high, steers the glide
// towards the cannon's target island, fights the enemies that come near, kills the dragon and
// presses the win panel's button.
//
// It decides from what the scene holds at each frame and from nothing random, so the same seed
// gives the same run.
class Autoplay final : public WorldSystem {
public:
    // Before the input samples its events, so that the finger's events of a frame apply in it.
    static constexpr int kOrder = Input::kOrder - 1;
    // The slider is stopped once its arrow is at least this far up the bar.
    static constexpr float kSliderStop = 0.9f;
    // Enemies closer than this are fought while there is work on the island.
    static constexpr float kFightRadius = 5.0f;
    // Levels of each house area paid on an island before the bot moves on (cannon areas are
    // always built): the first upgrade, and then on to the next island.
    static constexpr int kHouseLevels = 1;

    // One island the character stood on, in the order it reached them.
    struct IslandVisit {
        std::string name;
        // Game seconds at which the character reached the island, and left it (landed on
        // another or finished the level); none while it is still there.
        double arrived = 0.0;
        std::optional<double> left;
    };

    int Order() const override { return kOrder; }
    void SampleInput(World& world) override;
    void SceneLoaded(World& world, Scene& scene) override;

    // True once the win panel's button was pressed on the level being played.
    bool PressedNext() const { return _pressedNext; }
    // For the run summary: {"islands": [{"name": ..., "seconds": ...}, ...], "pressedNext": bool},
    // seconds being the game time spent on each island (until now for the island it is on).
    nlohmann::json Report(double now) const;

private:
    // What the character is after on the ground.
    struct Goal {
        enum class Kind { Idle, Strike, Collect, Pay, Board };
        Kind kind = Kind::Idle;
        Vec2 point;
        // Strike: how close to stand; Pay and Board: how far inside the zone counts as in.
        float reach = 0.0f;
        const GameObject* object = nullptr;
    };

    static Goal StrikeAt(const GameObject& object);
    void Act(World& world, Scene& scene);
    bool PressPanels(World& world, Scene& scene);
    void NoteIsland(const PlayerController& player, double now);
    // Stops a sliding aiming arrow high on its bar; false when none slides.
    bool StopSlider(World& world, Scene& scene);
    void Fly(World& world, Scene& scene, PlayerController& player);
    void Steer(World& world, PlayerController& player);
    Goal Plan(Scene& scene, const PlayerController& player, const Island& island, double now);
    std::optional<Goal> PlanHouses(Scene& scene, const PlayerController& player, const StackHandler& stack,
                                   const Island& island, double now);
    // Whether pieces lying at a place are given up on for now.
    bool Shunned(Vec2 place, double now);
    void Pursue(World& world, const PlayerController& player, const Goal& goal, const Island& island,
                double now);
    void Walk(World& world, Vec2 at, Vec2 to, const GameObject* goal, const Island& island, double now);

    Vec2 Anchor(const Input& input) const;
    float StickRadius(Scene& scene, const Input& input) const;

    Finger _finger;
    IslandMap _map;
    double _mapReadAt = -1.0;
    bool _sceneFresh = true;
    double _nextTap = 0.0;
    bool _pressedNext = false;
    std::vector<IslandVisit> _visits;
    // The island the last cannon boarded aims at, for the glide.
    std::string _flightTarget;
    // Walking: where the character stood a while ago, to notice it is stuck, and the detour.
    Vec2 _stuckProbe;
    double _stuckProbeAt = 0.0;
    double _detourUntil = 0.0;
    float _detourSide = 1.0f;
    int _detours = 0;
    // What the character is after, and since when; what it has given up on, and until when.
    struct Shun {
        Vec2 place;
        double until = 0.0;
    };
    const GameObject* _goalObject = nullptr;
    double _goalSince = 0.0;
    std::vector<Shun> _shunned;
    // Paying: the pieces carried when last counted, since when, and a step out of the zone.
    int _payCarried = -1;
    double _payStillSince = 0.0;
    double _stepOutUntil = 0.0;
};

}  // namespace isles
