/*
 * Puts the shadow on the blob shadow list when enabled and leaves it when disabled.
 */
#include "engine/graphics/BlobShadow.h"

#include "engine/core/World.h"
#include "engine/graphics/SceneGraphics.h"

namespace engine {

void BlobShadow::OnEnable() { world().GetSystem<SceneGraphics>().blobShadows().Add(*this, listed_); }

void BlobShadow::OnDisable() { listed_.Leave(); }

}  // namespace engine
