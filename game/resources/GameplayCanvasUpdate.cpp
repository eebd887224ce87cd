#include "game/resources/GameplayCanvasUpdate.h"

#include "engine/core/GameObject.h"
#include "framework/signals/SignalBus.h"
#include "game/resources/GameplayCanvasItem.h"
#include "game/resources/StackHandler.h"
#include "game/resources/UpdateResourceUI.h"

namespace isles {

void GameplayCanvasUpdate::Describe(ClassInfo<GameplayCanvasUpdate>& c) {
    c.Base<InjectedMono>();
    c.Find("_stackHandler", &GameplayCanvasUpdate::_stackHandler);
}

void GameplayCanvasUpdate::OnSyncStart() {
    _items = GetGameObject()->GetComponentsInChildren<GameplayCanvasItem>();
    if (_signalBus) {
        _signalBus->Sub<&GameplayCanvasUpdate::OnUpdateResourceUI>(this);
    }
}

Routine GameplayCanvasUpdate::OnSyncLastCallRoutine() {
    GetGameObject()->SetActive(true);
    co_await NextFrame{};
    co_await NextFrame{};
    for (GameplayCanvasItem* item : _items) {
        UpdateItemValues(item->ReturnType(), 0, item);
    }
}

GameplayCanvasItem* GameplayCanvasUpdate::FindItemByType(ResourceType type) const {
    for (GameplayCanvasItem* item : _items) {
        if (item->ReturnType() == type) {
            return item;
        }
    }
    return nullptr;
}

void GameplayCanvasUpdate::UpdateItemValues(ResourceType type, int count, GameplayCanvasItem* itemToChange) {
    GameplayCanvasItem* item = itemToChange ? itemToChange : FindItemByType(type);
    if (!item) {
        return;
    }
    item->GetGameObject()->SetActive(count != 0);
    item->ChangeValue(count, _stackHandler ? _stackHandler->ReturnResourceLimiter() : 0);
}

void GameplayCanvasUpdate::OnUpdateResourceUI(const UpdateResourceUI& signal) {
    UpdateItemValues(signal._resourceType, signal.count, nullptr);
}

}  // namespace isles
