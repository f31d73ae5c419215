#include "game/chain/UnicornScript.h"

#include "engine/core/Transform.h"
#include "game/flow/GameManager.h"

namespace Game {

namespace {
void Hide(const engine::Ref<engine::GameObject>& obj) {
    if (obj) obj->SetActive(false);
}
}  // namespace

UnicornScript::UnicornScript() {
    RegisterMethod("UnicornHitEvent", [this] { UnicornHitEvent(); });
    RegisterMethod("AnimCompletetEvent", [this] { AnimCompletetEvent(); });
}

void UnicornScript::UnicornHitEvent() {
    Hide(Unicorn);
    if (UnicornParticle) UnicornParticle->SetActive(true);
    if (Unicorn && GameManager::inst) GameManager::inst->UnicornHit(Unicorn->transform().position());
}

void UnicornScript::AnimCompletetEvent() {
    Hide(UnicornRod);
    Hide(Stick);
}

}  // namespace Game
