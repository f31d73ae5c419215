#pragma once
// The textures materials name, painted in code: light images the material's colour tints, so one
// texture serves every colour. Pure: no GL here.

#include <optional>
#include <string>

#include "render/RgbaImage.h"

namespace render {

// The image for texture `id`, or nothing for an id no painter knows. Known: "box_plain" (a
// pastry box's card with folded edges), "box_stripes" (candy stripes), "box_named" (the card
// with a label panel for the shop's name), and for toppings "sprinkles" (short dashes), "nuts"
// (coarse grains) and "sugar" (fine grains).
std::optional<RgbaImage> PaintTexture(const std::string& id);

}  // namespace render
