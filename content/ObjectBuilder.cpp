/*
 * Gives the content builders their shared steps: AddChild makes an object in the parent's own
 * world, AddVisual calls it and then attaches a renderer, and AddBurst adds particles to an object
 * the caller already has. What was made is returned by reference, so a caller can go on to set its
 * scale or simulation space.
 */
#include "content/ObjectBuilder.h"

#include "engine/core/World.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"

namespace Game {

engine::GameObject& AddChild(engine::GameObject& parent, const std::string& name, engine::vec3 localPosition) {
    engine::GameObject& child = parent.world().CreateGameObject(name, &parent.transform());
    child.transform().SetLocalPosition(localPosition);
    return child;
}

engine::GameObject& AddVisual(engine::GameObject& parent, const std::string& name, const engine::Mesh& mesh,
                              engine::MaterialPtr material, engine::vec3 localPosition, bool active) {
    engine::GameObject& child = AddChild(parent, name, localPosition);
    child.AddComponent<engine::MeshRenderer>(mesh, std::move(material));
    if (!active) child.SetActive(false);
    return child;
}

engine::ParticleSystem& AddBurst(engine::GameObject& obj, engine::MaterialPtr material, int count) {
    auto& particles = obj.AddComponent<engine::ParticleSystem>();
    particles.SetSharedMaterial(std::move(material));
    particles.main.duration = 0.5f;
    particles.main.loop = false;
    particles.main.playOnAwake = false;
    particles.main.startLifetime = {0.4f, 0.7f};
    particles.main.startSpeed = {2.0f, 4.0f};
    particles.main.startSize = {0.08f, 0.16f};
    particles.main.gravityModifier = 0.6f;
    // With no steady rate, the burst at time 0 is the whole emission: one pass of the system gives
    // `count` particles, and looping would repeat them every 0.5 s.
    particles.emission.rateOverTime = 0;
    particles.emission.bursts = {engine::ParticleSystem::Burst{.time = 0, .count = count}};
    particles.shape.shapeType = engine::ParticleSystem::ShapeType::Sphere;
    particles.shape.radius = 0.4f;
    particles.ReserveParticles(count);
    return particles;
}

}  // namespace Game
