#pragma once
// What the track templates share: the donut templates and materials for the loose pickups and the
// gates' colours, and the track's own pastel materials. Made fresh for each level built, so
// nothing one level changes in place reaches another.

#include <array>
#include <memory>
#include <vector>

#include "content/ContentMaterials.h"
#include "content/LevelLayout.h"
#include "engine/core/Template.h"
#include "engine/graphics/Material.h"

namespace Game {

struct TrackKit {
    std::shared_ptr<const ContentMaterials> donut;
    std::vector<engine::Template> donutShapes;  // by shape index (DonutShapes)

    engine::MaterialPtr floor;
    std::array<engine::MaterialPtr, 4> edges;  // the floor's sides, by Background
    engine::MaterialPtr hole;                  // a gap in the floor
    engine::MaterialPtr cash;
    engine::MaterialPtr magnet;
    engine::MaterialPtr danger, dangerStripe, steel;  // obstacles: red, with black and steel
    engine::MaterialPtr brick;
    engine::MaterialPtr sell, shop, thief, skin;
    engine::MaterialPtr unicorn, unicornMane, rod;
    engine::MaterialPtr spinner;
    engine::MaterialPtr gateFrame, fry, shape, dough, pack;
    engine::MaterialPtr finishLine, counter, customer, flash, cannon, confetti;
    engine::MaterialPtr endLine, lights;
    engine::MaterialPtr character, face, crumbs, text, sign;
    engine::MaterialPtr endingGate;
    engine::MaterialPtr sparkle;  // the bursts of gates and props

    // A fresh kit.
    static std::shared_ptr<const TrackKit> Make();
};

}  // namespace Game
