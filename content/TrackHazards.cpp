/*
 * Builds the obstacles, floor gaps, sell points, shops and thieves under a root the caller passes
 * in. Each builder puts a tagged trigger volume on the root or on a child through AddTrackVolume,
 * then adds meshes coloured from the shared kit. Meshes made with AddPiece get a body of their own
 * and can fall. Children are created in the order the header lists, so new ones belong after
 * those.
 */
#include "content/TrackHazards.h"

#include <string>

#include "content/ObjectBuilder.h"
#include "content/TrackAnimations.h"
#include "content/TrackParts.h"
#include "content/TrackVolumes.h"
#include "engine/graphics/Animator.h"

namespace Game {

namespace {

using engine::GameObject;
using engine::Mesh;
using engine::vec3;

// How far to the side of the sell point its target stands: sold donuts fly that way.
constexpr float kSellThrow = 6;

}  // namespace

// The volume and the loose pieces sit on a child, not on the animated root, so the obstacle can be
// taken away while the rail stays.
void BuildObstacleCube(GameObject& root, const PlacedObject& object, const TrackKit& kit) {
    root.AddComponent<engine::Animator>(CubeStandAnimation());
    AddVisual(root, "Rail", Mesh::Box({2.6f, 0.2f, 2.6f}), kit.dangerStripe, {0, 0.1f, 0});
    GameObject& cube = AddChild(root, "Obstacle_Cube");
    AddTrackVolume(cube, object, "Obstacle");
    AddPiece(cube, "Crate", Mesh::RoundedBox({1.9f, 1.9f, 1.9f}, 0.12f), kit.danger, {0, 1.0f, 0});
    // At 1.95 against the crate's 1.9, the band stands out 0.025 on each side, so its faces don't
    // coincide with the crate's and flicker.
    AddPiece(cube, "Stripe", Mesh::Box({1.95f, 0.3f, 1.95f}), kit.dangerStripe, {0, 1.0f, 0});
    GameObject& blade = AddVisual(root, "Blade", Mesh::Cylinder(1.5f, 0.06f), kit.steel, {0, 2.3f, 0});
    AddVisual(blade, "Hub", Mesh::Cylinder(0.25f, 0.3f), kit.dangerStripe);
}

void BuildObstacleCharacter(GameObject& root, const PlacedObject& object, const TrackKit& kit) {
    root.AddComponent<engine::Animator>(ObstacleCharacterAnimation());
    GameObject& character = AddChild(root, "Obstacle_Character");
    AddTrackVolume(character, object, "Obstacle");
    AddPiece(character, "Body", Mesh::Capsule(0.55f, 1.6f), kit.danger, {0, 0.8f, 0});
    AddPiece(character, "Head", Mesh::Sphere(0.45f), kit.dangerStripe, {0, 2.0f, 0});
    GameObject& arm = AddPiece(character, "Hammer", Mesh::Box({0.25f, 1.2f, 0.25f}), kit.steel, {0.75f, 1.4f, 0});
    // It has no body of its own and hangs under the hammer, so it moves and falls with it.
    AddVisual(arm, "HammerHead", Mesh::Box({0.6f, 0.4f, 0.4f}), kit.dangerStripe, {0, 0.6f, 0});
}

void BuildObstacleBreakable(GameObject& root, const PlacedObject& object, const TrackKit& kit) {
    AddTrackVolume(root, object, "Obstacle");
    // Two rows of three bricks: the wall the volume covers (4 wide, 2.4 high).
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
            // Gives a checker pattern: Brick_1, Brick_3 and Brick_5 come out striped.
            const bool striped = (row + col) % 2 == 1;
            // Centres 1.33 apart leave 0.03 between bricks, and the outer edges land at 1.98
            // either side, just inside the volume's half width of 2.
            AddPiece(root, "Brick_" + std::to_string(row * 3 + col), Mesh::RoundedBox({1.3f, 1.15f, 0.9f}, 0.06f),
                     striped ? kit.dangerStripe : kit.brick, {-1.33f + 1.33f * col, 0.6f + 1.2f * row, 0});
        }
}

void BuildDrop(GameObject& root, const PlacedObject& object, const TrackKit& kit) {
    AddTrackVolume(root, object, "Drop");
    // Needs no test, since AddTrackVolume has already thrown for a kind without a volume. Sharing
    // the size keeps the drawn hole as large as the trigger.
    const vec3 size = VolumeOf(object)->size;
    AddVisual(root, "Hole", Mesh::Box({size.x, 0.02f, size.z}), kit.hole, {0, 0.01f, 0});
    // Warning rims across the track at both ends of the gap.
    for (float end : {-1.0f, 1.0f})
        AddVisual(root, end < 0 ? "RimNear" : "RimFar", Mesh::Box({size.x, 0.08f, 0.25f}), kit.dangerStripe,
                  {0, 0.04f, end * size.z / 2});
}

void BuildSell(GameObject& root, const PlacedObject& object, const TrackKit& kit) {
    AddTrackVolume(root, object, "Sell");
    // Left puts the target at x = -6; every other value puts it at 6.
    const float side = object.Settings<SellSettings>().direction == Side::Left ? -1.0f : 1.0f;
    // Along the sell point's own x, so a turned sell point throws its way.
    AddChild(root, "SellTarget", {side * kSellThrow, 1.0f, 2.0f});
    AddVisual(root, "Till", Mesh::RoundedBox({2.8f, 1.0f, 1.4f}, 0.1f), kit.sell, {0, 0.5f, 0});
    AddVisual(root, "Sign", Mesh::Box({2.6f, 0.8f, 0.1f}), kit.cash, {0, 2.4f, 0});
}

void BuildShop(GameObject& root, const PlacedObject& object, const TrackKit& kit) {
    AddTrackVolume(root, object, "Shop");
    AddVisual(root, "Counter", Mesh::RoundedBox({2.8f, 1.1f, 1.6f}, 0.1f), kit.shop, {0, 0.55f, 0});
    AddVisual(root, "Awning", Mesh::Box({3.0f, 0.15f, 2.0f}), kit.unicornMane, {0, 2.8f, 0});
}

void BuildThief(GameObject& root, const PlacedObject& object, const TrackKit& kit) {
    AddTrackVolume(root, object, "Thief");
    root.AddComponent<engine::Animator>(ThiefAnimation());
    AddVisual(root, "Body", Mesh::Capsule(0.55f, 1.8f), kit.thief, {0, 0.9f, 0});
    // Created right after the body to stay child 1. The hand hangs under it and so follows its
    // movement.
    GameObject& arm = AddVisual(root, "Arm", Mesh::Capsule(0.15f, 1.0f), kit.thief, {-0.6f, 1.3f, -0.3f});
    GameObject& hand = AddVisual(arm, "ThiefHand", Mesh::Sphere(0.22f), kit.skin, {0, 0.5f, -0.1f});
    hand.SetTag("ThiefHand");
    AddVisual(root, "Mask", Mesh::Box({0.9f, 0.2f, 0.1f}), kit.dangerStripe, {0, 1.75f, -0.5f});
}

}  // namespace Game
