#include "engine/assets/AssetKinds.h"

#include <algorithm>
#include <deque>

namespace isles {

namespace {

// A deque keeps the addresses handed out by ForFolder and ForType while kinds are added.
std::deque<AssetKinds::Kind>& Kinds() {
    static std::deque<AssetKinds::Kind> kinds;
    return kinds;
}

}  // namespace

void AssetKinds::Add(Kind kind) {
    auto& kinds = Kinds();
    for (Kind& existing : kinds) {
        if (existing.folder == kind.folder || existing.type == kind.type) {
            existing = std::move(kind);
            return;
        }
    }
    kinds.push_back(std::move(kind));
}

const AssetKinds::Kind* AssetKinds::ForFolder(const std::string& folder) {
    for (const Kind& kind : Kinds()) {
        if (kind.folder == folder) {
            return &kind;
        }
    }
    return nullptr;
}

const AssetKinds::Kind* AssetKinds::ForType(std::type_index type) {
    for (const Kind& kind : Kinds()) {
        if (kind.type == type) {
            return &kind;
        }
    }
    return nullptr;
}

std::vector<AssetKinds::Kind> AssetKinds::All() {
    return {Kinds().begin(), Kinds().end()};
}

void AssetKinds::Remove(const std::string& folder) {
    std::erase_if(Kinds(), [&](const Kind& kind) { return kind.folder == folder; });
}

}  // namespace isles
