#include "app/AutopilotVision.h"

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
    for (const auto& component : obj.components()) {
        const auto* c = dynamic_cast<const engine::Collider*>(component.get());
        if (!c || !c->enabled()) continue;
        if (any)
            box.Encapsulate(c->bounds());
        else
            box = c->bounds();
        any = true;
    }
    if (!any) box = engine::Bounds(obj.transform().position(), engine::vec3(2 * kBareHalfSize));
    return {kind, box.min().x, box.max().x, box.min().z, box.max().z};
}

template <class Visit>
void VisitActive(const engine::Transform& t, Visit& visit) {
    if (!t.gameObject().activeInHierarchy()) return;
    visit(t.gameObject());
    for (const engine::Transform* child : t.children()) VisitActive(*child, visit);
}

template <class Matches>
const engine::GameObject* FindFirst(const engine::World& world, Matches matches) {
    const engine::GameObject* hidden = nullptr;
    for (const auto& obj : world.objects()) {
        if (obj->destroyPending() || !matches(*obj)) continue;
        if (obj->activeInHierarchy()) return obj.get();
        if (!hidden) hidden = obj.get();
    }
    return hidden;
}

}  // namespace

const engine::GameObject* FindNamed(const engine::World& world, const std::string& name) {
    return FindFirst(world, [&name](const engine::GameObject& obj) { return obj.name() == name; });
}

const engine::GameObject* FindTagged(const engine::World& world, const std::string& tag) {
    return FindFirst(world, [&tag](const engine::GameObject& obj) { return obj.tag() == tag; });
}

SeenKind KindOfTag(const std::string& tag) {
    if (tag == "Obstacle") return SeenKind::Obstacle;
    if (tag == "Thief") return SeenKind::Thief;
    if (tag == "Drop") return SeenKind::Drop;
    if (tag == "Coin") return SeenKind::Donut;
    if (tag.find("Gate") != std::string::npos) return SeenKind::Gate;
    return SeenKind::Other;
}

bool TrackView::lostSome() const {
    int live = hand ? 1 : 0;
    for (const auto& root : roots) live += root ? 1 : 0;
    return live < found;
}

TrackView FindTrack(const engine::World& world) {
    TrackView view;
    view.hand = FindTagged(world, "Player");
    for (const char* rootName : kTrackRoots) view.roots.emplace_back(FindNamed(world, rootName));
    view.found = view.hand ? 1 : 0;
    for (const auto& root : view.roots) view.found += root ? 1 : 0;
    return view;
}

Sight LookAtTrack(const TrackView& view) {
    Sight sight;
    if (const engine::GameObject* hand = view.hand.get(); hand && hand->activeInHierarchy())
        sight.hand = hand->transform().position();
    for (const auto& ref : view.roots) {
        const engine::GameObject* root = ref.get();
        if (!root) continue;
        auto look = [&sight](const engine::GameObject& obj) {
            if (const SeenKind kind = KindOfTag(obj.tag()); kind != SeenKind::Other)
                sight.things.push_back(GroundOf(obj, kind));
        };
        VisitActive(root->transform(), look);
    }
    return sight;
}

}  // namespace app
