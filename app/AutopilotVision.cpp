#include "app/AutopilotVision.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace app {

namespace {

// The parents of everything a level puts on the track; the chain and the hand live elsewhere.
constexpr const char* kTrackRoots[] = {"Levels", "BonusLevels"};
// How wide a thing without a collider looks: about a donut.
constexpr float kBareHalfSize = 0.5f;

// The ground the thing's enabled colliders cover, or a donut's worth around it when it has none.
SeenThing GroundOf(const engine::GameObject& obj, SeenKind kind) {
    bool any = false;
    engine::Bounds box;
    for (const engine::Collider* c : obj.GetComponents<engine::Collider>()) {
        if (!c->enabled()) continue;
        if (any)
            box.Encapsulate(c->bounds());
        else
            box = c->bounds();
        any = true;
    }
    if (!any) box = engine::Bounds(obj.transform().position(), engine::vec3(2 * kBareHalfSize));
    return {kind, box.min().x, box.max().x, box.min().z, box.max().z};
}

void VisitActive(const engine::Transform& t, const std::function<void(const engine::GameObject&)>& visit) {
    if (!t.gameObject().activeInHierarchy()) return;
    visit(t.gameObject());
    for (const engine::Transform* child : t.children()) VisitActive(*child, visit);
}

}  // namespace

SeenKind KindOfTag(const std::string& tag) {
    if (tag == "Obstacle") return SeenKind::Obstacle;
    if (tag == "Thief") return SeenKind::Thief;
    if (tag == "Drop") return SeenKind::Drop;
    if (tag == "Coin") return SeenKind::Donut;
    if (tag.find("Gate") != std::string::npos) return SeenKind::Gate;
    return SeenKind::Other;
}

Sight LookAtTrack(const engine::World& world) {
    Sight sight;
    if (const engine::GameObject* hand = world.FindWithTag("Player"); hand && hand->activeInHierarchy())
        sight.hand = hand->transform().position();
    for (const char* rootName : kTrackRoots) {
        const engine::GameObject* root = world.Find(rootName);
        if (!root) continue;
        VisitActive(root->transform(), [&sight](const engine::GameObject& obj) {
            if (const SeenKind kind = KindOfTag(obj.tag()); kind != SeenKind::Other)
                sight.things.push_back(GroundOf(obj, kind));
        });
    }
    return sight;
}

}  // namespace app
