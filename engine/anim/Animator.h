#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace isles {

// Where a state stands in its clip.
struct AnimatorStateInfo {
    // The state, or nullptr when there is none (no controller, or no transition running).
    const AnimatorState* state = nullptr;
    // Time in the clip divided by its length; the whole part counts completed loops. A clip that
    // does not loop holds its last pose past 1.
    float normalizedTime = 0.0f;

    bool IsName(const std::string& name) const { return state && state->name == name; }
};

// Plays an animator controller on its object: keeps the parameters, runs the current state's clip
// clock, takes transitions (crossfading over their duration) and calls animation events. Stepped by
// the AnimatorSystem after tweens each frame while enabled.
class Animator final : public Component {
public:
    static void Describe(ClassInfo<Animator>& c);

    Animator() = default;
    // A copy shares the controller and starts afresh in its default state.
    Animator(const Animator& other);

    // The identifier of a parameter or state name; stable across runs.
    static int StringToHash(const std::string& name) { return AnimatorNameHash(name); }

    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }
    // Switches to another controller; parameters take its defaults and play starts in its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // Parameters by name or by StringToHash identifier. Unknown names and wrong kinds are logged.
    void SetFloat(const std::string& name, float value);
    void SetFloat(int id, float value);
    float GetFloat(const std::string& name) const;
    float GetFloat(int id) const;
    // A trigger answers whether it is set and not yet consumed by a transition; setting a trigger
    // to true or false sets or clears it.
    void SetBool(const std::string& name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(const std::string& name) const;
    bool GetBool(int id) const;
    // A trigger stays set until a transition that tests it is taken.
    void SetTrigger(const std::string& name);
    void SetTrigger(int id);
    void ResetTrigger(const std::string& name);
    void ResetTrigger(int id);

    // Jumps to a state from its start, ending any crossfade.
    void Play(const std::string& stateName);

    AnimatorStateInfo CurrentStateInfo() const;
    // The state a crossfade leads to; empty when none runs.
    AnimatorStateInfo NextStateInfo() const;
    bool IsInTransition() const { return _next.state >= 0; }
    // The weight of the next state in a running crossfade, from 0 to 1 (0 when none runs).
    float TransitionWeight() const;

    // Advances the clips by deltaSeconds: events passed on the way are called, then at most one
    // transition is taken. Called by the AnimatorSystem.
    void Step(float deltaSeconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Playing {
        int state = -1;
        // Normalised; double so that a state looping for hours keeps its precision.
        double time = 0.0;
    };
    struct Value {
        float number = 0.0f;
        bool flag = false;
    };
    struct PendingEvent {
        const AnimatorState* state;
        const AnimationEvent* event;
    };

    // Makes the runtime state match _controller (a scene file sets the field directly).
    void Bind();
    bool IsBound() const { return _controller && _bound == _controller.get(); }
    void Restart();
    // How a call wants to use a parameter.
    enum class Use { Float, Bool, Trigger };
    // The parameter index for id, logging misuse once; -1 when it cannot be used that way.
    int Lookup(int id, std::string_view name, Use use, const char* call) const;
    // Values by parameter index; a negative index (a failed lookup) sets nothing and reads 0.
    void SetNumber(int index, float value);
    float Number(int index) const;
    void SetFlag(int index, bool value);
    bool Flag(int index) const;
    void Report(const std::string& key, const std::string& message) const;
    // How messages name this animator.
    std::string Label() const;
    static void CollectEvents(const AnimatorState& state, double from, double to,
                              std::vector<PendingEvent>& out);
    void CallEvent(const PendingEvent& pending);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    bool ExitTimeReached(const AnimatorTransition& transition, double from, double to) const;
    void Take(const AnimatorTransition& transition);
    void EvaluateTransitions(double from, double to);

    std::shared_ptr<const AnimatorController> _controller;

    const AnimatorController* _bound = nullptr;
    std::vector<Value> _values;
    Playing _current;
    Playing _next;
    float _transitionElapsed = 0.0f;
    float _transitionDuration = 0.0f;
    // Bumped by every jump so that a step notices when an event handler changed the state.
    unsigned _generation = 0;
    bool _wasDisabled = false;
    // Misuse already reported, so that a call made every frame logs once.
    mutable std::set<std::string> _reported;
};

}  // namespace isles
