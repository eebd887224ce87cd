#pragma once

#include <string>

#include "framework/di/InjectedMono.h"
#include "framework/signals/FinishSignal.h"
#include "framework/signals/OnStartLevel.h"

namespace isles {

class GameObject;

// The settings panel of the level screen: its button is shown from the start of play until the
// level ends; the panel toggles open and closed, closes on a tap outside the interface, keeps the
// haptics and sound switches in view and opens the privacy policy in the browser.
//
// The haptics setting is the preference "Haptic", the sound setting the preference "Sound": 0
// means off; 1, and nothing stored, mean on.
class SettingsHandler : public InjectedMono {
public:
    static void Describe(ClassInfo<SettingsHandler>& c);

    // The preference key of the haptics setting.
    static const std::string HapticId;

    // Whether haptic feedback is on, read from and written to the preferences at every access.
    static bool IsHaptic();
    static void SetIsHaptic(bool on);
    // The preference key of the sound setting.
    static const std::string SoundId;
    // Whether sound effects play, read from and written to the preferences at every access.
    static bool IsSound();
    static void SetIsSound(bool on);

    // Closes the panel, shows the switch's state and hides the settings button until play starts.
    void OnSyncStart() override;
    // Closes the panel when the pointer was released this frame outside every interface element;
    // keeps the switch in view after every release while open.
    void LateUpdate() override;

    // Shows the settings button.
    void OnStart(OnStartLevel obj);
    // Hides the settings button (the panel stays as it is).
    void OnFinishLevel(FinishSignal obj);

    // Opens the panel, or closes it when open.
    void OpenView();
    void CloseView();
    // Shows each switch's "turn on" object while its setting is off, its "turn off" object while on.
    void UpdateView();
    void OnEnableHaptic();
    void OnDisableHaptic();
    void OnEnableSound();
    void OnDisableSound();
    // Opens the privacy-policy address in the browser; anything but a web address is refused.
    void OpenPrivacyPolicy();

    bool IsOpen() const { return _isOpen; }

private:
    std::string _url;
    GameObject* _view = nullptr;
    GameObject* _root = nullptr;
    GameObject* _hapticOn = nullptr;
    GameObject* _hapticOff = nullptr;
    GameObject* _soundOn = nullptr;
    GameObject* _soundOff = nullptr;
    bool _isOpen = false;
};

}  // namespace isles
