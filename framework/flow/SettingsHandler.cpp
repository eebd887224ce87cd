#include "framework/flow/SettingsHandler.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/utils/UiHelper.h"

namespace isles {

const std::string SettingsHandler::HapticId = "Haptic";
const std::string SettingsHandler::SoundId = "Sound";

namespace {

void SetShown(GameObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

void SettingsHandler::Describe(ClassInfo<SettingsHandler>& c) {
    c.Base<InjectedMono>();
    c.Field("_url", &SettingsHandler::_url);
    c.Field("_view", &SettingsHandler::_view);
    c.Field("_root", &SettingsHandler::_root);
    c.Field("_hapticOn", &SettingsHandler::_hapticOn);
    c.Field("_hapticOff", &SettingsHandler::_hapticOff);
    c.Field("_soundOn", &SettingsHandler::_soundOn);
    c.Field("_soundOff", &SettingsHandler::_soundOff);
    c.Sub<&SettingsHandler::OnStart>("OnStart");
    c.Sub<&SettingsHandler::OnFinishLevel>("OnFinishLevel");
    c.Method("OpenView", &SettingsHandler::OpenView);
    c.Method("CloseView", &SettingsHandler::CloseView);
    c.Method("OnEnableHaptic", &SettingsHandler::OnEnableHaptic);
    c.Method("OnDisableHaptic", &SettingsHandler::OnDisableHaptic);
    c.Method("OnEnableSound", &SettingsHandler::OnEnableSound);
    c.Method("OnDisableSound", &SettingsHandler::OnDisableSound);
    c.Method("OpenPrivacyPolicy", &SettingsHandler::OpenPrivacyPolicy);
}

bool SettingsHandler::IsHaptic() {
    // Stored 1 for on and 0 for off; a player who never chose has haptics on.
    return PlayerPrefs::GetInt(HapticId, 1) != 0;
}

void SettingsHandler::SetIsHaptic(bool on) {
    PlayerPrefs::SetInt(HapticId, on ? 1 : 0);
}

bool SettingsHandler::IsSound() {
    // Encoded as the haptics setting is: 0 off; 1, or nothing stored, on.
    return PlayerPrefs::GetInt(SoundId, 1) != 0;
}

void SettingsHandler::SetIsSound(bool on) {
    PlayerPrefs::SetInt(SoundId, on ? 1 : 0);
}

void SettingsHandler::OnSyncStart() {
    CloseView();
    UpdateView();
    SetShown(_root, false);
}

void SettingsHandler::LateUpdate() {
    if (!_isOpen || !Input::Current().PointerReleased()) {
        return;
    }
    if (!UiHelper::IsOnUi()) {
        CloseView();
    }
    UpdateView();
}

void SettingsHandler::OnStart(OnStartLevel) {
    SetShown(_root, true);
}

void SettingsHandler::OnFinishLevel(FinishSignal) {
    SetShown(_root, false);
}

void SettingsHandler::OpenView() {
    if (_isOpen) {
        CloseView();
        return;
    }
    SetShown(_view, true);
    _isOpen = true;
}

void SettingsHandler::CloseView() {
    SetShown(_view, false);
    _isOpen = false;
}

void SettingsHandler::UpdateView() {
    bool on = IsHaptic();
    SetShown(_hapticOn, !on);
    SetShown(_hapticOff, on);
    bool sound = IsSound();
    SetShown(_soundOn, !sound);
    SetShown(_soundOff, sound);
}

void SettingsHandler::OnEnableHaptic() {
    SetIsHaptic(true);
    UpdateView();
}

void SettingsHandler::OnDisableHaptic() {
    SetIsHaptic(false);
    UpdateView();
}

void SettingsHandler::OnEnableSound() {
    SetIsSound(true);
    UpdateView();
}

void SettingsHandler::OnDisableSound() {
    SetIsSound(false);
    UpdateView();
}

void SettingsHandler::OpenPrivacyPolicy() {
    UrlOpener::Open(_url);
}

}  // namespace isles
