#include "framework/flow/StartMenu.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "framework/signals/SignalBus.h"

namespace isles {

void StartMenu::Describe(ClassInfo<StartMenu>& c) {
    c.Base<InjectedMono>();
    c.Field("_view", &StartMenu::_view);
    c.Field("IsTap", &StartMenu::IsTap);
    c.Field("_squashObject", &StartMenu::_squashObject);
    c.Method("OnClick", &StartMenu::OnClick);
}

void StartMenu::Start() {
    StartRoutine(ShowRoutine());
}

Routine StartMenu::ShowRoutine() {
    co_await NextFrame{};
    if (_view) {
        _view->SetActive(true);
    }
}

void StartMenu::Update() {
    if (IsTap && Input::Current().PointerReleased()) {
        OnClick();
    }
}

void StartMenu::OnClick() {
    StartRoutine(SquashRoutine([this] { StartLevel(); }));
}

Routine StartMenu::SquashRoutine(std::function<void()> callBack) {
    callBack();
    co_return;
}

void StartMenu::StartLevel() {
    if (_signalBus) {
        _signalBus->Fire(OnStartLevel{});
    }
    if (_view) {
        _view->SetActive(false);
    }
    GetGameObject()->SetActive(false);
}

}  // namespace isles
