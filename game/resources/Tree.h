#pragma once

#include "game/resources/DestroyableObject.h"

namespace isles {

// A tree: every hit shrinks it to 0.95 of its scale, and it throws wood pieces.
class Tree final : public DestroyableObject {
public:
    static void Describe(ClassInfo<Tree>& c) { c.Base<DestroyableObject>(); }

    // Shrinks, then takes the hit.
    void TakeDamage(float value) override;
    // A dead tree no longer collides, so the axe finds it no more.
    void OnDie() override;
    // A piece from the pool of its kind.
    PoolObject* ObtainNewObject() override;
};

}  // namespace isles
