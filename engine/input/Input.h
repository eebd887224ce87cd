#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"

namespace isles {

// The frame's input: the primary pointer (a touch or the left mouse button), keys by name and
// the screen size. Sources hand events in at any time (the window host through Feed, a scripted
// timeline through Play); the world applies them at its input step, so that the whole frame
// sees one state. A press and release within one frame reads as both down and released.
class Input final : public WorldSystem {
public:
    static constexpr int kDefaultScreenWidth = 720;
    static constexpr int kDefaultScreenHeight = 1280;
    // Before every other system: the frame's code reads the sampled state.
    static constexpr int kOrder = -1000;

    // The input of the current world; an idle one (nothing pressed) when it has none.
    static const Input& Current();
    // The input of world, added to it when missing.
    static Input& Of(World& world);

    int Order() const override { return kOrder; }
    void SampleInput(World& world) override;

    // The pointer went down during this frame.
    bool PointerDown() const { return _pointerDown; }
    // The pointer is down at the end of this frame's events.
    bool PointerHeld() const { return _pointerHeld; }
    // The pointer was released during this frame.
    bool PointerReleased() const { return _pointerReleased; }
    // Last known pointer position in screen pixels, (0, 0) at the bottom-left.
    Vec2 PointerPosition() const { return _pointerPosition; }

    // Keys by SDL name, without regard to case ("K", "Space"): pressed this frame, held, released
    // this frame.
    bool KeyDown(std::string_view name) const;
    bool KeyHeld(std::string_view name) const;
    bool KeyReleased(std::string_view name) const;

    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }
    Vec2 ScreenSize() const { return {static_cast<float>(_screenWidth), static_cast<float>(_screenHeight)}; }
    // Sets the screen size in pixels; sizes below 1 are refused with an error.
    void SetScreenSize(int width, int height);

    // Queues an event for the next input step.
    void Feed(InputEvent event);
    // Plays a scripted timeline from its start: each event applies at the first frame whose
    // unscaled run time is at or after the event's time. Sets the screen size the script gives.
    // A screen set afterwards (a picture of another size) takes the script's positions along as
    // the interface scales: a tap at the script screen's centre lands at the centre of any
    // screen, and a drag keeps its length in the interface's units (see OnScreen).
    void Play(InputScript script);
    // True when no scripted event is left to apply.
    bool ScriptFinished() const { return _nextScripted >= _script.Events.size(); }
    // Hands every later frame's applied events to recorder, which the input keeps until it goes.
    void Record(std::unique_ptr<InputRecorder> recorder) { _recorder = std::move(recorder); }
    // The recording in progress, if any.
    const InputRecorder* Recorder() const { return _recorder.get(); }
    // How large the game's layout, authored for the default screen, is drawn on a screen: fitted
    // inside it whole.
    static float LayoutScale(Vec2 screen);

private:
    void Apply(const InputEvent& event);
    // A scripted event with its position carried from the script's screen to the current one:
    // a press in proportion, so that it lands on what the interface laid out there; while
    // pressed, the drag from it scaled as the interface scales (LayoutScale), so that the
    // joystick reads the same.
    InputEvent OnScreen(InputEvent event);

    bool _pointerDown = false;
    bool _pointerHeld = false;
    bool _pointerReleased = false;
    Vec2 _pointerPosition;
    std::vector<std::string> _keysHeld;
    std::vector<std::string> _keysDown;
    std::vector<std::string> _keysReleased;
    int _screenWidth = kDefaultScreenWidth;
    int _screenHeight = kDefaultScreenHeight;
    std::vector<InputEvent> _queue;
    std::vector<InputEvent> _applying;
    InputScript _script;
    std::size_t _nextScripted = 0;
    // While a scripted press holds: where it was on the script's screen and where on this one.
    std::optional<std::pair<Vec2, Vec2>> _scriptPress;
    std::unique_ptr<InputRecorder> _recorder;
};

}  // namespace isles
