#pragma once
// The end of the track: the better-donut offer line, the customers, the end line, the character
// who eats what is left, and the gate at the very end. Child order the game relies on:
//   finish_line       root "FinishLine" (the volume)
//   customer          root "Customer" ("Finish" volume): 0 "Counter", 1 "Target" (tag "Target"),
//                     2 "Customer" (animated: "GetDonut", "NoDonut"; holds "Hand" before its last
//                     descendant), 3 "Flash" (off), 4 "Cannon" whose child 0 "Confetti" bursts
//   end_line          root "EndLine" (the volume): 0 "Stripe", 1 "Lights" (flickers)
//   finish_character  root "FinishCharacter", "FinishCharacter_Poppy" or "FinishCharacter_Squid",
//                     a giant a few times the hand's size standing a little behind its place:
//                     0 "Body" (animated: "End") with 0 "Face" (tag "Face", skinned mouth; its
//                     child 0 "CompletionText", off, on its "Sign") and 1 "TestCube" (the mouth
//                     point in front of the face); 1 "Pedestal"; 2 "Bib" (off, shown during the
//                     finish); 3 "CameraTarget" (the middle of the stage); 4 "BlockTower" whose
//                     child 0 is "BlockLayout" (a StackLayout piling the blocks upwards)
//   ending_gate       root "EndingGate" (volume, gate component, animated: "OpenGate"):
//                     0 "DoorLeft", 1 "DoorRight", 2 "Arch"

#include <string>

#include "content/LevelLayout.h"
#include "content/TrackKit.h"
#include "engine/core/GameObject.h"

namespace Game {

// The finish character root's name, carrying its look's mark.
std::string FinishCharacterName(const PlacedObject& object);

// "FinishLine": a chequered band across the floor.
void BuildFinishLine(engine::GameObject& root, const PlacedObject& object, const TrackKit& kit);
// A customer at the counter with its handover target, flash and confetti cannon.
void BuildCustomer(engine::GameObject& root, const PlacedObject& object, const TrackKit& kit);
// "EndLine": a stripe across the floor with a row of lights that flicker.
void BuildEndLine(engine::GameObject& root, const PlacedObject& object, const TrackKit& kit);
// The character who eats the remaining donuts, with its face, mouth point and block tower.
void BuildFinishCharacter(engine::GameObject& root, const PlacedObject& object, const TrackKit& kit);
// Two doors that open while the hand is between them.
void BuildEndingGate(engine::GameObject& root, const PlacedObject& object, const TrackKit& kit);

}  // namespace Game
