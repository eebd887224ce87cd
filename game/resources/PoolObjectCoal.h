#pragma once

#include "game/resources/PiecePoolObject.h"

namespace isles {

// The pool component of a coal piece; its pool holds only coal pieces.
class PoolObjectCoal final : public PiecePoolObject {
public:
    static void Describe(ClassInfo<PoolObjectCoal>& c) { c.Base<PiecePoolObject>(); }

    // Hands the piece to the coal pool.
    void ReturnToPool() override;
};

}  // namespace isles
