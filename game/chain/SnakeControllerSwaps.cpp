// Swapping donuts for other shape templates, the fried material, the chosen hand and box texture.
// A swap always builds a new object from a template and destroys the old one. A single donut's
// swap carries over its decoration record, fried state and juice colours; swapping the whole chain
// for a shape carries the record only, and the better-donut offer starts every donut afresh.

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/tween/Tween.h"
#include "game/chain/SnakeController.h"
#include "game/core/PrefKeys.h"
#include "game/decoration/DonutChildren.h"
#include "game/decoration/SnakeBody.h"

namespace Game {

using engine::GameObject;

namespace {

// These two are positions in the donutMaterial list, so the order of that list matters.
constexpr int kPlainMaterial = 0;
constexpr int kFriedMaterial = 1;

template <class T>
bool InRange(const std::vector<T>& list, int index) {
    return index >= 0 && index < int(list.size());
}

// Logs a scene list too short for the index asked; false then.
template <class T>
bool CheckIndex(const std::vector<T>& list, int index, const char* what) {
    if (InRange(list, index)) return true;
    engine::Debug::LogWarning(std::string("SnakeController: no ") + what + " " + std::to_string(index) +
                              " (there are " + std::to_string(list.size()) + "); nothing changed");
    return false;
}

void SetBodyMaterial(GameObject& donut, const engine::MaterialPtr& material) {
    if (auto* mesh = donut.GetComponent<engine::MeshRenderer>()) mesh->SetSharedMaterial(material);
}

// The mesh of juice layer k (child k of child 3), or nullptr.
engine::MeshRenderer* JuiceMesh(GameObject& donut, int k) {
    const engine::Transform& t = donut.transform();
    if (t.childCount() <= DonutChildren::kJuice) return nullptr;
    const engine::Transform& layers = t.GetChild(DonutChildren::kJuice);
    if (layers.childCount() <= k) return nullptr;
    return layers.GetChild(k).gameObject().GetComponent<engine::MeshRenderer>();
}

// Copies the materials of juice layers 0 and 1. A layer missing on either side is skipped, and the
// new donut keeps its template's material there.
void CarryJuice(GameObject& from, GameObject& to) {
    for (int k = 0; k < 2; ++k) {
        engine::MeshRenderer* source = JuiceMesh(from, k);
        engine::MeshRenderer* target = JuiceMesh(to, k);
        if (source && target) target->SetSharedMaterial(source->sharedMaterial());
    }
}

}  // namespace

// Swaps the donut at position a of the chain for a template, keeping its place in BodyParts. An
// empty slot or a position out of range is ignored.
void SnakeController::ReplaceObject(int a, int index) {
    if (!InRange(BodyParts, a) || !BodyParts[a]) return;
    GameObject& old = *BodyParts[a];
    // Any index in the store range means the shape the player has chosen, so the number passed in
    // is replaced by the saved one.
    if (index < DonutShapes::kStoreShapes) {
        index = prefs::Shape.Get();
    } else if (index == DonutShapes::kFreshDonut && !NameHas(old.name(), "Dough")) {
        return;
    }
    // Checked after the saved shape is read, since that index can be out of range too, and before
    // Destroy, so a bad index leaves the old donut in the chain.
    if (!CheckIndex(changePrefab, index, "donut template")) return;
    const SnakeBody* oldBody = old.GetComponent<SnakeBody>();
    const bool fried = oldBody && oldBody->isFried;
    // The record is handed over as a shared pointer, not copied, so the new donut continues the
    // very same decoration. Without a SnakeBody a new, empty record takes its place.
    DonutLayerRef layer = oldBody ? oldBody->donutLayer : std::make_shared<DonutLayer>();
    // The old donut stays readable until the end of the frame.
    world().Destroy(old);

    GameObject& fresh = world().Instantiate(changePrefab[index]);
    const int material = fried ? kFriedMaterial : kPlainMaterial;
    if (InRange(donutMaterial, material)) SetBodyMaterial(fresh, donutMaterial[material]);
    BodyParts[a] = &fresh;
    fresh.transform().SetParent(m_BodyParts ? &m_BodyParts->transform() : nullptr, true);
    // Set after the parent, so the donut ends up exactly where the old one stood whatever the
    // parent's own position is.
    fresh.transform().SetPosition(old.transform().position());
    SnakeBody* body = fresh.GetComponent<SnakeBody>();
    if (body) {
        body->donutLayer = layer;
        body->is_attached = true;
        body->once_gate = true;
        if (fried) body->isFried = true;
    }
    // A name such as "Dounut_3" passes and its juice colours carry over; one that also contains
    // "Dough" does not, and the new donut keeps its template's colours.
    if (NameHas(old.name(), "Dounut") && !NameHas(old.name(), "Dough")) CarryJuice(old, fresh);
    engine::Tween::PunchScale(fresh.transform(), {0.6f, 0.6f, 0.6f}, 0.4f);
    // Comes last here, when the record, flags, parent and juice colours are already in place.
    if (body) body->InitializeReplace();
}

// Changes only the look. ReplaceObject decides by the isFried flag of SnakeBody, which is not set
// here, so the fried look survives a later swap only if that flag is set elsewhere.
void SnakeController::FryDonut(int index) {
    if (!InRange(BodyParts, index) || !BodyParts[index]) return;
    if (CheckIndex(donutMaterial, kFriedMaterial, "donut material")) SetBodyMaterial(*BodyParts[index], donutMaterial[kFriedMaterial]);
}

void SnakeController::ChangeShape() { StartCoroutine(ReplaceAllDonuts(DonutShapes::kDough)); }

void SnakeController::GetBetterShape(int donutIndex) { StartCoroutine(ChangeBetterDonuts(donutIndex)); }

void SnakeController::ChangePlayerHand() { StartCoroutine(ReplaceHand(prefs::Hand.Get())); }

void SnakeController::UpdateSelectedBox(int index) {
    // The texture is set on the material itself, so everything drawn with this material changes at
    // once.
    if (!boxMaterial || !CheckIndex(boxTexture, index, "box texture")) return;
    boxMaterial->mainTexture = boxTexture[index];
}

// Rebuilds the active entries of donuts at the end of the frame. The index is checked once up
// front, so a bad one leaves every donut untouched.
engine::Routine SnakeController::ReplaceAllDonuts(int index) {
    co_await engine::WaitForEndOfFrame();
    if (!CheckIndex(changePrefab, index, "donut template")) co_return;
    for (auto& entry : donuts) {
        if (!entry || !entry->activeInHierarchy()) continue;
        GameObject& old = *entry;
        GameObject& fresh = world().Instantiate(changePrefab[index], old.transform().position(), std::nullopt,
                                                old.transform().parent());
        // The new object has the template's tag, so "Coin" is set on each one explicitly.
        fresh.SetTag("Coin");
        const SnakeBody* oldBody = old.GetComponent<SnakeBody>();
        if (SnakeBody* body = fresh.GetComponent<SnakeBody>()) {
            // Taken over before InitializeReplace, so that call already finds the old donut's
            // record in place.
            if (oldBody) body->donutLayer = oldBody->donutLayer;
            body->InitializeReplace();
        }
        world().Destroy(old);
        // Written through the reference into the same slot, so the list keeps its length and order
        // and does not go on pointing at the destroyed donut.
        entry = &fresh;
    }
}

// Unlike ReplaceObject, this uses the index as given, without turning store shapes into the saved
// one, and carries over neither the record nor the fried state.
engine::Routine SnakeController::ChangeBetterDonuts(int index) {
    co_await engine::WaitForEndOfFrame();
    if (!CheckIndex(changePrefab, index, "donut template")) co_return;
    for (std::size_t i = 0; i < BodyParts.size(); ++i) {
        if (!BodyParts[i] || !BodyParts[i]->activeInHierarchy()) continue;
        GameObject& old = *BodyParts[i];
        GameObject& fresh = world().Instantiate(changePrefab[index], old.transform().position(), std::nullopt,
                                                old.transform().parent());
        if (SnakeBody* body = fresh.GetComponent<SnakeBody>()) {
            body->BetterDonut();
            body->InitializeReplace();
            body->is_attached = true;
        }
        world().Destroy(old);
        BodyParts[i] = &fresh;
    }
}

engine::Routine SnakeController::ReplaceHand(int index) {
    if (CheckIndex(handPrefab, index, "hand")) {
        // Hiding every hand before showing one leaves at most one visible. If the chosen slot is
        // empty, none is shown; if the index is out of range, the current hand stays.
        for (auto& hand : handPrefab)
            if (hand) hand->SetActive(false);
        if (handPrefab[index]) handPrefab[index]->SetActive(true);
        if (handBack) {
            // The material lists may be shorter than the hand list; the back of the hand then
            // simply keeps its present material or trail.
            if (auto* mesh = handBack->GetComponent<engine::MeshRenderer>(); mesh && InRange(handMaterial, index))
                mesh->SetSharedMaterial(handMaterial[index]);
            if (auto* trail = handBack->GetComponent<engine::TrailRenderer>(); trail && InRange(handTrailMaterial, index))
                trail->SetSharedMaterial(handTrailMaterial[index]);
        }
    }
    // This await is what makes the function a coroutine, as its Routine return type requires; the
    // hand itself has already changed by then.
    co_await engine::WaitForEndOfFrame();
}

}  // namespace Game
