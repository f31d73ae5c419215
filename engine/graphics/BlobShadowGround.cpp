/*
 * Lists this object among the grounds for blob shadows while enabled, and leaves when disabled.
 */
#include "engine/graphics/BlobShadowGround.h"

#include "engine/core/World.h"
#include "engine/graphics/SceneGraphics.h"

namespace engine {

void BlobShadowGround::OnEnable() { world().GetSystem<SceneGraphics>().blobShadowGrounds().Add(*this, listed_); }

void BlobShadowGround::OnDisable() { listed_.Leave(); }

}  // namespace engine
