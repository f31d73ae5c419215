#pragma once
// The small things the chain makes on the fly: the floating cash pop-up (child 0 carries its text)
// and the multiplier block of the finish (child 0 carries its "10x" text).

#include <memory>

#include "content/ContentMaterials.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"

namespace Game {

// A multiplier block's extents: the finish stacks them one block height apart.
inline constexpr engine::vec3 kMultiplierBlockSize{3.0f, 1.2f, 1.4f};

// One cash pop-up for the world-space canvas: "+$2" rising over the hand, kept on screen under
// `title` (the HUD's title bar).
engine::Template MakeCashPopup(engine::Ref<engine::RectTransform> title);
// One multiplier block; the chain gives it its colour and its text.
engine::Template MakeMultiplierBlock(std::shared_ptr<const ContentMaterials> materials);

}  // namespace Game
