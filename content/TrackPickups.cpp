#include "content/TrackPickups.h"

#include "content/DonutTemplates.h"
#include "content/ObjectBuilder.h"
#include "content/TrackAnimations.h"
#include "content/TrackParts.h"
#include "engine/core/World.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/ParticleSystem.h"
#include "game/chain/PickupMovement.h"
#include "game/chain/RotateModel.h"
#include "game/chain/UnicornScript.h"

namespace Game {

namespace {

using engine::GameObject;
using engine::Mesh;
using engine::vec3;

// The holder of a swinging pickup turns at the ends of its swing; the swing component stops the
// swing once its own object reads "Untagged", so the holder carries a tag the game gives no
// meaning to. The pickup leaves the holder when the chain takes it, so the swing never pulls a
// chained donut.
const char* const kSwingHolderTag = "Swing";

// Loose donuts are the classic shape until the level swaps them (DonutTemplates.h).
constexpr int kClassicDonut = 0;

const engine::Template& PickupTemplate(const PlacedObject& object, const TrackKit& kit) {
    const int shape = object.kind == ObjectKind::Dough ? DonutShapes::kDough : kClassicDonut;
    return kit.donutShapes.at(shape);
}

void BuildLoosePickup(GameObject& root, const PlacedObject& object, const TrackKit& kit) {
    PickupTemplate(object, kit).Build(root);
    root.SetTag("Coin");
}

}  // namespace

std::string PickupRootName(const PlacedObject& object, const TrackKit& kit) {
    if (object.Settings<PickupSettings>().swing) return "SwingingPickup";
    return PickupTemplate(object, kit).name();
}

void BuildPickup(GameObject& root, const PlacedObject& object, const TrackKit& kit) {
    const auto& s = object.Settings<PickupSettings>();
    if (!s.swing) {
        BuildLoosePickup(root, object, kit);
        return;
    }
    // The level swaps every loose pickup for a fresh dough piece under the same parent; keeping the
    // swing on the holder keeps it swinging after the swap.
    root.SetTag(kSwingHolderTag);
    auto& swing = root.AddComponent<PickupMovement>();
    swing.t = s.swingSpeed;
    swing.l = s.swingLength;
    swing.posX = s.swingFrom;
    swing.m_stop = true;
    swing.m_rotation = s.turn;
    const engine::Template& pickup = PickupTemplate(object, kit);
    GameObject& child = root.world().CreateGameObject(pickup.name(), &root.transform());
    BuildLoosePickup(child, object, kit);
}

void BuildCash(GameObject& root, const PlacedObject& object, const TrackKit& kit) {
    AddTrackVolume(root, object, "Cash");
    for (int i = 0; i < 3; ++i)
        AddVisual(root, "Coin_" + std::to_string(i), Mesh::Cylinder(0.4f, 0.12f), kit.cash, {0, -0.2f + 0.14f * i, 0});
}

void BuildMagnet(GameObject& root, const PlacedObject& object, const TrackKit& kit) {
    AddTrackVolume(root, object, "Magnet");
    auto& spin = root.AddComponent<RotateModel>();
    spin.rotaionAngles = {0, 1, 0};
    spin.speed = 90;
    AddVisual(root, "Horseshoe", Mesh::Torus(0.45f, 0.15f), kit.magnet).transform().SetLocalEulerAngles({90, 0, 0});
    AddVisual(root, "PoleLeft", Mesh::Box({0.3f, 0.3f, 0.3f}), kit.steel, {-0.45f, -0.45f, 0});
    AddVisual(root, "PoleRight", Mesh::Box({0.3f, 0.3f, 0.3f}), kit.steel, {0.45f, -0.45f, 0});
}

void BuildUnicorn(GameObject& root, const PlacedObject& object, const TrackKit& kit) {
    AddTrackVolume(root, object, "Unicorn_Button");
    root.AddComponent<engine::Animator>(UnicornAnimation());
    auto& script = root.AddComponent<UnicornScript>();
    // The unicorn stands right above the button, so its donuts drop into the lane that hit it.
    script.UnicornRod = AddVisual(root, "UnicornRod", Mesh::Cylinder(0.12f, 2.0f), kit.rod, {0, 1.0f, 0});
    GameObject& unicorn = AddVisual(root, "Unicorn", Mesh::Capsule(0.45f, 1.4f), kit.unicorn, {0, 2.3f, 0});
    unicorn.transform().SetLocalEulerAngles({0, 0, 90});
    AddVisual(unicorn, "Horn", Mesh::Cone(0.12f, 0.5f), kit.rod, {0.4f, 0.6f, 0});
    AddVisual(unicorn, "Mane", Mesh::Box({0.2f, 0.5f, 0.5f}), kit.unicornMane, {0.1f, 0.4f, 0});
    script.Unicorn = unicorn;
    GameObject& burst = AddChild(root, "UnicornParticle", {0, 2.3f, 0});
    AddBurst(burst, kit.sparkle, 60).main.playOnAwake = true;
    burst.SetActive(false);
    script.UnicornParticle = burst;
    script.Stick = AddVisual(root, "Stick", Mesh::Cylinder(0.6f, 0.15f), kit.unicornMane, {0, 0.08f, 0});
}

void BuildSpinner(GameObject& root, const PlacedObject& object, const TrackKit& kit) {
    const auto& s = object.Settings<SpinnerSettings>();
    auto& spin = root.AddComponent<RotateModel>();
    spin.speed = s.speed;
    spin.rotaionAngles = s.axes;
    AddVisual(root, "Candy", Mesh::Cylinder(0.9f, 0.2f), kit.spinner).transform().SetLocalEulerAngles({90, 0, 0});
    AddVisual(root, "Swirl", Mesh::Torus(0.55f, 0.12f), kit.unicornMane, {0, 0, -0.12f})
        .transform()
        .SetLocalEulerAngles({90, 0, 0});
}

}  // namespace Game
