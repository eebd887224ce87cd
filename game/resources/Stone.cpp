#include "game/resources/Stone.h"

#include "game/resources/PoolObjectStone.h"

namespace isles {

void Stone::TakeDamage(float value) {
    ShrinkOnHit(0.9f);
    DestroyableObject::TakeDamage(value);
}

void Stone::OnDie() {
    ChangeColliderState(false);
}

PoolObject* Stone::ObtainNewObject() {
    return ObtainFromPool<PoolObjectStone>();
}

}  // namespace isles
