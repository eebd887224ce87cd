#pragma once

#include "game/resources/DestroyableObject.h"

namespace isles {

// A stone deposit: every hit shrinks it to 0.9 of its scale, and it throws stone pieces.
class Stone final : public DestroyableObject {
public:
    static void Describe(ClassInfo<Stone>& c) { c.Base<DestroyableObject>(); }

    // Shrinks, then takes the hit.
    void TakeDamage(float value) override;
    // A dead stone no longer collides, so the axe finds it no more.
    void OnDie() override;
    // A piece from the pool of its kind.
    PoolObject* ObtainNewObject() override;
};

}  // namespace isles
