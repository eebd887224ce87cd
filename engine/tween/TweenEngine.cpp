#include "engine/tween/TweenEngine.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace isles {

namespace {

// Clock times are sums of float steps: allow for their rounding when a tween ends.
constexpr double kTimeEpsilon = 1e-6;
// How many tweens ahead the update loop asks for its targets' memory.
constexpr std::size_t kPrefetchDistance = 32;
// A transform's position, rotation, scale and parent pointer: the first bytes after its
// Component part (a prefetch hint only; another layout costs speed, never correctness).
constexpr std::size_t kPlacementBytes = 48;

std::vector<std::pair<std::uint32_t, TweenEngine*>>& Engines() {
    static std::vector<std::pair<std::uint32_t, TweenEngine*>> engines;
    return engines;
}

void Store(float* out, Vec3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

void Store(float* out, Quat q) {
    out[0] = q.x;
    out[1] = q.y;
    out[2] = q.z;
    out[3] = q.w;
}

// The target of a transform tween (never called for value tweens, whose targets are others).
Transform& AsTransform(Object* target) {
    return *static_cast<Transform*>(target);
}

Vec3 AsVec3(const float* values) {
    return {values[0], values[1], values[2]};
}

Quat AsQuat(const float* values) {
    return {values[0], values[1], values[2], values[3]};
}

}  // namespace

class TweenEngine::BusyScope {
public:
    explicit BusyScope(TweenEngine& engine) : _engine(engine) { ++_engine._busy; }
    ~BusyScope() {
        if (--_engine._busy == 0) {
            std::vector<std::uint32_t>& pending = _engine._pendingRelease;
            for (std::size_t i = 0; i < pending.size(); ++i) {
                _engine.Release(pending[i]);
            }
            pending.clear();
        }
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    TweenEngine& _engine;
};

template <typename F>
void TweenEngine::Call(F&& code, const char* what) {
    try {
        code();
    } catch (const std::exception& failure) {
        Log::Error("A tween's {} failed: {}", what, failure.what());
    } catch (...) {
        Log::Error("A tween's {} failed", what);
    }
}

TweenEngine::TweenEngine(World& world) : _time(world.GetTime()) {
    static std::uint32_t nextId = 1;
    _id = nextId++;
    Engines().emplace_back(_id, this);
}

TweenEngine::~TweenEngine() {
    std::erase_if(Engines(), [&](const auto& entry) { return entry.second == this; });
}

TweenEngine* TweenEngine::FindById(std::uint32_t id) {
    for (const auto& [engineId, engine] : Engines()) {
        if (engineId == id) {
            return engine;
        }
    }
    return nullptr;
}

TweenEngine* TweenEngine::Current() {
    World* world = World::Current();
    return world ? &Of(*world) : nullptr;
}

TweenEngine& TweenEngine::Of(World& world) {
    if (TweenEngine* engine = world.GetSystem<TweenEngine>()) {
        return *engine;
    }
    return *world.AddSystem(std::make_unique<TweenEngine>(world));
}

double TweenEngine::Clock(TweenUpdate update) const {
    return update == TweenUpdate::Frame ? _time.time : _time.fixedTime;
}

const TweenEngine::Record* TweenEngine::Find(std::uint32_t index, std::uint32_t generation) const {
    if (index >= _records.size()) {
        return nullptr;
    }
    const Record& record = _records[index];
    return record.running && record.generation == generation ? &record : nullptr;
}

TweenEngine::Record* TweenEngine::Find(std::uint32_t index, std::uint32_t generation) {
    return const_cast<Record*>(std::as_const(*this).Find(index, generation));
}

Tween TweenEngine::Allocate(Object& target, Property property, float duration) {
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_records.size());
        _records.emplace_back();
        _extras.emplace_back();
    }
    Record& record = _records[index];
    std::uint32_t generation = record.generation;
    record = Record{};
    record.generation = generation;
    record.property = property;
    record.duration = std::max(duration, 0.0f);
    record.inverseDuration = record.duration > 0.0f ? 1.0f / record.duration : 0.0f;
    record.start = Clock(TweenUpdate::Frame);
    record.running = true;
    record.target = &target;
    _extras[index].life = target.LifeToken();
    record.checkedLives = static_cast<std::uint32_t>(Object::LivesEnded());
    _active.push_back({index, generation});
    return Tween(_id, index, generation);
}

Tween TweenEngine::Start(Transform& transform, TransformProperty property, Vec3 to, float duration) {
    Property kind = property == TransformProperty::Position        ? Property::Position
                    : property == TransformProperty::LocalPosition ? Property::LocalPosition
                                                                   : Property::LocalScale;
    Tween tween = Allocate(transform, kind, duration);
    Store(_records[tween._index].to, to);
    return tween;
}

Tween TweenEngine::StartRotation(Transform& transform, bool local, Quat to, float duration) {
    Tween tween = Allocate(transform, local ? Property::LocalRotation : Property::Rotation, duration);
    Store(_records[tween._index].to, to.Normalized());
    return tween;
}

Tween TweenEngine::StartPath(Transform& transform, std::span<const Vec3> waypoints, float duration,
                             PathSpace space, int resolution) {
    Tween tween =
        Allocate(transform, space == PathSpace::Local ? Property::LocalPath : Property::Path, duration);
    Extra& extra = _extras[tween._index];
    extra.waypoints.assign(waypoints.begin(), waypoints.end());
    extra.resolution = resolution;
    return tween;
}

Tween TweenEngine::StartValues(Object& target, int count, const float* to, TweenValueGetter get,
                               TweenValueSetter set, float duration) {
    Tween tween = Allocate(target, Property::Values, duration);
    Record& record = _records[tween._index];
    record.valueCount = static_cast<unsigned char>(std::clamp(count, 1, 4));
    std::copy(to, to + record.valueCount, record.to);
    Extra& extra = _extras[tween._index];
    extra.get = std::move(get);
    extra.set = std::move(set);
    return tween;
}

void TweenEngine::FixedStep(World&) {
    Advance(TweenUpdate::Physics);
}

void TweenEngine::FrameStep(World&) {
    Advance(TweenUpdate::Frame);
}

void TweenEngine::Advance(TweenUpdate update) {
    BusyScope busy(*this);
    double now = Clock(update);
    // Each life token is looked at only after some object has been destroyed; only user code
    // (callbacks, getters, setters) can destroy one during the pass, so the count is read again
    // after it runs.
    auto lives = static_cast<std::uint32_t>(Object::LivesEnded());
    // Tweens made by callbacks during this pass join the list behind `count` and wait.
    std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kPrefetchDistance < count) {
            // Targets lie all over the heap: ask early for the transform fields a step reads and
            // writes, so that the loop does not wait for memory.
            const Record& ahead = _records[_active[i + kPrefetchDistance].index];
            if (ahead.property != Property::Values) {
                const char* placement = reinterpret_cast<const char*>(ahead.target) + sizeof(Component);
                __builtin_prefetch(placement, 1);
                __builtin_prefetch(placement + kPlacementBytes - 1, 1);
            }
        }
        Slot slot = _active[i];
        Record& record = _records[slot.index];
        if (record.generation != slot.generation || record.update != update) {
            continue;
        }
        double elapsed = now - record.start;
        if (elapsed <= 0.0) {
            continue;
        }
        if (record.checkedLives != lives) {
            if (TargetGone(slot.index)) {
                Free(slot.index);
                continue;
            }
            record.checkedLives = lives;
        }
        double running = elapsed - record.delay;
        if (running + kTimeEpsilon < 0.0) {
            continue;
        }
        if (running + kTimeEpsilon >= record.duration) {
            Finish(slot.index, true);
            lives = static_cast<std::uint32_t>(Object::LivesEnded());
            continue;
        }
        bool userCode = record.property == Property::Values;
        if (!record.started) {
            Capture(slot.index);
        }
        // A getter run by Capture may have ended this tween or moved the records.
        Record& current = _records[slot.index];
        if (current.generation == slot.generation) {
            Apply(slot.index,
                  EvaluateEase(current.ease, static_cast<float>(running) * current.inverseDuration));
        }
        if (userCode) {
            lives = static_cast<std::uint32_t>(Object::LivesEnded());
        }
    }
    if (_stale) {
        std::erase_if(_active,
                      [&](const Slot& slot) { return _records[slot.index].generation != slot.generation; });
        _stale = false;
    }
}

void TweenEngine::Capture(std::uint32_t index) {
    Record& record = _records[index];
    record.started = true;
    switch (record.property) {
        case Property::Position:
            Store(record.from, AsTransform(record.target).Position());
            break;
        case Property::LocalPosition:
            Store(record.from, AsTransform(record.target).LocalPosition());
            break;
        case Property::Rotation:
            Store(record.from, AsTransform(record.target).Rotation());
            break;
        case Property::LocalRotation:
            Store(record.from, AsTransform(record.target).LocalRotation());
            break;
        case Property::LocalScale:
            Store(record.from, AsTransform(record.target).LocalScale());
            break;
        case Property::Path:
        case Property::LocalPath: {
            Extra& extra = _extras[index];
            Vec3 start = record.property == Property::Path ? AsTransform(record.target).Position()
                                                           : AsTransform(record.target).LocalPosition();
            // The start joins the waypoints in place, so the kept storage is reused.
            std::vector<Vec3>& points = extra.waypoints;
            if (points.empty() || (points.front() - start).SqrLength() > 1e-10f) {
                points.insert(points.begin(), start);
            }
            extra.path.Build(points, extra.resolution);
            break;
        }
        case Property::Values: {
            float values[4] = {};
            Call([&] { _extras[index].get(values); }, "value getter");
            // The getter may have made tweens and so moved the records.
            std::copy(values, values + 4, _records[index].from);
            break;
        }
    }
}

void TweenEngine::Apply(std::uint32_t index, float eased) {
    Record& record = _records[index];
    switch (record.property) {
        case Property::Position: {
            Transform& transform = AsTransform(record.target);
            Vec3 position = Vec3::LerpUnclamped(AsVec3(record.from), AsVec3(record.to), eased);
            // A root's world position is its local one: no walk up the hierarchy needed.
            transform.Parent() ? transform.SetPosition(position) : transform.SetLocalPosition(position);
            break;
        }
        case Property::LocalPosition:
            AsTransform(record.target)
                .SetLocalPosition(Vec3::LerpUnclamped(AsVec3(record.from), AsVec3(record.to), eased));
            break;
        case Property::Rotation:
            AsTransform(record.target)
                .SetRotation(Quat::SlerpUnclamped(AsQuat(record.from), AsQuat(record.to), eased));
            break;
        case Property::LocalRotation:
            AsTransform(record.target)
                .SetLocalRotation(Quat::SlerpUnclamped(AsQuat(record.from), AsQuat(record.to), eased));
            break;
        case Property::LocalScale:
            AsTransform(record.target)
                .SetLocalScale(Vec3::LerpUnclamped(AsVec3(record.from), AsVec3(record.to), eased));
            break;
        case Property::Path:
            AsTransform(record.target).SetPosition(_extras[index].path.PointAt(eased));
            break;
        case Property::LocalPath:
            AsTransform(record.target).SetLocalPosition(_extras[index].path.PointAt(eased));
            break;
        case Property::Values: {
            float values[4];
            for (int i = 0; i < 4; ++i) {
                values[i] = record.from[i] + (record.to[i] - record.from[i]) * eased;
            }
            Call([&] { _extras[index].set(values); }, "value setter");
            break;
        }
    }
}

void TweenEngine::Finish(std::uint32_t index, bool complete) {
    BusyScope busy(*this);
    Record& record = _records[index];
    std::uint32_t generation = record.generation;
    if (TargetGone(index)) {
        Free(index);
        return;
    }
    if (complete) {
        if (record.property == Property::Path || record.property == Property::LocalPath) {
            const std::vector<Vec3>& points = _extras[index].waypoints;
            if (!points.empty()) {
                record.property == Property::Path
                    ? AsTransform(record.target).SetPosition(points.back())
                    : AsTransform(record.target).SetLocalPosition(points.back());
            }
        } else {
            // The exact end value: with from = to every interpolation lands on it.
            std::copy(record.to, record.to + 4, record.from);
            Apply(index, 0.0f);
        }
    }
    // A value setter may have ended the tween already.
    if (!Find(index, generation)) {
        return;
    }
    std::function<void()> onComplete = std::move(_extras[index].onComplete);
    Free(index);
    if (complete && onComplete) {
        Call(onComplete, "completion callback");
    }
}

void TweenEngine::Free(std::uint32_t index) {
    Record& record = _records[index];
    record.running = false;
    ++record.generation;
    _stale = true;
    if (_busy > 0) {
        _pendingRelease.push_back(index);
    } else {
        Release(index);
    }
}

void TweenEngine::Release(std::uint32_t index) {
    Extra& extra = _extras[index];
    extra.life.reset();
    extra.onComplete = nullptr;
    extra.get = nullptr;
    extra.set = nullptr;
    extra.waypoints.clear();
    _free.push_back(index);
}

void TweenEngine::KillAll() {
    for (const Slot& slot : _active) {
        if (Find(slot.index, slot.generation)) {
            Free(slot.index);
        }
    }
    if (_busy == 0) {
        _active.clear();
        _stale = false;
    }
}

int TweenEngine::KillTarget(const Object& target, bool complete) {
    int killed = 0;
    // Completion callbacks may make tweens: walk a copy of the list as it is now.
    std::vector<Slot> slots = _active;
    for (const Slot& slot : slots) {
        Record* record = Find(slot.index, slot.generation);
        if (record && record->target == &target) {
            Finish(slot.index, complete);
            ++killed;
        }
    }
    if (_busy == 0 && _stale) {
        std::erase_if(_active,
                      [&](const Slot& slot) { return _records[slot.index].generation != slot.generation; });
        _stale = false;
    }
    return killed;
}

std::size_t TweenEngine::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(_active.begin(), _active.end(), [&](const Slot& slot) {
        return Find(slot.index, slot.generation) != nullptr;
    }));
}

}  // namespace isles
