#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace isles::detail {

// Hears of the manifolds that Bullet empties or is about to release.
class ManifoldListener {
public:
    virtual void ManifoldLost(btPersistentManifold& manifold) = 0;

protected:
    ~ManifoldListener() = default;
};

// Bullet's collision dispatcher, telling the contact tracker which pairs it brought up to date in
// a step and which contact manifolds were emptied or went away, so that the tracker reads only
// what may have changed. A pair of two resting objects is left as it was, as Bullet itself leaves
// it: its manifolds keep the points of the step that last touched them.
class ContactDispatcher final : public btCollisionDispatcher {
public:
    // A pair of objects whose collision algorithm ran in this step.
    struct Processed {
        const btCollisionObject* first = nullptr;
        const btCollisionObject* second = nullptr;
        btCollisionAlgorithm* algorithm = nullptr;
    };

    explicit ContactDispatcher(btCollisionConfiguration* configuration);

    // Who hears of manifolds that are emptied or released, or nobody.
    void Watch(ManifoldListener* listener) { _listener = listener; }
    // Forgets the pairs of the last step; called before each step.
    void BeginStep() { _processed.clear(); }
    const std::vector<Processed>& ProcessedPairs() const { return _processed; }
    // Appends the contact manifolds of a processed pair.
    static void ManifoldsOf(const Processed& pair, btManifoldArray& out);

    void releaseManifold(btPersistentManifold* manifold) override;
    void clearManifold(btPersistentManifold* manifold) override;

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);

    ManifoldListener* _listener = nullptr;
    std::vector<Processed> _processed;
};

}  // namespace isles::detail
