/*
 * Checks how items to draw become instanced batches, each a mesh with a first index and a count
 * into one shared list of instances. Batch joins only neighbours and keeps the given order, so the
 * items are put in order beforehand: opaque ones by GroupByMesh, blended ones by SortBackToFront.
 * The tests mark each item by its x position and read the resulting order back with Xs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "render/MeshBatches.h"

using engine::Material;
using render::GlMesh;
using render::MeshItem;

namespace {

// Meshes told apart by address only: batching never looks inside them.
const GlMesh kRing{}, kBox{}, kBall{};

// The colour follows from x as well, so x = 3 gives red 0.3 and an instance can be matched to its
// item. Only the mesh's address is stored, so the mesh must outlive the item.
MeshItem Item(const GlMesh& mesh, float x, Material::RenderMode mode = Material::RenderMode::Opaque) {
    MeshItem item;
    item.mesh = &mesh;
    item.model = glm::translate(glm::mat4(1), {x, 0, 0});
    item.color = {x / 10, 0, 0, 1};
    item.mode = mode;
    return item;
}

std::vector<float> Xs(const std::vector<MeshItem>& items) {
    std::vector<float> xs;
    // glm matrices are indexed by column first, and column 3 holds the translation.
    for (const MeshItem& i : items) xs.push_back(i.model[3][0]);
    return xs;
}

TEST(MeshBatchesTest, OpaqueItemsGroupByMeshInFirstSeenOrderKeepingTheirOwnOrder) {
    std::vector<MeshItem> items{Item(kBox, 1), Item(kRing, 2), Item(kBox, 3), Item(kBall, 4), Item(kRing, 5)};
    render::MeshBatches b;
    b.GroupByMesh(items);
    // The box is seen first and takes 1 and 3, then the ring 2 and 5, then the ball 4.
    EXPECT_EQ(Xs(items), (std::vector<float>{1, 3, 2, 5, 4}));
    b.Batch(items);
    ASSERT_EQ(b.batches().size(), 3u);
    EXPECT_EQ(b.batches()[0].mesh, &kBox);
    EXPECT_EQ(b.batches()[0].count, 2);
    // The box fills instances 0 and 1, so the ring's start at 2 and the ball's at 4.
    EXPECT_EQ(b.batches()[1].first, 2);
    EXPECT_EQ(b.batches()[2].first, 4);
    ASSERT_EQ(b.instances().size(), 5u);
    EXPECT_FLOAT_EQ(b.instances()[1].color.r, 0.3f) << "each instance keeps its own colour";
}

TEST(MeshBatchesTest, ANewFrameReplacesTheLastOnesBatchesAndGroups) {
    render::MeshBatches b;
    std::vector<MeshItem> first{Item(kRing, 1), Item(kBox, 2), Item(kRing, 3)};
    b.GroupByMesh(first);
    b.Batch(first);
    // The second frame sees the box first: the ring's group from the frame before must not lead.
    std::vector<MeshItem> second{Item(kBox, 4), Item(kRing, 5), Item(kBox, 6)};
    b.GroupByMesh(second);
    EXPECT_EQ(Xs(second), (std::vector<float>{4, 6, 5}));
    b.Batch(second);
    ASSERT_EQ(b.batches().size(), 2u);
    EXPECT_EQ(b.batches()[0].mesh, &kBox);
    EXPECT_EQ(b.batches()[1].first, 2);
    EXPECT_EQ(b.instances().size(), 3u);
}

TEST(MeshBatchesTest, BlendedItemsStayBackToFrontAndOnlyNeighboursShareABatch) {
    std::vector<MeshItem> items{Item(kRing, 1, Material::RenderMode::Transparent),
                                Item(kRing, 2, Material::RenderMode::Transparent),
                                Item(kBox, 3, Material::RenderMode::Transparent),
                                Item(kRing, 4, Material::RenderMode::Additive)};
    const float distances[] = {5, 30, 20, 10};
    for (std::size_t i = 0; i < items.size(); ++i) items[i].distance = distances[i];
    items[0].sortingOrder = 1;  // drawn last whatever its distance
    render::MeshBatches::SortBackToFront(items);
    // The items at 2, 3 and 4 share a sorting order and go by distance: 30, 20, 10.
    EXPECT_EQ(Xs(items), (std::vector<float>{2, 3, 4, 1}));
    render::MeshBatches b;
    b.Batch(items);
    // The last two are both rings, but one is additive and the other transparent, so the mode
    // splits them. The first ring can't join a later one either without changing the blending
    // order.
    EXPECT_EQ(b.batches().size(), 4u) << "a ring, a box, an additive ring, a ring: nothing to join";
}

// Enough items that a sort which ignores their given order would shuffle the ties.
TEST(MeshBatchesTest, TiesKeepTheirGivenOrderInEitherSort) {
    std::vector<MeshItem> blended, opaque;
    std::vector<float> given;
    for (int i = 0; i < 64; ++i) {
        blended.push_back(Item(kRing, float(i), Material::RenderMode::Transparent));
        blended.back().distance = float(i % 2);  // two distances, many ties each
        opaque.push_back(Item(i % 3 == 0 ? kBox : kRing, float(i)));
        given.push_back(float(i));
    }
    render::MeshBatches::SortBackToFront(blended);
    std::vector<float> farThenNear;
    // Odd x lies at distance 1 and even x at 0, so the odd ones are drawn first.
    for (int odd : {1, 0})
        for (float x : given)
            if (int(x) % 2 == odd) farThenNear.push_back(x);
    EXPECT_EQ(Xs(blended), farThenNear);

    render::MeshBatches b;
    b.GroupByMesh(opaque);
    std::vector<float> boxesThenRings;
    // Item 0 is a box, which puts the boxes' group in front.
    for (bool box : {true, false})
        for (float x : given)
            if ((int(x) % 3 == 0) == box) boxesThenRings.push_back(x);
    EXPECT_EQ(Xs(opaque), boxesThenRings);
}

TEST(MeshBatchesTest, TheNormalMatrixUndoesAStretch) {
    MeshItem item = Item(kBall, 0);
    item.model = glm::scale(glm::mat4(1), {2, 1, 1});
    render::MeshBatches b;
    b.Batch({item});
    // A surface tilted 45 degrees in x and y leans towards y once stretched along x.
    const engine::vec3 n = glm::normalize(b.instances()[0].normalMatrix * engine::vec3(1, 1, 0));
    // The inverse transpose turns (1, 1, 0) into (0.5, 1, 0); the model matrix itself would give
    // (2, 1, 0), which leans the wrong way.
    EXPECT_GT(n.y, n.x);
}

}  // namespace
