#include "game/resources/Tree.h"

#include "game/resources/PoolObjectWood.h"

namespace isles {

void Tree::TakeDamage(float value) {
    ShrinkOnHit(0.95f);
    DestroyableObject::TakeDamage(value);
}

void Tree::OnDie() {
    ChangeColliderState(false);
}

PoolObject* Tree::ObtainNewObject() {
    return ObtainFromPool<PoolObjectWood>();
}

}  // namespace isles
