#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Tween.h"

namespace isles {

class Transform;

// Which coordinates a path tween's points are in.
enum class PathSpace : unsigned char { World, Local };

// Reads or writes up to four floats of a generic tween's target (a float, a Vec3, a Color).
using TweenValueGetter = std::function<void(float* values)>;
using TweenValueSetter = std::function<void(const float* values)>;

// Runs the tweens of one world. Records live in a pool and are reused, so running tweens
// allocate nothing per frame. Frame tweens advance at the world's tween step, physics tweens at
// each physics step, in the order they were made; a tween made during a step first moves at
// the next one. A tween whose target is destroyed ends silently. Game code makes tweens through
// Tweens (Tweens.h); this is the system behind it.
class TweenEngine final : public WorldSystem {
public:
    // Early in each step: physics-step tweens place bodies before the simulation, frame tweens
    // run before the animators.
    static constexpr int kOrder = -100;

    explicit TweenEngine(World& world);
    ~TweenEngine() override;
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // The tween engine of the current world, added to it when missing; nullptr without a world.
    static TweenEngine* Current();
    // The tween engine of world, added when missing.
    static TweenEngine& Of(World& world);

    int Order() const override { return kOrder; }
    void FixedStep(World& world) override;
    void FrameStep(World& world) override;

    // Moves the world or local position, or scales the local scale, of transform to a target
    // over duration seconds.
    enum class TransformProperty : unsigned char { Position, LocalPosition, LocalScale };
    Tween Start(Transform& transform, TransformProperty property, Vec3 to, float duration);
    // Turns the world or local rotation of transform to a target, the shortest way.
    Tween StartRotation(Transform& transform, bool local, Quat to, float duration);
    // Moves transform along a Catmull-Rom curve from where it is at the tween's start through
    // waypoints (a first waypoint on the start point is not repeated), at constant speed.
    Tween StartPath(Transform& transform, std::span<const Vec3> waypoints, float duration, PathSpace space,
                    int resolution);
    // Tweens count (1 to 4) floats read by get and written by set, ending when target is destroyed.
    Tween StartValues(Object& target, int count, const float* to, TweenValueGetter get, TweenValueSetter set,
                      float duration);

    // Ends every tween without completing it.
    void KillAll();
    // Ends every tween on target (the transform, for transform tweens); returns how many.
    int KillTarget(const Object& target, bool complete);
    // Running tweens (waiting ones included).
    std::size_t ActiveCount() const;
    // Records in the pool, running or free.
    std::size_t PoolSize() const { return _records.size(); }

private:
    friend class Tween;

    enum class Property : unsigned char {
        Position,
        LocalPosition,
        Rotation,
        LocalRotation,
        LocalScale,
        Path,
        LocalPath,
        Values
    };

    // What the update loop reads for every tween, kept small and together.
    struct Record {
        double start = 0.0;
        float delay = 0.0f;
        float duration = 0.0f;
        // 1 / duration: the step multiplies rather than divides.
        float inverseDuration = 0.0f;
        std::uint32_t generation = 1;
        // Object::LivesEnded when the target was last known alive.
        std::uint32_t checkedLives = 0;
        Ease ease = Ease::OutQuad;
        Property property = Property::Position;
        TweenUpdate update = TweenUpdate::Frame;
        bool running = false;
        bool started = false;
        unsigned char valueCount = 0;
        Object* target = nullptr;
        float from[4] = {};
        float to[4] = {};
    };
    // What only some tweens use, apart from the hot records.
    struct Extra {
        // The target's life token, read only after some object has been destroyed.
        std::weak_ptr<const void> life;
        std::function<void()> onComplete;
        TweenValueGetter get;
        TweenValueSetter set;
        std::vector<Vec3> waypoints;
        CatmullRomPath path;
        int resolution = CatmullRomPath::kDefaultResolution;
    };
    struct Slot {
        std::uint32_t index;
        std::uint32_t generation;
    };
    // Holds releases of records back while user code may be running inside one of them.
    class BusyScope;

    static TweenEngine* FindById(std::uint32_t id);
    Tween Allocate(Object& target, Property property, float duration);
    double Clock(TweenUpdate update) const;
    const Record* Find(std::uint32_t index, std::uint32_t generation) const;
    bool TargetGone(std::uint32_t index) const { return _extras[index].life.expired(); }
    Record* Find(std::uint32_t index, std::uint32_t generation);
    void Advance(TweenUpdate update);
    void Capture(std::uint32_t index);
    void Apply(std::uint32_t index, float eased);
    // Ends a tween; with complete it applies the end value and calls OnComplete.
    void Finish(std::uint32_t index, bool complete);
    void Free(std::uint32_t index);
    void Release(std::uint32_t index);
    // Runs user code (a callback, getter or setter), logging what it throws.
    template <typename F>
    static void Call(F&& code, const char* what);

    const Time& _time;
    std::uint32_t _id;
    std::vector<Record> _records;
    // A deque: user code running inside an extra's function may add tweens without moving it.
    std::deque<Extra> _extras;
    std::vector<std::uint32_t> _free;
    // Running tweens in the order they were made; stale slots are dropped after each step.
    std::vector<Slot> _active;
    std::vector<std::uint32_t> _pendingRelease;
    int _busy = 0;
    bool _stale = false;
};

}  // namespace isles
