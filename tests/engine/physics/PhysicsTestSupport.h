#pragma once
// Small scene helpers for the physics tests: colliders on fresh objects and a component that
// writes every trigger event it hears into a shared log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtx/string_cast.hpp>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// Lines like "mover enter gate" / "gate exit mover": who heard it, what, and the other side.
inline std::vector<std::string>& EventLog() {
    static std::vector<std::string> log;
    return log;
}

class TriggerLog : public Component {
public:
    void OnTriggerEnter(Collider& other) override { EventLog().push_back(name() + " enter " + other.name()); }
    void OnTriggerExit(Collider& other) override { EventLog().push_back(name() + " exit " + other.name()); }
};

enum class Body { None, Kinematic, Dynamic };

// A box collider on a new object at `position`, with a logging component and the body asked for
// (dynamic bodies float: no gravity).
inline BoxCollider& AddBox(World& world, const std::string& name, vec3 position, bool trigger,
                           Body body = Body::None, vec3 size = vec3(1)) {
    GameObject& obj = world.CreateGameObject(name);
    obj.transform().SetPosition(position);
    auto& box = obj.AddComponent<BoxCollider>(size, vec3(0), trigger);
    obj.AddComponent<TriggerLog>();
    if (body != Body::None) {
        auto& rb = obj.AddComponent<Rigidbody>();
        rb.isKinematic = body == Body::Kinematic;
        rb.useGravity = false;
    }
    return box;
}

// A world stepping exactly one physics step per frame, with the event log emptied.
class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() {
        world.frameTime = 0.02f;
        EventLog().clear();
    }
    void StepFrames(int n = 1) {
        for (int i = 0; i < n; ++i) world.Frame(0.02f);
    }
    // The log so far, emptied.
    std::vector<std::string> TakeLog() {
        std::vector<std::string> out;
        out.swap(EventLog());
        return out;
    }

    World world;
};

using Log = std::vector<std::string>;

inline void ExpectNear(vec3 a, vec3 b, float eps = 1e-4f) {
    EXPECT_LT(glm::length(a - b), eps) << glm::to_string(a) << " vs " << glm::to_string(b);
}

}  // namespace physics_test
