#include "content/TrackGates.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "content/DonutTemplates.h"
#include "content/ObjectBuilder.h"
#include "content/TrackAnimations.h"
#include "content/TrackParts.h"
#include "content/TrackVolumes.h"
#include "content/UiBuilder.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/decoration/TriggerCream.h"
#include "game/decoration/TriggerFry.h"
#include "game/decoration/TriggerJuice.h"
#include "game/decoration/TriggerPlate.h"
#include "game/decoration/TriggerShapeChange.h"
#include "game/decoration/TriggerToppings.h"

namespace Game {

namespace {

using engine::GameObject;
using engine::MaterialPtr;
using engine::Mesh;
using engine::vec3;

constexpr float kPostHeight = 2.8f;
// The sign on a gate's bar, in world units: as wide as the gate up to a readable word's width.
constexpr float kLabelWidest = 3.0f;
constexpr float kLabelHeight = 0.8f;

// The topping's colour, in the level file's topping order.
MaterialPtr ToppingMaterial(int topping, const ContentMaterials& m) {
    const MaterialPtr byTopping[] = {m.bunties, m.nuts, m.sugar, m.sprinkles, m.cherry, m.kivi, m.pine};
    return byTopping[topping];
}

// A see-through copy of a donut material, for a curtain that shows what the gate adds.
MaterialPtr Curtain(const MaterialPtr& solid) {
    MaterialPtr m = solid->Clone();
    m->renderMode = engine::Material::RenderMode::Transparent;
    m->color.a = 0.55f;
    return m;
}

MaterialPtr CurtainMaterial(const PlacedObject& object, const TrackKit& kit) {
    const ContentMaterials& m = *kit.donut;
    switch (object.kind) {
        case ObjectKind::GateFry: return kit.fry;
        case ObjectKind::GateJuice: return Curtain(m.juices.at(object.Settings<JuiceGateSettings>().material));
        case ObjectKind::GateCream: return Curtain(m.cream);
        case ObjectKind::GateTopping: return Curtain(ToppingMaterial(object.Settings<ToppingGateSettings>().topping, m));
        case ObjectKind::GatePlate: return Curtain(m.plate);
        case ObjectKind::GateShape: return kit.shape;
        case ObjectKind::GateDough: return kit.dough;
        default: return kit.pack;
    }
}

// The arch in the curtain's own hue, solid and stronger, so a gate's kind reads against the pale
// track from afar.
MaterialPtr FrameMaterial(const MaterialPtr& curtain) {
    MaterialPtr m = curtain->Clone();
    m->renderMode = engine::Material::RenderMode::Opaque;
    auto deeper = [](float c) { return 0.92f * std::clamp(1.0f - (1.0f - c) * 2.2f, 0.0f, 1.0f); };
    m->color = {deeper(curtain->color.r), deeper(curtain->color.g), deeper(curtain->color.b), 1};
    return m;
}

Mesh IconMesh(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::GateFry: return Mesh::Cylinder(0.6f, 0.15f);
        case ObjectKind::GateJuice: return Mesh::Sphere(0.4f);
        case ObjectKind::GateCream: return Mesh::Cone(0.4f, 0.7f);
        case ObjectKind::GateTopping: return Mesh::Sphere(0.35f);
        case ObjectKind::GatePlate: return Mesh::Cylinder(0.6f, 0.08f);
        case ObjectKind::GateDough: return Mesh::RoundedBox({0.7f, 0.4f, 0.7f}, 0.18f);
        case ObjectKind::Pack: return Mesh::RoundedBox({0.8f, 0.6f, 0.8f}, 0.06f);
        default: return Mesh::Torus(0.4f, 0.15f);
    }
}

// What the gate does, in a word a player reads at a glance.
std::string GateLabel(const PlacedObject& object) {
    static const char* const kToppings[] = {"BUNTIES", "NUTS", "SUGAR", "SPRINKLES", "CHERRY", "KIWI", "PINEAPPLE"};
    switch (object.kind) {
        case ObjectKind::GateFry: return "FRY";
        case ObjectKind::GateJuice: return "GLAZE";
        case ObjectKind::GateCream: return "CREAM";
        case ObjectKind::GateTopping: return kToppings[object.Settings<ToppingGateSettings>().topping];
        case ObjectKind::GatePlate: return "PLATE";
        case ObjectKind::GateShape: return "SHAPE";
        case ObjectKind::GateDough: return "DONUT";
        default: return "BOX";
    }
}

// The frame's hue, darkened until it reads on the white sign at a contrast of 4.5:1 or more.
engine::Color ReadableOnWhite(engine::Color c) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    auto luminance = [&](const engine::Color& x) {
        return 0.2126f * linear(x.r) + 0.7152f * linear(x.g) + 0.0722f * linear(x.b);
    };
    // White's luminance is 1: (1 + 0.05) / (L + 0.05) >= 4.5.
    constexpr float kDarkestAllowed = 1.05f / 4.5f - 0.05f;
    while (luminance(c) > kDarkestAllowed) c = {c.r * 0.9f, c.g * 0.9f, c.b * 0.9f, 1};
    return c;
}

// A sign hung on the front of the bar: a world-space canvas in hundredths of a unit, so its text
// sizes are whole numbers.
void AddLabel(GameObject& frame, const PlacedObject& object, float width, const MaterialPtr& arch) {
    constexpr float kUnitsPerWorldUnit = 100;
    GameObject& label = AddChild(frame, "Label", {0, kPostHeight, -0.3f});
    label.transform().SetLocalScale(vec3(1 / kUnitsPerWorldUnit));
    label.AddComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
    const engine::vec2 size{std::min(width, kLabelWidest) * kUnitsPerWorldUnit, kLabelHeight * kUnitsPerWorldUnit};
    engine::RectTransform::Of(label).SetSizeDelta(size);
    // Part of the track, not a control: it never takes a press.
    AddImage(label, "Card", UiRect::FullScreen(), ui_colors::kWhite, "ui_rounded").raycastTarget = false;
    // The word keeps clear of the card's rounded corners; a long one shrinks to fit (AddText).
    constexpr float kTextShare = 0.86f, kFontShare = 0.62f;
    AddText(label, "Text", GateLabel(object), {.size = size * kTextShare}, int(size.y * kFontShare),
            ReadableOnWhite(arch->color));
}

void BuildFrame(GameObject& root, const PlacedObject& object, const TrackKit& kit) {
    const float width = VolumeOf(object)->size.x;
    const MaterialPtr curtain = CurtainMaterial(object, kit);
    const MaterialPtr arch = FrameMaterial(curtain);
    GameObject& frame = AddChild(root, "Frame");
    for (float side : {-1.0f, 1.0f})
        AddVisual(frame, side < 0 ? "PostLeft" : "PostRight", Mesh::Cylinder(0.22f, kPostHeight), arch,
                  {side * width / 2, kPostHeight / 2, 0});
    AddVisual(frame, "Bar", Mesh::RoundedBox({width + 0.44f, 0.45f, 0.45f}, 0.15f), arch, {0, kPostHeight, 0});
    AddLabel(frame, object, width, arch);
    AddVisual(root, "Curtain", Mesh::Box({width, kPostHeight - 0.2f, 0.05f}), curtain, {0, (kPostHeight - 0.2f) / 2, 0});
    // What the gate does, large above the bar: the topping itself, else the gate's own shape.
    MaterialPtr icon = object.kind == ObjectKind::GateTopping
                           ? ToppingMaterial(object.Settings<ToppingGateSettings>().topping, *kit.donut)
                           : arch;
    AddVisual(root, "Icon", IconMesh(object.kind), icon, {0, kPostHeight + 1.2f, 0}).transform().SetLocalScale(vec3(1.7f));
}

engine::ParticleSystem& AddEffect(GameObject& root, const char* name, const MaterialPtr& material) {
    GameObject& effect = AddChild(root, name, {0, 0.6f, 0});
    return AddBurst(effect, material, 40);
}

void AddShapeChange(GameObject& root, int shapeIndex, const TrackKit& kit) {
    auto& gate = root.AddComponent<TriggerShapeChange>();
    gate.shapeIndex = shapeIndex;
    auto& puff = AddEffect(root, "ShapePuff", kit.sparkle);
    // The puff moves to each donut in turn; left in world space it stays where it went off.
    puff.main.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    gate.shapeParticle = puff;
}

// The stack stands beside the gate's left post.
void AddPlates(GameObject& root, const PlacedObject& object, const TrackKit& kit) {
    auto& gate = root.AddComponent<TriggerPlate>();
    GameObject& plates = AddChild(root, "Plates", {-VolumeOf(object)->size.x / 2 - 1.0f, 0, 0});
    for (int i = 0; i < 5; ++i)
        AddVisual(plates, "Plate_" + std::to_string(i), Mesh::Cylinder(0.7f, 0.07f), kit.donut->plate, {0, 0.6f + 0.1f * i, 0});
    gate.Plates = plates;
    gate.plateAnim = plates.AddComponent<engine::Animator>(PlateStackAnimation());
}

}  // namespace

std::string GateTag(const PlacedObject& object) {
    switch (object.kind) {
        case ObjectKind::GateFry: return "Gate_Fry";
        case ObjectKind::GateJuice: return "Gate_Juice";
        case ObjectKind::GateCream: return "Gate_Cream";
        case ObjectKind::GateTopping: return "Gate_Topping";
        case ObjectKind::GatePlate: return "Gate_Plate";
        case ObjectKind::GateShape: return std::string(object.Settings<ShapeGateSettings>().tag());
        case ObjectKind::GateDough: return "Gate_Dough";
        case ObjectKind::Pack: return "Pack";
        default: throw std::logic_error("a " + std::string(KindName(object.kind)) + " is not a gate");
    }
}

void BuildGate(GameObject& root, const PlacedObject& object, const TrackKit& kit) {
    AddTrackVolume(root, object, GateTag(object));
    BuildFrame(root, object, kit);
    switch (object.kind) {
        case ObjectKind::GateFry: {
            auto& gate = root.AddComponent<TriggerFry>();
            gate.shapeParticle = AddEffect(root, "OilSplash", kit.fry);
            break;
        }
        case ObjectKind::GateJuice: {
            const auto& s = object.Settings<JuiceGateSettings>();
            auto& gate = root.AddComponent<TriggerJuice>();
            gate.childIndex = s.childIndex();
            gate.materialIndex = s.material;
            break;
        }
        case ObjectKind::GateCream: root.AddComponent<TriggerCream>(); break;
        case ObjectKind::GateTopping:
            root.AddComponent<TriggerToppings>().childIndex = object.Settings<ToppingGateSettings>().childIndex();
            break;
        case ObjectKind::GatePlate: AddPlates(root, object, kit); break;
        case ObjectKind::GateShape: AddShapeChange(root, object.Settings<ShapeGateSettings>().shapeIndex, kit); break;
        case ObjectKind::GateDough: AddShapeChange(root, DonutShapes::kFreshDonut, kit); break;
        // The packing gate swaps each donut for the packed template (its box is child 10).
        case ObjectKind::Pack: AddShapeChange(root, DonutShapes::kPacked, kit); break;
        default: break;
    }
}

}  // namespace Game
