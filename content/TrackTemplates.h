#pragma once
// One template per track object kind: the object a level file places, built with its tag, volume,
// child order, animation and looks. The child orders are listed in TrackHazards.h, TrackGates.h
// and FinishAreaTemplates.h.

#include <memory>

#include "content/LevelLayout.h"
#include "content/TrackKit.h"
#include "engine/core/Template.h"

namespace Game {

// The template of `object`, with its settings; its root's name is the one the game looks for
// ("Dounut_Classic", "Obstacle_Wall", "FinishCharacter_Squid", ...).
engine::Template TrackTemplate(const PlacedObject& object, std::shared_ptr<const TrackKit> kit);

}  // namespace Game
