#pragma once
// The decoration gates and the packing gate. Each is a trigger volume across the lanes it covers
// (TrackVolumes.h), with its gate component, a frame, a see-through curtain in the colour of what it
// adds, a sign on the frame's bar saying what it does, and an icon above:
//   root (tag, volume, gate component): 0 "Frame" (posts, "Bar", the "Label" sign), 1 "Curtain",
//   2 "Icon", then the gate's own effect: "OilSplash" (fry), "Plates" with the "Plate" animation
//   (plate), "ShapePuff" (shape, dough, pack).

#include <string>

#include "content/LevelLayout.h"
#include "content/TrackKit.h"
#include "engine/core/GameObject.h"

namespace Game {

// The tag a gate kind's volume carries ("Gate_Fry", "Gate_Heart", "Pack", ...).
std::string GateTag(const PlacedObject& object);
// Builds the gate of `object` (a gate kind or pack).
void BuildGate(engine::GameObject& root, const PlacedObject& object, const TrackKit& kit);

}  // namespace Game
