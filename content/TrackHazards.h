#pragma once
// What costs the player donuts or the level: the three obstacles, gaps in the floor, sell points,
// shops and thieves. Obstacles are red with black stripes and steel, so they read as danger.
//
// Child order the game relies on:
//   obstacle_cube       root "CubeStand" (animated): 0 "Rail", 1 "Obstacle_Cube" (the "Obstacle"
//                       volume), 2 "Blade" (removed with the cube under the shield)
//   obstacle_character  root "CharacterStand" (animated): 0 "Obstacle_Character" (the volume),
//                       whose children are pieces with kinematic bodies
//   obstacle_breakable  root "Obstacle_Wall" (the volume): every child a brick with a kinematic body
//   sell                root "Sell": 0 "SellTarget", where sold donuts fly
//   thief               root "Thief" (animated, "Eat"): 0 "Body", 1 "Arm" holding "ThiefHand"

#include "content/LevelLayout.h"
#include "content/TrackKit.h"
#include "engine/core/GameObject.h"

namespace Game {

// A spinning blade over a red crate; the crate's volume is the obstacle.
void BuildObstacleCube(engine::GameObject& root, const PlacedObject& object, const TrackKit& kit);
// A hammer-swinging character whose pieces come apart under the shield.
void BuildObstacleCharacter(engine::GameObject& root, const PlacedObject& object, const TrackKit& kit);
// A brick wall whose bricks fall when made dynamic.
void BuildObstacleBreakable(engine::GameObject& root, const PlacedObject& object, const TrackKit& kit);
// "Drop": a dark gap in the floor of the drop's length, centred on its position.
void BuildDrop(engine::GameObject& root, const PlacedObject& object, const TrackKit& kit);
// "Sell": a till whose target lies to the side the settings name.
void BuildSell(engine::GameObject& root, const PlacedObject& object, const TrackKit& kit);
// "Shop": a counter that takes donuts for nothing.
void BuildShop(engine::GameObject& root, const PlacedObject& object, const TrackKit& kit);
// "Thief": a masked figure reaching out with its "ThiefHand".
void BuildThief(engine::GameObject& root, const PlacedObject& object, const TrackKit& kit);

}  // namespace Game
