#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace isles {

// The stable 32-bit identifier of a parameter or state name (FNV-1a of its UTF-8 bytes), the same
// on every run and platform, so code may compute identifiers once and keep them.
int AnimatorNameHash(std::string_view name);

// The kind of an animator parameter.
enum class AnimatorParameterType { Float, Bool, Trigger };

// A named value the game sets and transitions test.
struct AnimatorParameter {
    std::string name;
    int nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    // Starting value of a float parameter.
    float defaultFloat = 0.0f;
    // Starting value of a bool parameter (triggers start cleared).
    bool defaultBool = false;
};

// A method called by name on the animator's object when a state's clip passes a moment.
struct AnimationEvent {
    // Normalised time in the clip, in [0, 1].
    float time = 0.0f;
    std::string method;
};

// One state of the controller: a clip of a length played at a speed, once or looping.
struct AnimatorState {
    std::string name;
    int nameHash = 0;
    // Clip length in seconds (positive).
    float length = 1.0f;
    // Playback rate; 0 holds the clip.
    float speed = 1.0f;
    bool loop = false;
    // Index of the float parameter that blends the state's poses (a blend tree), or -1.
    int blendParameter = -1;
    // Events in time order.
    std::vector<AnimationEvent> events;
    // Indices into AnimatorController::transitions leaving this state, in priority order.
    std::vector<int> transitions;
};

// How a condition tests its parameter.
enum class AnimatorConditionMode {
    If,       // trigger set, or bool true
    IfNot,    // bool false
    Greater,  // float above threshold
    Less,     // float below threshold
};

// One test a transition needs to pass.
struct AnimatorCondition {
    // Index into AnimatorController::parameters.
    int parameter = 0;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

// A way from one state (or from any state) to another.
struct AnimatorTransition {
    // Index of the source state, or -1 for a transition from any state.
    int from = -1;
    int to = 0;
    // All must hold; triggers among them are consumed when the transition is taken.
    std::vector<AnimatorCondition> conditions;
    // Normalised time of the source state at which the transition may be taken, if it waits.
    std::optional<float> exitTime;
    // Crossfade length in seconds; 0 switches at once.
    float duration = 0.0f;
    // For transitions from any state: whether it may restart the state it leads to.
    bool toSelf = false;
};

// An animator controller asset: parameters, states and transitions. Loaded once and shared
// by reference between every animator that uses it.
class AnimatorController {
public:
    // The file's name without folder and extension, such as "Player".
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    // Indices into transitions of those from any state, in priority order.
    std::vector<int> anyStateTransitions;
    // Index of the state an animator starts in.
    int defaultState = 0;

    // Index of a parameter or state by name hash, or -1.
    int FindParameter(int nameHash) const;
    int FindState(int nameHash) const;
    // Builds the hash lookups; called once the lists are complete.
    void Index();

private:
    std::unordered_map<int, int> _parameterByHash;
    std::unordered_map<int, int> _stateByHash;
};

// What a content loader offers while it reads a scene file: animator controllers by name.
// A FieldReadContext that can resolve controllers also derives from this.
class AnimatorControllerSource {
public:
    virtual ~AnimatorControllerSource() = default;
    // The controller stored under name (such as "Player"); nullptr with error set when none is.
    virtual std::shared_ptr<const AnimatorController> FindAnimatorController(const std::string& name,
                                                                             std::string& error) = 0;
};

// An animator's controller field is written as the controller's name, or null for none.
template <>
struct FieldCodec<std::shared_ptr<const AnimatorController>> {
    static constexpr bool kSupported = true;
    static std::string Read(const nlohmann::json& j, std::shared_ptr<const AnimatorController>& value,
                            FieldReadContext& context);
    static nlohmann::json Write(const std::shared_ptr<const AnimatorController>& value);
    static void Remap(std::shared_ptr<const AnimatorController>&, const RemapTable&) {}
};

}  // namespace isles
