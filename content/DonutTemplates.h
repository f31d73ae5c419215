#pragma once
// The donut templates of the chain. Every donut has the same child order, which the donut's own
// component and the chain rely on:
//   0 cream, 1 sprinkles, 2 bunties, 3 juice holder (always active; its child 0 the lower glaze,
//   child 1 the upper glaze, its particle system the juice splash), 4 nuts, 5 sugar, 6 cherry,
//   7 kiwi, 8 pineapple, 9 plate, and on packed donuts 10 the box.
// Decorations start switched off unless the template shows them.

#include <memory>
#include <vector>

#include "content/ContentMaterials.h"
#include "engine/core/Template.h"

namespace Game {

struct DonutChildren {
    static constexpr int kCream = 0, kSprinkles = 1, kBunties = 2, kJuice = 3, kNuts = 4, kSugar = 5, kCherry = 6,
                         kKivi = 7, kPine = 8, kPlate = 9, kBox = 10;
    static constexpr int kBottomJuice = 0, kTopJuice = 1;  // children of the juice holder
};

struct DonutShapes {
    // The store's shapes 0-5, what dough becomes at gate 6, and the shape that fits the
    // preference "Shape" when nothing was chosen.
    static constexpr int kStoreShapes = 6, kFreshDonut = 6, kDough = 7, kPacked = 8, kCount = 9;
    static constexpr int kDefaultShape = 5;
};

// The chain's shape templates by index: 0 "Dounut_Classic", 1 "Dounut_Star", 2 "Dounut_Heart",
// 3 "Dounut_Octa", 4 "Dounut_Twist", 5 "Dounut_Round", 6 "Dounut_Fresh", 7 "Dough_Piece" (raw
// dough), 8 "Dounut_Boxed" (packed).
std::vector<engine::Template> MakeDonutShapes(std::shared_ptr<const ContentMaterials> materials);
// The donut that sits on the hand when a level starts: a glazed classic donut with sprinkles.
engine::Template MakeStartingDonut(std::shared_ptr<const ContentMaterials> materials);

}  // namespace Game
