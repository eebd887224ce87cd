#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "framework/runtime/IPoolObject.h"
#include "framework/runtime/PoolObj.h"

namespace isles {

// Static pools of objects of class T, one per key object of class Q (keys are compared by
// identity, never by content). Keyed pools are kept in the order their keys were first seen.
template <typename Q, typename T>
requires std::derived_from<T, IPoolObject>
class PoolWithSO {
public:
    // The object for id that waited longest, after its OnExitPool. When the key has no object,
    // onMissing is called first: it must make one and hand it to SetInPool(id, ...), so a new
    // object reaches the caller through the pool (OnEnterPool, then OnExitPool). When onMissing
    // puts nothing into the key's pool, the error is logged and nullptr comes back.
    static T* GetFromPool(const Q* id, const std::function<void()>& onMissing) {
        if (!Find(id) && onMissing) {
            onMissing();
        }
        PoolObj<Q, T>* entry = Find(id);
        if (entry && entry->List.Empty() && onMissing) {
            onMissing();
            // Looked up again: the factory may have cleared the pools.
            entry = Find(id);
        }
        if (!entry || entry->List.Empty()) {
            Log::Error(
                "PoolWithSO.GetFromPool: the factory put no object into the pool of the requested key; "
                "nothing is handed out.");
            return nullptr;
        }
        T* object = entry->List.PopFront();
        object->OnExitPool();
        return object;
    }

    // Calls the object's OnEnterPool, then appends it to the key's pool unless it holds it already.
    static void SetInPool(const Q* id, T* obj) {
        obj->OnEnterPool();
        PoolObj<Q, T>* entry = Find(id);
        if (!entry) {
            auto created = std::make_unique<PoolObj<Q, T>>();
            created->Id = id;
            entry = created.get();
            State().byKey[id] = entry;
            State().entries.push_back(std::move(created));
        }
        entry->List.PushBack(obj);
    }

    // Removes every keyed pool; the objects are only forgotten.
    static void ForceClearAll() {
        State().byKey.clear();
        State().entries.clear();
    }

    // The keyed pools in the order their keys were first seen.
    static std::vector<const PoolObj<Q, T>*> Entries() {
        std::vector<const PoolObj<Q, T>*> entries;
        for (const auto& entry : State().entries) {
            entries.push_back(entry.get());
        }
        return entries;
    }

private:
    struct Pools {
        std::vector<std::unique_ptr<PoolObj<Q, T>>> entries;
        std::unordered_map<const Q*, PoolObj<Q, T>*> byKey;
    };

    static Pools& State() {
        static Pools pools;
        return pools;
    }

    static PoolObj<Q, T>* Find(const Q* id) {
        auto found = State().byKey.find(id);
        return found == State().byKey.end() ? nullptr : found->second;
    }
};

}  // namespace isles
