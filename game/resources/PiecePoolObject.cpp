#include "game/resources/PiecePoolObject.h"

#include "engine/core/GameObject.h"
#include "game/resources/Collectable.h"

namespace isles {

void PiecePoolObject::OnEnter() {
    GetGameObject()->SetActive(false);
}

void PiecePoolObject::OnExit() {
    GetGameObject()->SetActive(true);
    if (auto* collectable = GetComponent<Collectable>()) {
        collectable->EnableComponents(true);
    }
}

}  // namespace isles
