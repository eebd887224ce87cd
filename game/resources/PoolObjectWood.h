#pragma once

#include "game/resources/PiecePoolObject.h"

namespace isles {

// The pool component of a wood piece; its pool holds only wood pieces.
class PoolObjectWood final : public PiecePoolObject {
public:
    static void Describe(ClassInfo<PoolObjectWood>& c) { c.Base<PiecePoolObject>(); }

    // Hands the piece to the wood pool.
    void ReturnToPool() override;
};

}  // namespace isles
