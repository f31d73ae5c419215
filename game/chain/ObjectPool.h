#pragma once
// The one pool of cash pop-ups. It lives for the whole run; the pop-ups belong to the gameplay
// scene, so each level set-up makes a fresh set. A pop-up is free while it is inactive.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace Game {

class ObjectPool : public engine::Component {
public:
    // The one pool; empty until the first pool wakes, and again once it is destroyed.
    static inline engine::Ref<ObjectPool> SharedInstance;

    std::vector<engine::Ref<engine::GameObject>> pooledObjects;
    engine::Template objectToPool;  // one cash pop-up; its child 0 carries the text
    int amountToPool = 0;

    // Becomes the shared pool and is kept across scene loads, or, if there already is one,
    // destroys its own object.
    void Awake() override;
    // Destroys the pop-ups made before and makes amountToPool fresh ones, each inactive.
    void PoolObjects();
    // The first pop-up not active in the scene, or nullptr when all are in use.
    engine::GameObject* GetPooledObject() const;

    // Forgets the shared pool (for tests).
    static void ResetStatics() { SharedInstance.reset(); }
};

}  // namespace Game
