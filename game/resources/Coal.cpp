#include "game/resources/Coal.h"

#include "game/resources/PoolObjectCoal.h"

namespace isles {

void Coal::TakeDamage(float value) {
    ShrinkOnHit(0.9f);
    DestroyableObject::TakeDamage(value);
}

void Coal::OnDie() {
    ChangeColliderState(false);
}

PoolObject* Coal::ObtainNewObject() {
    return ObtainFromPool<PoolObjectCoal>();
}

}  // namespace isles
