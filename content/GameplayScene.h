#pragma once
// The gameplay scene (build index 2): camera and light, the hand with its chain controller, the
// magnet area, the levels, the HUD, the level controller, and the sound player and pop-up pool
// that the first copy makes for the whole run. Names, tags and child order are those the game
// addresses:
//   "Main Camera" (tag "MainCamera"), "Snake" (the hand, tag "Player"; its child 0 is the
//   starting donut once a level is set up), "HandVisual" (the hand's looks and the world-space
//   cash canvas, following the hand), "BodyParts", "PassedDonuts", "MagnetArea",
//   "MagnetParticle", "CameraTarget", "Levels" (children "Level_01"...), "BonusLevels"
//   ("Bonus_01"...), "HUD", "GameManager", and, once per run, "SoundManager" and "ObjectPool".

#include "content/LevelBuilder.h"

namespace engine {
class World;
}

namespace Game {

// Builds the scene's objects into `world` (between the world's BeginBuild and EndBuild).
void BuildGameplayScene(engine::World& world, const LevelLibrary& levels);

}  // namespace Game
