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
SeenThing GroundOf(const TrackView::Listed& thing, const std::vector<const engine::Collider*>& colliders) {
    bool any = false;
    engine::Bounds box;
    for (std::size_t i = thing.firstCollider; i < thing.firstCollider + thing.colliderCount; ++i) {
        const engine::Collider* c = colliders[i];
        if (!c->enabled()) continue;
        if (any)
            box.Encapsulate(c->bounds());
        else
            box = c->bounds();
        any = true;
    }
    if (!any) box = engine::Bounds(thing.obj->transform().position(), engine::vec3(2 * kBareHalfSize));
    return {thing.kind, box.min().x, box.max().x, box.min().z, box.max().z};
}

void List(const engine::Transform& t, TrackView::Branch& branch, bool withChildren) {
    const engine::GameObject& obj = t.gameObject();
    if (const SeenKind kind = KindOfTag(obj.tag()); kind != SeenKind::Other) {
        const std::size_t first = branch.colliders.size();
        for (const auto& component : obj.components())
            if (const auto* c = dynamic_cast<const engine::Collider*>(component.get())) branch.colliders.push_back(c);
        branch.listed.push_back({&obj, kind, first, branch.colliders.size() - first});
    }
    if (withChildren)
        for (const engine::Transform* child : t.children()) List(*child, branch, true);
}

void Refill(TrackView::Branch& branch, const engine::Transform& top, bool withChildren) {
    branch.top = &top;
    branch.version = top.structureVersion();
    branch.listed.clear();
    branch.colliders.clear();
    List(top, branch, withChildren);
}

// Makes again the lists of the parts of the track that changed shape since they were made.
void KeepListed(TrackView& view) {
    view.branches.resize(view.roots.size());
    view.rootVersions.resize(view.roots.size(), 0);
    for (std::size_t i = 0; i < view.roots.size(); ++i) {
        auto& branches = view.branches[i];
        const engine::GameObject* root = view.roots[i].get();
        if (!root) {
            branches.clear();
            continue;
        }
        const engine::Transform& top = root->transform();
        if (!branches.empty() && top.structureVersion() == view.rootVersions[i]) continue;
        view.rootVersions[i] = top.structureVersion();
        const auto& children = top.children();
        // A branch is kept only while it still stands for the same child; the versions are never
        // reused, so a child made since cannot pass for one listed before.
        branches.resize(children.size() + 1);
        Refill(branches[0], top, false);
        for (std::size_t k = 0; k < children.size(); ++k) {
            TrackView::Branch& branch = branches[k + 1];
            if (branch.top != children[k] || branch.version != children[k]->structureVersion())
                Refill(branch, *children[k], true);
        }
    }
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

void LookAtTrack(TrackView& view, Sight& sight) {
    KeepListed(view);
    sight.hand.reset();
    sight.things.clear();
    if (const engine::GameObject* hand = view.hand.get(); hand && hand->activeInHierarchy())
        sight.hand = hand->transform().position();
    for (const auto& branches : view.branches)
        for (const TrackView::Branch& branch : branches) {
            // What is under an inactive object is inactive too.
            if (!branch.top->gameObject().activeInHierarchy()) continue;
            for (const TrackView::Listed& thing : branch.listed)
                if (thing.obj->activeInHierarchy()) sight.things.push_back(GroundOf(thing, branch.colliders));
        }
}

}  // namespace app
