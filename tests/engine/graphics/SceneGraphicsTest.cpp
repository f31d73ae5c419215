/*
 * Checks which renderers a world lists for drawing and in what order, and that main cameras and
 * list entries outlive nothing they depend on. Renderers join the list when they become active and
 * leave it when disabled, deactivated or destroyed. Tests read the list through Listed and compare
 * whole vectors, so a wrong order or a duplicate fails as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SceneGraphics.h"
#include "engine/graphics/SkinnedMeshRenderer.h"

using namespace engine;

namespace {

// Collects addresses in the list's own order. The pointers are good only while the renderers live,
// so take a new list after destroying any.
std::vector<const MeshRenderer*> Listed(World& world) {
    std::vector<const MeshRenderer*> out;
    world.GetSystem<SceneGraphics>().meshRenderers().ForEach([&out](const MeshRenderer& r) { out.push_back(&r); });
    return out;
}

MeshRenderer& AddRenderer(World& world, const std::string& name, Transform* parent = nullptr) {
    return world.CreateGameObject(name, parent).AddComponent<MeshRenderer>(Mesh::Box({1, 1, 1}));
}

TEST(SceneGraphicsTest, RenderersTakePartWhileEnabledOnAnActiveObject) {
    World world;
    GameObject& parent = world.CreateGameObject("Parent");
    MeshRenderer& a = AddRenderer(world, "A", &parent.transform());
    MeshRenderer& b = AddRenderer(world, "B");
    auto& skinned = world.CreateGameObject("Face").AddComponent<SkinnedMeshRenderer>(Mesh::Sphere(1));
    EXPECT_EQ(Listed(world), (std::vector<const MeshRenderer*>{&a, &b, &skinned}));

    // `a` is switched off through its parent and `b` by its own flag; both must leave. The skinned
    // renderer stays, listed alongside the plain ones.
    parent.SetActive(false);
    b.SetEnabled(false);
    EXPECT_EQ(Listed(world), (std::vector<const MeshRenderer*>{&skinned}));
    // Coming back puts them at the end, once each however often they are switched on.
    b.SetEnabled(true);
    parent.SetActive(true);
    b.SetEnabled(true);
    EXPECT_EQ(Listed(world), (std::vector<const MeshRenderer*>{&skinned, &b, &a}));
}

TEST(SceneGraphicsTest, DestroyedRenderersLeaveAndTheRestKeepTheirOrder) {
    World world;
    std::vector<MeshRenderer*> all;
    for (int i = 0; i < 40; ++i) all.push_back(&AddRenderer(world, "R" + std::to_string(i)));
    // Most go at once, as a chain swap frees its renderers, then new ones join after the gaps close.
    std::vector<const MeshRenderer*> kept;
    for (int i = 0; i < 40; ++i) {
        // Keeps 0, 7, 14, 21, 28 and 35, so 34 of the 40 go and leave gaps of six between those
        // that stay.
        if (i % 7 == 0)
            kept.push_back(all[std::size_t(i)]);
        else
            world.Destroy(all[std::size_t(i)]->gameObject());
    }
    // Destroyed objects are gone after this step, so the newcomer joins a list that has already
    // lost them.
    world.Step(world.frameTime);
    MeshRenderer& late = AddRenderer(world, "Late");
    kept.push_back(&late);
    EXPECT_EQ(Listed(world), kept);
    // The size must count members, not the places that the destroyed ones held.
    EXPECT_EQ(world.GetSystem<SceneGraphics>().meshRenderers().size(), kept.size());
    // A component removed on its own leaves too.
    world.Destroy(late);
    world.Step(world.frameTime);
    kept.pop_back();
    EXPECT_EQ(Listed(world), kept);
}

TEST(SceneGraphicsTest, AListGoingFirstLeavesItsMembersSafeToDestroy) {
    // Declared outside the inner block so that it outlives the list. The list's destructor has to
    // unlink it, or the entry would keep pointing at freed memory.
    SceneListEntry<int> entry;
    int member = 1;
    {
        SceneList<int> list;
        list.Add(member, entry);
        EXPECT_TRUE(entry.listed());
    }
    EXPECT_FALSE(entry.listed());
    entry.Leave();  // must not touch the list that went
}

TEST(SceneGraphicsTest, EachWorldHasItsOwnMainCamera) {
    // Held by pointer so that the world can be destroyed in the middle of the test, while its
    // camera is still the main one.
    auto world = std::make_unique<World>();
    GameObject& obj = world->CreateGameObject("Main Camera");
    obj.SetTag("MainCamera");
    Camera& first = obj.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &first);
    world.reset();
    World next;
    EXPECT_EQ(Camera::main(), nullptr) << "the camera of a world that went is no one's main camera";
    GameObject& other = next.CreateGameObject("Main Camera");
    other.SetTag("MainCamera");
    Camera& second = other.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &second);
}

}  // namespace
