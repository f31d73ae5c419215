/*
 * Registers the prop's two animation events by name and handles them. On the hit the unicorn is
 * only hidden, not destroyed, because its position is still read afterwards to place the reward.
 */
#include "game/chain/UnicornScript.h"

#include "engine/core/Transform.h"
#include "game/core/SetShown.h"
#include "game/flow/GameManager.h"

namespace Game {


UnicornScript::UnicornScript() {
    RegisterMethod("UnicornHitEvent", [this] { UnicornHitEvent(); });
    RegisterMethod("AnimCompletetEvent", [this] { AnimCompletetEvent(); });
}

void UnicornScript::UnicornHitEvent() {
    SetShown(Unicorn, false);
    if (UnicornParticle) UnicornParticle->SetActive(true);
    if (Unicorn && GameManager::inst) GameManager::inst->UnicornHit(Unicorn->transform().position());
}

void UnicornScript::AnimCompletetEvent() {
    SetShown(UnicornRod, false);
    SetShown(Stick, false);
}

}  // namespace Game
