#pragma once
// Small steps every content builder repeats: a named child at a local position, a mesh with its
// material, a one-shot particle burst.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace Game {

// A new child of `parent` (last in its child order) at `localPosition`.
engine::GameObject& AddChild(engine::GameObject& parent, const std::string& name,
                             engine::vec3 localPosition = {0, 0, 0});
// A new child drawing `mesh` in `material`; `active` false builds it switched off.
engine::GameObject& AddVisual(engine::GameObject& parent, const std::string& name, const engine::Mesh& mesh,
                              engine::MaterialPtr material, engine::vec3 localPosition = {0, 0, 0}, bool active = true);
// A burst of `count` particles that plays only when asked (Play), in `material`.
engine::ParticleSystem& AddBurst(engine::GameObject& obj, engine::MaterialPtr material, int count);

}  // namespace Game
