#include "content/HandTemplates.h"

#include <string>

#include "content/ObjectBuilder.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/TrailRenderer.h"

namespace Game {

namespace {

using engine::GameObject;
using engine::Mesh;
using engine::vec3;

// What sets one glove apart from the others.
struct GloveShape {
    float fingerLength;
    float fingerRadius;
    float palmWidth;
};

// Where a glove sits from the hand's own point, which the first donut rests on: back towards
// the camera with its fingers reaching under that donut, so the palm shows in front of the chain
// instead of hiding beneath it.
constexpr vec3 kGrip{0, -0.05f, -0.8f};

constexpr GloveShape kGloves[ContentMaterials::kHands] = {
    {0.7f, 0.11f, 1.2f},  {0.6f, 0.13f, 1.25f}, {0.8f, 0.1f, 1.15f},
    {0.55f, 0.14f, 1.3f}, {0.75f, 0.12f, 1.2f}, {0.65f, 0.12f, 1.2f},
};

// A finger lies flat and points ahead (+z): the capsule's axis is turned from +y onto +z.
void AddFinger(GameObject& glove, const std::string& name, vec3 at, float length, float radius, float yaw,
               const engine::MaterialPtr& material) {
    GameObject& finger = AddVisual(glove, name, Mesh::Capsule(radius, length), material, at);
    finger.transform().SetLocalEulerAngles({90, yaw, 0});
}

void BuildGlove(GameObject& glove, const GloveShape& shape, const engine::MaterialPtr& material) {
    AddVisual(glove, "Palm", Mesh::RoundedBox({shape.palmWidth, 0.25f, 1.1f}, 0.1f), material);
    const float spread = shape.palmWidth * 0.28f;
    for (int i = 0; i < 4; ++i) {
        float x = spread * (float(i) - 1.5f);
        float length = shape.fingerLength * (i == 0 || i == 3 ? 0.85f : 1.0f);
        AddFinger(glove, "Finger_" + std::to_string(i), {x, 0.02f, 0.55f + length * 0.4f}, length, shape.fingerRadius,
                  0, material);
    }
    AddFinger(glove, "Thumb", {shape.palmWidth * 0.55f, 0.05f, 0.2f}, shape.fingerLength * 0.7f,
              shape.fingerRadius * 1.1f, 50, material);
}

}  // namespace

HandVisual BuildHandVisual(GameObject& parent, const ContentMaterials& materials, int shown) {
    HandVisual visual;
    for (int i = 0; i < ContentMaterials::kHands; ++i) {
        GameObject& glove = AddChild(parent, "Hand_" + std::to_string(i), kGrip);
        BuildGlove(glove, kGloves[i], materials.hands[std::size_t(i)]);
        glove.SetActive(i == shown);
        visual.variants.push_back(glove);
    }
    GameObject& back = AddVisual(parent, "HandBack", Mesh::RoundedBox({1.25f, 0.2f, 0.8f}, 0.08f),
                                 materials.hands[std::size_t(shown)], kGrip + vec3(0, -0.12f, -0.35f));
    auto& trail = back.AddComponent<engine::TrailRenderer>();
    trail.SetSharedMaterial(materials.handTrails[std::size_t(shown)]);
    trail.time = 0.35f;
    trail.startWidth = 1.0f;
    trail.endWidth = 0.1f;
    trail.endColor = {1, 1, 1, 0};
    visual.back = back;
    return visual;
}

}  // namespace Game
