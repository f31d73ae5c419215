#include "game/chain/ObjectPool.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace Game {

void ObjectPool::Awake() {
    // A copy arrives with every reload of the scene that holds the pool.
    if (SharedInstance && SharedInstance.get() != this) {
        world().Destroy(gameObject());
        return;
    }
    SharedInstance = this;
    world().DontDestroyOnLoad(gameObject());
}

void ObjectPool::PoolObjects() {
    if (!objectToPool && amountToPool > 0) {
        engine::Debug::LogError("ObjectPool on '" + name() + "': objectToPool is not set, so no cash pop-ups "
                                "can be made; the pool is left as it was");
        return;
    }
    for (auto& obj : pooledObjects)
        if (obj) world().Destroy(*obj);
    pooledObjects = {};
    for (int i = 0; i < amountToPool; ++i) {
        // Made at the top level of the current scene, not under the pool: they go with the scene.
        engine::GameObject& obj = world().Instantiate(objectToPool);
        obj.SetActive(false);
        pooledObjects.emplace_back(obj);
    }
}

engine::GameObject* ObjectPool::GetPooledObject() const {
    const int count = std::min(amountToPool, int(pooledObjects.size()));
    for (int i = 0; i < count; ++i) {
        // A pop-up destroyed with its scene before the next refill is no use to anyone.
        engine::GameObject* obj = pooledObjects[i].get();
        if (obj && !obj->activeInHierarchy()) return obj;
    }
    return nullptr;
}

}  // namespace Game
