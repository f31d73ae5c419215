/*
 * Turns a table of looks into the templates the donut chain is built from. A template keeps its
 * look and a share of the materials, and its builder runs BuildDonut on the root it is given.
 * BuildDonut adds the mesh, trigger box and kinematic body, then a SnakeBody, and AddToppings
 * creates the decorations and stores each one in that SnakeBody. Every look gets the full set of
 * decorations, so the looks differ only in mesh, dough material, what is switched on and whether a
 * box is added.
 */
#include "content/DonutTemplates.h"

#include <string>

#include "content/ObjectBuilder.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/AnimatorController.h"
#include "engine/graphics/BlobShadow.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/decoration/SnakeBody.h"

namespace Game {

namespace {

using engine::GameObject;
using engine::Mesh;
using engine::vec3;
using Materials = std::shared_ptr<const ContentMaterials>;

// How a template looks and what it shows from the start.
struct DonutLook {
    std::string name;
    Mesh body;
    // Picks the dough material only; the lump shape comes from `body`.
    bool rawDough = false;
    bool glazed = false;  // both glazes showing
    bool sprinkled = false;
    bool packed = false;
};

constexpr float kRingRadius = 0.5f;
constexpr float kTube = 0.22f;

Mesh Ring(float tube = kTube, int segments = 24) {
    Mesh m = Mesh::Torus(kRingRadius, tube);
    m.segments = segments;
    return m;
}

// A flattened ring lying on the donut: glazes and toppings.
GameObject& AddBand(GameObject& donut, const std::string& name, float tube, float flatten, engine::MaterialPtr material,
                    float height, bool active) {
    GameObject& band = AddVisual(donut, name, Ring(tube), std::move(material), {0, height, 0}, active);
    // Only the height is squashed, about the band's own centre, so `height` stays the middle of
    // the band whatever `flatten` is.
    band.transform().SetLocalScale({1, flatten, 1});
    return band;
}

// The box turns over as it flies off; its animator is switched on only when the box leaves.
engine::AnimatorControllerPtr BoxTumble() {
    // Built on the first call and shared by every box; the pose gets its box as an argument, so
    // the controller holds nothing that belongs to one donut.
    static const engine::AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("PackingBox");
        c->AddState("Tumble", 1.0f, true).Pose([](GameObject& box, float t) {
            // At t = 1 the box has made a full turn about x and half a turn about y. Its base is
            // square, so its shape then sits just as it did at t = 0.
            box.transform().SetLocalEulerAngles({360.0f * t, 180.0f * t, 0});
        });
        return c;
    }();
    return controller;
}

// The calls below set the child order, from Cream to Plate, so a part added in the middle shifts
// the index of all those after it. Within Juice, the bottom glaze comes before the top one.
void AddToppings(GameObject& donut, const ContentMaterials& m, SnakeBody& body, bool sprinkled) {
    body.m_cream = AddBand(donut, "Cream", 0.16f, 0.8f, m.cream, 0.16f, false);
    body.m_sprinkles = AddBand(donut, "Sprinkles", 0.12f, 0.3f, m.sprinkles, 0.25f, sprinkled);
    body.m_bunties = AddBand(donut, "Bunties", 0.12f, 0.45f, m.bunties, 0.27f, false);

    GameObject& juice = AddChild(donut, "Juice");
    body.juiceParticle = AddBurst(juice, m.juices[0], 14);
    // The glaze tube is 0.23 against the plain ring's 0.22, so the glaze stands out from the dough
    // instead of lying in the same surface.
    GameObject& bottom = AddBand(juice, "BottomJuice", kTube + 0.01f, 0.6f, m.juices[0], -0.04f, false);
    GameObject& top = AddBand(juice, "TopJuice", kTube + 0.01f, 0.7f, m.juices[0], 0.05f, false);
    body.m_bottom_juice = bottom;
    body.m_top_juice = top;
    body.m_bottom_mesh = bottom.GetComponent<engine::MeshRenderer>();
    body.m_top_mesh = top.GetComponent<engine::MeshRenderer>();

    body.m_nuts = AddBand(donut, "Nuts", 0.1f, 0.5f, m.nuts, 0.28f, false);
    body.m_sugar = AddBand(donut, "Sugar", 0.08f, 0.4f, m.sugar, 0.3f, false);
    body.m_cherry = AddVisual(donut, "Cherry", Mesh::Sphere(0.14f), m.cherry, {0, 0.38f, -kRingRadius}, false);
    body.m_kivi = AddVisual(donut, "Kivi", Mesh::Cylinder(0.16f, 0.05f), m.kivi, {0.45f, 0.32f, 0.2f}, false);
    body.m_pine = AddVisual(donut, "Pine", Mesh::Box({0.2f, 0.08f, 0.2f}), m.pine, {-0.45f, 0.32f, 0.2f}, false);
    // The plate is 0.06 thick, so its top is at -0.23, just under a plain ring whose tube reaches
    // down to -0.22.
    body.donutPlate = AddVisual(donut, "Plate", Mesh::Cylinder(0.85f, 0.06f), m.plate, {0, -0.26f, 0}, false);
}

void AddBox(GameObject& donut, const ContentMaterials& m) {
    // Centred at 0.15 and 0.9 high, the box spans -0.3 to 0.6, which takes in the ring and even
    // the cherry, whose top is at 0.52.
    GameObject& box = AddVisual(donut, "Box", Mesh::RoundedBox({1.5f, 0.9f, 1.5f}, 0.08f), m.box, {0, 0.15f, 0});
    auto& animator = box.AddComponent<engine::Animator>(BoxTumble());
    animator.SetEnabled(false);
}

void BuildDonut(GameObject& root, const ContentMaterials& m, const DonutLook& look) {
    root.AddComponent<engine::MeshRenderer>(look.body, look.rawDough ? m.rawDough : m.dough);
    root.AddComponent<engine::BoxCollider>(vec3(1.4f, 0.6f, 1.4f), vec3(0), true);
    auto& rigidbody = root.AddComponent<engine::Rigidbody>();
    rigidbody.isKinematic = true;
    root.AddComponent<engine::BlobShadow>();
    auto& body = root.AddComponent<SnakeBody>();
    body.is_packed = look.packed;
    AddToppings(root, m, body, look.sprinkled);
    // Has to follow AddToppings, which fills in these two fields and leaves both glazes switched
    // off.
    if (look.glazed) {
        body.m_bottom_juice->SetActive(true);
        body.m_top_juice->SetActive(true);
    }
    // Added last, so the toppings keep the same child indices whether or not the donut is packed.
    if (look.packed) AddBox(root, m);
}

engine::Template DonutTemplate(const Materials& materials, DonutLook look) {
    // Copied out first because arguments are evaluated in no fixed order: `look` could already be
    // moved from when its name was read.
    std::string name = look.name;
    return engine::Template(
        std::move(name), [materials, look = std::move(look)](GameObject& root) { BuildDonut(root, *materials, look); });
}

// A soft lump: raw dough has not been shaped into a ring yet.
Mesh RawDough() {
    return Mesh::RoundedBox({0.85f, 0.45f, 0.85f}, 0.2f);
}

}  // namespace

std::vector<engine::Template> MakeDonutShapes(std::shared_ptr<const ContentMaterials> materials) {
    // The position in this list is the shape's index; the scene picks its box template by
    // DonutShapes::kPacked, so entries can't be reordered on their own.
    const std::vector<DonutLook> looks{
        {.name = "Dounut_Classic", .body = Ring()},
        {.name = "Dounut_Star", .body = Ring(kTube, 5)},
        {.name = "Dounut_Heart", .body = Ring(kTube + 0.03f, 3)},
        {.name = "Dounut_Octa", .body = Ring(kTube, 8)},
        {.name = "Dounut_Twist", .body = Ring(kTube - 0.03f, 12)},
        {.name = "Dounut_Round", .body = Ring(kTube + 0.06f, 32)},
        {.name = "Dounut_Fresh", .body = Ring()},
        {.name = "Dough_Piece", .body = RawDough(), .rawDough = true},
        {.name = "Dounut_Boxed", .body = Ring(), .glazed = true, .packed = true},
    };
    std::vector<engine::Template> shapes;
    for (const DonutLook& look : looks) shapes.push_back(DonutTemplate(materials, look));
    return shapes;
}

engine::Template MakeStartingDonut(std::shared_ptr<const ContentMaterials> materials) {
    // Goes through the same builder as the chain's shapes, so its children and SnakeBody fields
    // match theirs.
    return DonutTemplate(materials, {.name = "Dounut_Start", .body = Ring(), .glazed = true, .sprinkled = true});
}

}  // namespace Game
