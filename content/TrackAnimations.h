#pragma once
// The animation state machines of the track objects, with the parameters the game sets on them.
// They are read-only, so every object of a kind shares one.

#include "engine/graphics/AnimatorController.h"

namespace Game {

// The cube obstacle's stand: its blade (child 2) turns for ever.
engine::AnimatorControllerPtr CubeStandAnimation();
// The character obstacle: the character (child 0) sways its arm.
engine::AnimatorControllerPtr ObstacleCharacterAnimation();
// The thief: bool "Eat" switches from lurking to eating.
engine::AnimatorControllerPtr ThiefAnimation();
// The unicorn prop: bool "Hit" plays the hit clip, which calls "UnicornHitEvent" and then
// "AnimCompletetEvent" on the prop.
engine::AnimatorControllerPtr UnicornAnimation();
// The plate stack of a plate gate: trigger "Plate" bounces it once.
engine::AnimatorControllerPtr PlateStackAnimation();
// A customer: trigger "GetDonut" reaches out with the arm (child 1) for a donut, bool "NoDonut"
// shakes the head (child 2).
engine::AnimatorControllerPtr CustomerAnimation();
// The finish character: bool "End" starts its eating dance.
engine::AnimatorControllerPtr FinishCharacterAnimation();
// The ending gate: bool "OpenGate" swings its two doors (children 0 and 1) open over 0.6 s,
// false shuts them.
engine::AnimatorControllerPtr EndingGateAnimation();

struct UnicornTiming {
    // When the unicorn bursts: soon, so its donuts drop ahead of the hand that hit the button.
    static constexpr float kHitEvent = 0.1f;
    static constexpr float kComplete = 0.8f;
    static constexpr float kClip = 1.0f;
};

}  // namespace Game
