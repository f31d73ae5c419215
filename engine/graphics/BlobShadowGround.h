#pragma once
// Blob shadows land on the top of this object's solid (non-trigger) collider.

#include "engine/core/Component.h"
#include "engine/graphics/SceneList.h"

namespace engine {

class BlobShadowGround : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    SceneListEntry<BlobShadowGround> listed_;
};

}  // namespace engine
