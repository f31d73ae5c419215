/*
 * Runs the magnet and shield power-ups as timed coroutines that share one body. A start request
 * passes the spell's running flag, then starts an Activate coroutine by name, which describes its
 * spell in a Spell record and hands it to Cast. Cast raises the flag, uses up the waiting boost,
 * drains the icon and lowers the flag again. The two spells may overlap, and each reads the
 * other's flag only to decide where the icons go.
 */
#include "game/chain/SnakeController.h"

#include "engine/core/Transform.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameConstants.h"

namespace Game {

namespace {

using engine::GameObject;
using engine::Ref;

const engine::vec2 kMagnetBeside{-1.3f, 2.5f};
const engine::vec2 kShieldBeside{-0.4f, 2.5f};
const engine::vec2 kIconAlone{-0.9f, 2.5f};
constexpr float kMagnetSeconds = 15;
constexpr float kFillStep = 0.5f;  // the icon drains once every this many seconds

void Place(const Ref<GameObject>& icon, engine::vec2 anchored) {
    if (icon) engine::RectTransform::Of(*icon).SetAnchoredPosition(anchored);
}

void LayOutIcons(SnakeController& c, bool sideBySide) {
    Place(c.MagnetImg, sideBySide ? kMagnetBeside : kIconAlone);
    Place(c.ShieldImg, sideBySide ? kShieldBeside : kIconAlone);
}

void SetFill(const Ref<GameObject>& icon, float fill) {
    if (!icon || icon->transform().childCount() == 0) return;
    if (auto* image = icon->transform().GetChild(0).gameObject().GetComponent<engine::Image>())
        image->SetFillAmount(fill);
}

// What sets one spell apart from the other.
struct Spell {
    bool SnakeController::*running;  // this spell's flag
    bool SnakeController::*other;    // the other spell's flag: both running puts the icons side by side
    // A reference to the GameConstants flag itself, so clearing it in Cast clears the boost for
    // the whole game even though Spell is passed by value.
    bool& waiting;                   // the boost bought for this run, used up by the spell
    Ref<GameObject> SnakeController::*icon;
    float seconds;
    bool usesMagnetArea;
};

void SwitchMagnetArea(SnakeController& c, const Spell& spell, bool on) {
    if (spell.usesMagnetArea && c.magnetCollider) c.magnetCollider->SetEnabled(on);
}

// Runs one spell to its end, draining its icon in equal steps.
engine::Routine Cast(SnakeController& c, Spell spell) {
    LayOutIcons(c, c.*spell.other);
    c.*spell.running = true;
    spell.waiting = false;
    if (c.MagnetParticle) {
        c.MagnetParticle->transform().SetPosition(c.transform().position() + engine::vec3(0, 1, 0));
        c.MagnetParticle->Play();
    }
    float fill = 1;
    float time = spell.seconds;
    // The number of drain steps: 15 seconds at 0.5 each give 30, so every step takes 1/30 off the
    // icon. A length that is not a multiple of 0.5 runs on to the next half second, as 7.2 seconds
    // would last 7.5.
    const float tempTime = spell.seconds / kFillStep;

    // Held as a Ref because the icon can be destroyed during the waits; the spell then still runs
    // to its end without it.
    const Ref<GameObject> icon = c.*spell.icon;
    SwitchMagnetArea(c, spell, true);
    if (icon) icon->SetActive(true);
    SetFill(icon, fill);
    while (time > 0) {
        fill -= 1 / tempTime;
        co_await engine::WaitForSeconds(kFillStep);
        SetFill(icon, fill);
        time -= kFillStep;
    }
    if (icon) icon->SetActive(false);
    SwitchMagnetArea(c, spell, false);
    c.*spell.running = false;
    c.UpdatePowerupsUI();
}

}  // namespace

void SnakeController::StartMagnetRoutine() {
    // A request while the magnet runs is dropped; it neither restarts nor extends the time.
    if (!isMagnetic) StartCoroutine("ActivateMagnet");
}

void SnakeController::StartShieldRoutine() {
    if (!isShieldActive) StartCoroutine("ActivateShield");
}

engine::Routine SnakeController::ActivateMagnet() {
    co_await Cast(*this, {&SnakeController::isMagnetic, &SnakeController::isShieldActive, GameConstants::magnetRecieved,
                          &SnakeController::MagnetImg, kMagnetSeconds, true});
}

engine::Routine SnakeController::ActivateShield() {
    // shieldTime is read once here, so a later change affects the next shield and not the running
    // one.
    co_await Cast(*this, {&SnakeController::isShieldActive, &SnakeController::isMagnetic, GameConstants::shieldRecieved,
                          &SnakeController::ShieldImg, GameConstants::shieldTime, false});
}

void SnakeController::ShowMagnetImage() {
    UpdatePowerupsUI();
    MagnetImg->SetActive(true);
}

void SnakeController::ShowShieldImage() {
    UpdatePowerupsUI();
    ShieldImg->SetActive(true);
}

void SnakeController::UpdatePowerupsUI() { LayOutIcons(*this, GameConstants::magnetRecieved); }

}  // namespace Game
