#include "content/FinishAreaTemplates.h"

#include "content/ObjectBuilder.h"
#include "content/PopupTemplates.h"
#include "content/TrackAnimations.h"
#include "content/TrackParts.h"
#include "content/TrackVolumes.h"
#include "engine/core/StackLayout.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/Mouth.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/chain/EndingGate.h"

namespace Game {

namespace {

using engine::GameObject;
using engine::Mesh;
using engine::vec3;

// Across the whole floor, as the finish lines' volumes are.
constexpr float kFullWidth = TrackLimits::kFloorWidth;

// The finish character and everything around it are built at this size: the camera frames the
// whole stage from far back as the character chews, so it must stand tall enough to fill it.
constexpr float kStageScale = 3.0f;
// The stage stands this far (in its own units) behind where the level puts the character: the
// camera that follows the stopped hand then sees the character whole over the end of the track.
constexpr float kSetBack = 5.0f;
// The tower shows this many blocks at full size; a taller one shrinks to the same height.
constexpr int kTowerBlocksShown = 6;

// The label above the character's head: a small world-space canvas on a dark sign, so it reads
// against any sky and over the character alike.
void AddCompletionText(GameObject& face, const TrackKit& kit) {
    constexpr engine::vec2 kSize{6.0f, 2.6f};
    GameObject& label = AddChild(face, "CompletionText", {0, 2.8f, -0.3f});
    label.AddComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
    engine::RectTransform::Of(label).SetSizeDelta(kSize);
    auto& text = label.AddComponent<engine::Text>();
    text.fontSize = 1;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.bold = true;
    // "Level 12  Completed": the number on one line, the word on the next.
    text.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    text.color = kit.text->color;
    // Just behind the text, facing the camera.
    AddVisual(label, "Sign", Mesh::RoundedBox({kSize.x + 0.7f, kSize.y + 0.4f, 0.2f}, 0.3f), kit.sign, {0, 0, 0.2f});
    label.SetActive(false);
}

}  // namespace

std::string FinishCharacterName(const PlacedObject& object) {
    const std::string_view mark = object.Settings<FinishCharacterSettings>().nameMark();
    return mark.empty() ? "FinishCharacter" : "FinishCharacter_" + std::string(mark);
}

void BuildFinishLine(GameObject& root, const PlacedObject& object, const TrackKit& kit) {
    AddTrackVolume(root, object, "FinishLine");
    // A chequered band across the floor under a banner.
    for (int i = 0; i < 10; ++i)
        AddVisual(root, "Check_" + std::to_string(i), Mesh::Box({kFullWidth / 10, 0.03f, 1.2f}),
                  i % 2 ? kit.finishLine : kit.gateFrame, {-kFullWidth / 2 + kFullWidth / 20 * (2 * i + 1), 0.015f, 0});
    AddVisual(root, "Banner", Mesh::Box({12, 0.8f, 0.1f}), kit.finishLine, {0, 4.2f, 0});
}

void BuildCustomer(GameObject& root, const PlacedObject& object, const TrackKit& kit) {
    AddTrackVolume(root, object, "Finish");
    AddVisual(root, "Counter", Mesh::RoundedBox({2.8f, 1.0f, 1.2f}, 0.1f), kit.counter, {0, 0.5f, 0});
    AddChild(root, "Target", {0, 1.3f, 0}).SetTag("Target");
    GameObject& customer = AddVisual(root, "Customer", Mesh::Capsule(0.5f, 1.6f), kit.customer, {0, 0.8f, 1.2f});
    customer.AddComponent<engine::Animator>(CustomerAnimation());
    AddVisual(customer, "Body", Mesh::Sphere(0.55f), kit.customer, {0, 0.2f, 0});
    GameObject& arm = AddVisual(customer, "Arm", Mesh::Capsule(0.14f, 0.9f), kit.customer, {0.55f, 0.4f, -0.3f});
    AddVisual(arm, "Hand", Mesh::Sphere(0.2f), kit.skin, {0, 0.45f, -0.1f}).SetTag("Hand");
    // After the hand in child order: the handover skips the last object of the customer's tree.
    AddVisual(customer, "Head", Mesh::Sphere(0.4f), kit.skin, {0, 1.2f, 0});
    AddVisual(root, "Flash", Mesh::Sphere(1.2f), kit.flash, {0, 1.3f, 0}, false);
    GameObject& cannon = AddVisual(root, "Cannon", Mesh::Cylinder(0.3f, 0.8f), kit.cannon, {1.8f, 0.4f, 0});
    AddBurst(AddChild(cannon, "Confetti", {0, 0.5f, 0}), kit.confetti, 80);
}

void BuildEndLine(GameObject& root, const PlacedObject& object, const TrackKit& kit) {
    AddTrackVolume(root, object, "EndLine");
    AddVisual(root, "Stripe", Mesh::Box({kFullWidth, 0.04f, 1.0f}), kit.endLine, {0, 0.02f, 0});
    GameObject& lights = AddChild(root, "Lights");
    for (int i = 0; i < 6; ++i)
        AddVisual(lights, "Bulb_" + std::to_string(i), Mesh::Sphere(0.25f), kit.lights, {-7.5f + 3.0f * i, 0.3f, 0});
}

void BuildFinishCharacter(GameObject& root, const PlacedObject&, const TrackKit& kit) {
    root.transform().SetLocalScale(engine::vec3(kStageScale));
    // The character faces the oncoming hand, down -z.
    GameObject& body = AddVisual(root, "Body", Mesh::Capsule(1.6f, 4.5f), kit.character, {0, 2.6f, kSetBack});
    body.AddComponent<engine::Animator>(FinishCharacterAnimation());
    GameObject& face = AddChild(body, "Face", {0, 1.0f, -1.45f});
    face.SetTag("Face");
    auto& skin = face.AddComponent<engine::SkinnedMeshRenderer>(Mesh::Sphere(0.8f), kit.face);
    // The mouth is blend shape 0, or 2 on the squid.
    skin.SetBlendShapes({"MouthOpen", "Smile", "SquidBeak"});
    face.AddComponent<engine::Mouth>();
    AddCompletionText(face, kit);
    AddChild(body, "TestCube", {0, 0.9f, -2.4f});
    AddVisual(root, "Pedestal", Mesh::Cylinder(2.2f, 0.4f), kit.counter, {0, 0.2f, kSetBack});
    AddVisual(root, "Bib", Mesh::Box({2.4f, 1.2f, 0.1f}), kit.crumbs, {0, 2.0f, kSetBack - 1.7f}, false);
    // The middle of the stage: the character, the sign over its head and a full tower beside it.
    AddChild(root, "CameraTarget", {1.6f, 5.0f, kSetBack});
    // Blocks stand on the floor to the character's right, clear of the sign, and pile upwards.
    GameObject& tower = AddChild(root, "BlockTower", {4.9f, kMultiplierBlockSize.y / 2, kSetBack});
    auto& layout = AddChild(tower, "BlockLayout").AddComponent<engine::StackLayout>();
    layout.spacing = {0, kMultiplierBlockSize.y, 0};
    layout.maxLength = kMultiplierBlockSize.y * kTowerBlocksShown;
}

void BuildEndingGate(GameObject& root, const PlacedObject& object, const TrackKit& kit) {
    AddTrackVolume(root, object, "Untagged");
    const float width = VolumeOf(object)->size.x;
    auto& animator = root.AddComponent<engine::Animator>(EndingGateAnimation());
    root.AddComponent<EndingGate>().gateAnim = animator;
    // Each door hangs from its outer hinge, so turning the door object swings it open.
    for (float side : {-1.0f, 1.0f}) {
        GameObject& hinge = AddChild(root, side < 0 ? "DoorLeft" : "DoorRight", {side * width / 2, 0, 0});
        AddVisual(hinge, "Door", Mesh::Box({width / 2, 2.6f, 0.2f}), kit.endingGate, {-side * width / 4, 1.3f, 0});
    }
    AddVisual(root, "Arch", Mesh::Box({width + 0.6f, 0.4f, 0.4f}), kit.gateFrame, {0, 3.0f, 0});
}

}  // namespace Game
