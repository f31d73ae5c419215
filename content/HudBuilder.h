#pragma once
// The gameplay scene's UI: the screen-space HUD with every panel and button the level flow shows
// and hides, and the small world-space canvas that floats over the hand with the level's cash.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Game {

class GameManager;

struct WorldHud {
    engine::Ref<engine::GameObject> canvas;                // child 0 marks where cash pop-ups start
    engine::Ref<engine::Text> cashText;                    // "$1"; its parent is the cash panel, under the canvas
    engine::Ref<engine::GameObject> MagnetImg, ShieldImg;  // child 0 of each is a radial fill
};

// Builds the world-space canvas under `parent` (the object that follows the hand).
WorldHud BuildWorldCanvas(engine::GameObject& parent);

// Builds the screen-space HUD (1080 x 1920 reference) as a top-level object, assigns every HUD
// object `manager` addresses and binds the buttons whose actions the manager offers; also makes
// the in-game ad billboards beside the track. Returns the frame-rate label.
engine::Text& BuildHud(engine::World& world, GameManager& manager);

}  // namespace Game
