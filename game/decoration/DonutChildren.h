#pragma once
// What the chain knows of a donut's make-up, shared by the game and the templates that build the
// donuts. Every donut has the same child order:
//   0 cream, 1 sprinkles, 2 bunties, 3 juice holder (always active; its child 0 the lower glaze,
//   child 1 the upper glaze, its particle system the juice splash), 4 nuts, 5 sugar, 6 cherry,
//   7 kiwi, 8 pineapple, 9 plate, and on packed donuts 10 the box.

namespace Game {

struct DonutChildren {
    static constexpr int kCream = 0, kSprinkles = 1, kBunties = 2, kJuice = 3, kNuts = 4, kSugar = 5, kCherry = 6,
                         kKivi = 7, kPine = 8, kPlate = 9, kBox = 10;
    static constexpr int kBottomJuice = 0, kTopJuice = 1;  // children of the juice holder
};

// The chain's shape templates by index.
struct DonutShapes {
    // The store's shapes 0-5, what dough becomes at gate 6, and the shape that fits the
    // preference "Shape" when nothing was chosen.
    static constexpr int kStoreShapes = 6, kFreshDonut = 6, kDough = 7, kPacked = 8, kCount = 9;
    static constexpr int kDefaultShape = 5;
};

}  // namespace Game
