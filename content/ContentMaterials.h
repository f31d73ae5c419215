#pragma once
// The shared materials of the gameplay scene: the colours of donuts, toppings, hands, boxes and
// the multiplier blocks. Made fresh for each scene copy, because game code changes some of them
// in place (the packing boxes' texture) and one level must not leave its changes to the next.

#include <array>
#include <string>
#include <vector>

#include "engine/graphics/Material.h"

namespace Game {

struct ContentMaterials {
    static constexpr int kJuices = 8;
    static constexpr int kHands = 6;

    engine::MaterialPtr dough;                // a donut's plain body
    engine::MaterialPtr friedDough;           // after a fry gate
    engine::MaterialPtr rawDough;             // the loose dough pieces
    std::vector<engine::MaterialPtr> juices;  // the glazes, by juice index
    engine::MaterialPtr cream, sprinkles, bunties, nuts, sugar, cherry, kivi, pine, plate;
    std::vector<engine::MaterialPtr> hands;        // by hand index
    std::vector<engine::MaterialPtr> handTrails;   // by hand index
    engine::MaterialPtr box;                       // every packing box
    std::vector<std::string> boxTextures;          // by box index: 0 the named box, 1 the plain one
    std::vector<engine::MaterialPtr> blockColors;  // the multiplier blocks
    engine::MaterialPtr magnetGlow;                // the magnet and shield burst
    engine::MaterialPtr hitSpark;                  // the burst of a fatal hit

    // A fresh set.
    static ContentMaterials Make();
};

}  // namespace Game
