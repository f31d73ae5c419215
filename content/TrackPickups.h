#pragma once
// The things the hand collects or sets off on the track: loose donuts and dough, cash, magnets,
// unicorn props, and the spinning decorations beside the track.

#include "content/LevelLayout.h"
#include "content/TrackKit.h"
#include "engine/core/GameObject.h"

namespace Game {

// The root's name for a loose pickup: the donut template's own ("Dounut_Classic", "Dough_Piece"),
// or "SwingingPickup" for the holder that carries a swinging one.
std::string PickupRootName(const PlacedObject& object, const TrackKit& kit);
// A loose donut or dough piece tagged "Coin"; a swinging one sits at the holder's origin as its child 0.
void BuildPickup(engine::GameObject& root, const PlacedObject& object, const TrackKit& kit);
// "Cash": a coin stack worth $2.
void BuildCash(engine::GameObject& root, const PlacedObject& object, const TrackKit& kit);
// "Magnet": a spinning horseshoe.
void BuildMagnet(engine::GameObject& root, const PlacedObject& object, const TrackKit& kit);
// "Unicorn_Button": the button the hand hits, with the unicorn prop on its rod and stick.
void BuildUnicorn(engine::GameObject& root, const PlacedObject& object, const TrackKit& kit);
// A lollipop turning by the spinner's settings.
void BuildSpinner(engine::GameObject& root, const PlacedObject& object, const TrackKit& kit);

}  // namespace Game
