/*
 * Drives one animator flag from the trigger volume: closed at the start, open when a collider
 * tagged Player enters, closed when one leaves; without an animator nothing happens.
 */
#include "game/chain/EndingGate.h"

#include "engine/graphics/Animator.h"
#include "engine/physics/Collider.h"

namespace Game {

namespace {

void SetOpen(const engine::Ref<engine::Animator>& anim, bool open) {
    if (anim) anim->SetBool("OpenGate", open);
}

}  // namespace

void EndingGate::Start() { SetOpen(gateAnim, false); }

void EndingGate::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player")) SetOpen(gateAnim, true);
}

void EndingGate::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Player")) SetOpen(gateAnim, false);
}

}  // namespace Game
