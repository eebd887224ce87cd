#include "engine/anim/Animator.h"

#include <cmath>
#include <exception>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace isles {

void Animator::Describe(ClassInfo<Animator>& c) {
    c.Base<Component>().Builtin();
    c.Field("_controller", &Animator::_controller);
}

Animator::Animator(const Animator& other) : Component(other), _controller(other._controller) {}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    Bind();
}

void Animator::Bind() {
    if (!_controller) {
        _bound = nullptr;
        _values.clear();
        _current = {};
        _next = {};
        return;
    }
    if (_bound == _controller.get()) {
        return;
    }
    _bound = _controller.get();
    _values.clear();
    for (const AnimatorParameter& parameter : _controller->parameters) {
        _values.push_back({parameter.defaultFloat, parameter.defaultBool});
    }
    Restart();
}

void Animator::Restart() {
    _current = {_controller->defaultState, 0.0};
    _next = {};
    _transitionElapsed = 0.0f;
    _transitionDuration = 0.0f;
    ++_generation;
}

std::string Animator::Label() const {
    std::string object = GetGameObject() ? GetGameObject()->Name() : "?";
    return _controller ? fmt::format("Animator on '{}' (controller '{}')", object, _controller->name)
                       : fmt::format("Animator on '{}'", object);
}

void Animator::Report(const std::string& key, const std::string& message) const {
    if (_reported.insert(key).second) {
        Log::Error("{}", message);
    }
}

int Animator::Lookup(int id, std::string_view name, Use use, const char* call) const {
    std::string shown = name.empty() ? fmt::format("#{}", id) : fmt::format("\"{}\"", name);
    if (!_controller) {
        Report("no controller", fmt::format("{} has no controller; {}({}) and every other call does nothing "
                                            "until one is set.",
                                            Label(), call, shown));
        return -1;
    }
    int index = _controller->FindParameter(id);
    if (index < 0) {
        Report(fmt::format("{}#{}", call, id),
               fmt::format("{}: {}({}) names no parameter of the controller.", Label(), call, shown));
        return -1;
    }
    const AnimatorParameter& parameter = _controller->parameters[static_cast<std::size_t>(index)];
    bool fits = false;
    const char* wanted = "";
    switch (use) {
        case Use::Float:
            fits = parameter.type == AnimatorParameterType::Float;
            wanted = "a float";
            break;
        case Use::Bool:
            fits = parameter.type != AnimatorParameterType::Float;
            wanted = "a bool or a trigger";
            break;
        case Use::Trigger:
            fits = parameter.type == AnimatorParameterType::Trigger;
            wanted = "a trigger";
            break;
    }
    if (!fits) {
        Report(fmt::format("{}#{}", call, id),
               fmt::format("{}: {}(\"{}\") needs {} parameter; '{}' is of another kind.", Label(), call,
                           parameter.name, wanted, parameter.name));
        return -1;
    }
    return index;
}

void Animator::SetNumber(int index, float value) {
    if (index >= 0) {
        _values[static_cast<std::size_t>(index)].number = value;
    }
}

float Animator::Number(int index) const {
    if (index < 0) {
        return 0.0f;
    }
    auto i = static_cast<std::size_t>(index);
    return IsBound() ? _values[i].number : _controller->parameters[i].defaultFloat;
}

void Animator::SetFlag(int index, bool value) {
    if (index >= 0) {
        _values[static_cast<std::size_t>(index)].flag = value;
    }
}

bool Animator::Flag(int index) const {
    if (index < 0) {
        return false;
    }
    auto i = static_cast<std::size_t>(index);
    return IsBound() ? _values[i].flag : _controller->parameters[i].defaultBool;
}

void Animator::SetFloat(const std::string& name, float value) {
    Bind();
    SetNumber(Lookup(StringToHash(name), name, Use::Float, "SetFloat"), value);
}

void Animator::SetFloat(int id, float value) {
    Bind();
    SetNumber(Lookup(id, {}, Use::Float, "SetFloat"), value);
}

float Animator::GetFloat(const std::string& name) const {
    return Number(Lookup(StringToHash(name), name, Use::Float, "GetFloat"));
}

float Animator::GetFloat(int id) const {
    return Number(Lookup(id, {}, Use::Float, "GetFloat"));
}

void Animator::SetBool(const std::string& name, bool value) {
    Bind();
    SetFlag(Lookup(StringToHash(name), name, Use::Bool, "SetBool"), value);
}

void Animator::SetBool(int id, bool value) {
    Bind();
    SetFlag(Lookup(id, {}, Use::Bool, "SetBool"), value);
}

bool Animator::GetBool(const std::string& name) const {
    return Flag(Lookup(StringToHash(name), name, Use::Bool, "GetBool"));
}

bool Animator::GetBool(int id) const {
    return Flag(Lookup(id, {}, Use::Bool, "GetBool"));
}

void Animator::SetTrigger(const std::string& name) {
    Bind();
    SetFlag(Lookup(StringToHash(name), name, Use::Trigger, "SetTrigger"), true);
}

void Animator::SetTrigger(int id) {
    Bind();
    SetFlag(Lookup(id, {}, Use::Trigger, "SetTrigger"), true);
}

void Animator::ResetTrigger(const std::string& name) {
    Bind();
    SetFlag(Lookup(StringToHash(name), name, Use::Trigger, "ResetTrigger"), false);
}

void Animator::ResetTrigger(int id) {
    Bind();
    SetFlag(Lookup(id, {}, Use::Trigger, "ResetTrigger"), false);
}

void Animator::Play(const std::string& stateName) {
    Bind();
    if (!_controller) {
        Report("no controller",
               fmt::format("{} has no controller; Play(\"{}\") does nothing.", Label(), stateName));
        return;
    }
    int index = _controller->FindState(StringToHash(stateName));
    if (index < 0) {
        Report("Play#" + stateName, fmt::format("{}: Play(\"{}\") names no state.", Label(), stateName));
        return;
    }
    _current = {index, 0.0};
    _next = {};
    _transitionElapsed = 0.0f;
    _transitionDuration = 0.0f;
    ++_generation;
}

AnimatorStateInfo Animator::CurrentStateInfo() const {
    if (!_controller) {
        return {};
    }
    if (!IsBound()) {
        return {&_controller->states[static_cast<std::size_t>(_controller->defaultState)], 0.0f};
    }
    return {&_controller->states[static_cast<std::size_t>(_current.state)],
            static_cast<float>(_current.time)};
}

AnimatorStateInfo Animator::NextStateInfo() const {
    if (!IsBound() || _next.state < 0) {
        return {};
    }
    return {&_controller->states[static_cast<std::size_t>(_next.state)], static_cast<float>(_next.time)};
}

float Animator::TransitionWeight() const {
    if (_next.state < 0 || _transitionDuration <= 0.0f) {
        return 0.0f;
    }
    return Clamp01(_transitionElapsed / _transitionDuration);
}

void Animator::CollectEvents(const AnimatorState& state, double from, double to,
                             std::vector<PendingEvent>& out) {
    if (to <= from || state.events.empty()) {
        return;
    }
    // An event fires when its moment lies in [from, to): once per pass, so a long step that crosses
    // it fires it, and the step that ends on it leaves it to the next.
    if (!state.loop) {
        for (const AnimationEvent& event : state.events) {
            if (from <= event.time && event.time < to) {
                out.push_back({&state, &event});
            }
        }
        return;
    }
    for (double loop = std::floor(from); loop <= std::floor(to); loop += 1.0) {
        for (const AnimationEvent& event : state.events) {
            double moment = loop + event.time;
            if (from <= moment && moment < to) {
                out.push_back({&state, &event});
            }
        }
    }
}

void Animator::CallEvent(const PendingEvent& pending) {
    const std::string& method = pending.event->method;
    int receivers = 0;
    for (Component* component : GetGameObject()->Components()) {
        const MethodInfo* info = component->Class().FindMethod(method);
        if (!info) {
            continue;
        }
        ++receivers;
        try {
            info->call(*component);
        } catch (const std::exception& error) {
            Log::Error("Animation event '{}' of state '{}' failed in {} on '{}': {}", method,
                       pending.state->name, component->Class().Name(), GetGameObject()->Name(), error.what());
        } catch (...) {
            Log::Error("Animation event '{}' of state '{}' failed in {} on '{}'.", method,
                       pending.state->name, component->Class().Name(), GetGameObject()->Name());
        }
    }
    if (receivers == 0) {
        Report(
            "event#" + method,
            fmt::format("{}: animation event '{}' of state '{}' found no component with that method on the "
                        "object; register it with c.Method(\"{}\", ...) or remove the event.",
                        Label(), method, pending.state->name, method));
    }
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        const Value& value = _values[static_cast<std::size_t>(condition.parameter)];
        bool holds = false;
        switch (condition.mode) {
            case AnimatorConditionMode::If:
                holds = value.flag;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !value.flag;
                break;
            case AnimatorConditionMode::Greater:
                holds = value.number > condition.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = value.number < condition.threshold;
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorTransition& transition, double from, double to) const {
    double exit = *transition.exitTime;
    const AnimatorState& state = _controller->states[static_cast<std::size_t>(_current.state)];
    if (!state.loop) {
        // A clip that holds its last pose stays ready to leave once past its exit time.
        return to >= exit;
    }
    // A looping clip offers an exit time below 1 once per loop, at the moment it passes it.
    if (exit >= 1.0) {
        return from <= exit && exit < to;
    }
    double loop = std::max(0.0, std::ceil(from - exit));
    return loop + exit < to;
}

void Animator::Take(const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        if (_controller->parameters[static_cast<std::size_t>(condition.parameter)].type ==
            AnimatorParameterType::Trigger) {
            _values[static_cast<std::size_t>(condition.parameter)].flag = false;
        }
    }
    if (transition.duration <= 0.0f) {
        _current = {transition.to, 0.0};
        _next = {};
    } else {
        _next = {transition.to, 0.0};
        _transitionElapsed = 0.0f;
        _transitionDuration = transition.duration;
    }
    ++_generation;
}

void Animator::EvaluateTransitions(double from, double to) {
    for (int index : _controller->anyStateTransitions) {
        const AnimatorTransition& transition = _controller->transitions[static_cast<std::size_t>(index)];
        if (transition.to == _current.state && !transition.toSelf) {
            continue;
        }
        if ((!transition.exitTime || ExitTimeReached(transition, from, to)) && ConditionsHold(transition)) {
            Take(transition);
            return;
        }
    }
    for (int index : _controller->states[static_cast<std::size_t>(_current.state)].transitions) {
        const AnimatorTransition& transition = _controller->transitions[static_cast<std::size_t>(index)];
        if ((!transition.exitTime || ExitTimeReached(transition, from, to)) && ConditionsHold(transition)) {
            Take(transition);
            return;
        }
    }
}

void Animator::Step(float deltaSeconds) {
    Bind();
    if (!_controller) {
        return;
    }
    // Event handlers may swap the controller; keep this one alive for the step.
    std::shared_ptr<const AnimatorController> controller = _controller;
    unsigned generation = _generation;

    const AnimatorState& current = controller->states[static_cast<std::size_t>(_current.state)];
    double from = _current.time;
    _current.time += static_cast<double>(deltaSeconds) * current.speed / current.length;
    std::vector<PendingEvent> events;
    CollectEvents(current, from, _current.time, events);
    if (IsInTransition()) {
        const AnimatorState& next = controller->states[static_cast<std::size_t>(_next.state)];
        double nextFrom = _next.time;
        _next.time += static_cast<double>(deltaSeconds) * next.speed / next.length;
        CollectEvents(next, nextFrom, _next.time, events);
        _transitionElapsed += deltaSeconds;
    }

    for (const PendingEvent& event : events) {
        CallEvent(event);
        if (_generation != generation) {
            // A handler jumped to another state (or controller): the rest belongs to the old one.
            return;
        }
    }

    if (IsInTransition()) {
        // No transition interrupts a crossfade; the next one is looked for once it has finished.
        if (_transitionElapsed >= _transitionDuration) {
            _current = _next;
            _next = {};
        }
        return;
    }
    EvaluateTransitions(from, _current.time);
}

void Animator::Awake() {
    Bind();
}

void Animator::OnEnable() {
    // Play starts over from the default state each time the animator comes back on.
    if (_wasDisabled && IsBound()) {
        Restart();
    }
    GetWorld().GetOrAddSystem<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
    _wasDisabled = true;
    GetWorld().GetOrAddSystem<AnimatorSystem>().Remove(*this);
}

}  // namespace isles
