#pragma once
// The donut templates of the chain, in the child order of game/decoration/DonutChildren.h, which
// the donut's own component and the chain rely on. Decorations start switched off unless the
// template shows them.

#include <memory>
#include <vector>

#include "content/ContentMaterials.h"
#include "engine/core/Template.h"
#include "game/decoration/DonutChildren.h"

namespace Game {

// The chain's shape templates by index: 0 "Dounut_Classic", 1 "Dounut_Star", 2 "Dounut_Heart",
// 3 "Dounut_Octa", 4 "Dounut_Twist", 5 "Dounut_Round", 6 "Dounut_Fresh", 7 "Dough_Piece" (raw
// dough), 8 "Dounut_Boxed" (packed).
std::vector<engine::Template> MakeDonutShapes(std::shared_ptr<const ContentMaterials> materials);
// The donut that sits on the hand when a level starts: a glazed classic donut with sprinkles.
engine::Template MakeStartingDonut(std::shared_ptr<const ContentMaterials> materials);

}  // namespace Game
