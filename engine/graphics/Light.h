#pragma once
// A light the renderer shades with. A directional light shines along its object's forward (+z);
// a point light from its object's position out to `range`.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/graphics/SceneList.h"

namespace engine {

class Light : public Component {
public:
    enum class Type { Directional, Point };

    Type type = Type::Directional;
    Color color{1.0f, 0.96f, 0.84f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;  // Point
    bool castShadows = true;

    // The world direction the light travels (Directional), from the object's rotation.
    vec3 direction() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    SceneListEntry<Light> listed_;
};

}  // namespace engine
