/*
 * Plays the gate's own effects, then gives the donut its plate through AddPlate. The three steps
 * are independent, so an empty Plates or plateAnim skips only its own effect.
 */
#include "game/decoration/TriggerPlate.h"

#include "engine/core/Transform.h"
#include "engine/graphics/Animator.h"
#include "engine/tween/Tween.h"
#include "game/decoration/SnakeBody.h"

namespace Game {

void TriggerPlate::AddLayer(engine::GameObject& obj) {
    if (Plates) engine::Tween::ShakePosition(Plates->transform(), 0.2f, engine::vec3(0, 0.4f, 0));
    if (plateAnim) plateAnim->SetTrigger("Plate");
    if (auto* body = obj.GetComponent<SnakeBody>()) body->AddPlate();
}

}  // namespace Game
