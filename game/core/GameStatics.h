#pragma once
// The game's static fields -- GameConstants, the shared instances (Instance, inst,
// SharedInstance), the chain's statics, the reward day, the first-time flag and the ad actions --
// live for the whole process. Everything else a run holds belongs to its world.

namespace Game {

// Puts every static field of the game back to its value at the program's start; called whenever
// a fresh game starts in this process (the program's start, each test).
void ResetGameStatics();

}  // namespace Game
