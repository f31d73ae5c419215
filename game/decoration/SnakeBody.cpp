/*
 * Drives one donut from its trigger contacts. OnTriggerEnter acts on the other object's tag; for a
 * gate it calls the gate's TriggerScript, which calls back into an Add method, ChangeShape or Fry.
 * Those update the visuals and the donutLayer record and pay through TakeDecoration, which raises
 * m_price and the cash held in SnakeController. The once_gate latch joins entry and exit: while it
 * is set, further gates are ignored, and OnTriggerExit clears it. OnEnable has to come before any
 * contact, since it finds Player and builds the record.
 */
#include "game/decoration/SnakeBody.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tween.h"
#include "game/camera/orb_cameraShake.h"
#include "game/chain/SnakeController.h"
#include "game/chain/SnakeControllerRoster.h"
#include "game/core/GameConstants.h"
#include "game/core/SetShown.h"
#include "game/decoration/TriggerScript.h"
#include "game/flow/GameManager.h"

namespace Game {

namespace {

using engine::GameObject;
using engine::HapticPattern;
using engine::Haptics;

// World height of a donut inside a frying gate; OnTriggerExit puts it back to kDonutHeight when
// the donut leaves.
constexpr float kFriedHeight = 0.2f;
const engine::vec3 kDecorationPunch{0.6f, 0.6f, 0.6f};
const engine::vec3 kFryShake{0.4f, 0.4f, 0.4f};
const std::string kUntagged = "Untagged";

// Case-sensitive substring test, so a name with extra text around the searched part still matches.
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// An empty Ref counts as inactive, and so does a visual with a hidden ancestor.
bool IsActive(const engine::Ref<GameObject>& visual) { return visual && visual->activeInHierarchy(); }

// The shared donut material `index`, or nullptr (logged) when the scene holds no such material.
engine::MaterialPtr DonutMaterial(int index) {
    GameManager* manager = GameManager::inst.get();
    // Without a manager the count is 0, so the range test fails before manager is dereferenced. An
    // empty slot inside the range is reported as missing too.
    const int count = manager ? int(manager->donutMaterials.size()) : 0;
    if (index >= 0 && index < count && manager->donutMaterials[index]) return manager->donutMaterials[index];
    engine::Debug::LogError("SnakeBody: there is no donut material " + std::to_string(index) + " (the scene has " +
                            std::to_string(count) + ")");
    return nullptr;
}

void LittleShake() {
    if (engine::Camera* cam = engine::Camera::main())
        if (auto* shake = cam->GetComponent<orb_cameraShake>()) shake->LittleShake();
}

void DisableCollider(GameObject& obj) {
    if (auto* collider = obj.GetComponent<engine::Collider>()) collider->SetEnabled(false);
}

}  // namespace

// --- enabling and replacing

void SnakeBody::OnEnable() {
    Player = world().GetSystem<SnakeControllerRoster>().First();
    // The visuals are read before anything below switches them, so what the template shows becomes
    // the starting record. Objects with other names skip the snapshot and get no particleMain, so
    // their juice splash is not recoloured.
    if (NameHas("Dounut")) {
        bunties = IsActive(m_bunties);
        nuts = IsActive(m_nuts);
        sugar = IsActive(m_sugar);
        bottomJuice = IsActive(m_bottom_juice);
        topJuice = IsActive(m_top_juice);
        redCream = IsActive(m_cream);
        sprinkles = IsActive(m_sprinkles);
        cherry = IsActive(m_cherry);
        pine = IsActive(m_pine);
        kivi = IsActive(m_kivi);
        particleMain = juiceParticle;
        SetShown(donutPlate, false);
    }
    // Each enable builds a new record, so flags set on the previous one are dropped. The plate is
    // not read from the visuals: the record starts without one, matching the plate hidden above.
    donutLayer = std::make_shared<DonutLayer>(bottomJuice, topJuice, nuts, sugar, redCream, bunties, sprinkles,
                                              cherry, pine, kivi, plate);
    InitializeReplace();
}

void SnakeBody::InitializeReplace() {
    // Dough leaves here with its visuals and price untouched.
    if (!NameHas("Dounut") || NameHas("Dough")) return;
    const DonutLayer& layer = *donutLayer;
    // One recorded face is enough to show both, the same look AddJuice gives a bare donut.
    const bool glazed = layer.hasBottomJuice || layer.hasTopJuice;
    SetShown(m_bunties, layer.hasBunties);
    SetShown(m_nuts, layer.hasNuts);
    SetShown(m_sugar, layer.hasSugar);
    SetShown(m_bottom_juice, glazed);
    SetShown(m_top_juice, glazed);
    SetShown(donutPlate, layer.hasPlate);
    SetShown(m_cream, layer.hasStrawberryCream);
    SetShown(m_sprinkles, layer.hasSprinkles);
    SetShown(m_cherry, layer.hasCherry);
    SetShown(m_kivi, layer.hasKivi);
    SetShown(m_pine, layer.hasPine);
    // Counted after the switches above, so a decoration just shown is included if it is a direct
    // child. The count is added to the price, not assigned: m_price 1 with four active children
    // becomes 5.
    const auto& children = transform().children();
    m_price += int(std::count_if(children.begin(), children.end(),
                                 [](engine::Transform* c) { return c->gameObject().activeInHierarchy(); }));
}

// Changes only the record and the glaze material: it shows no visual, pays nothing and leaves
// m_price alone. InitializeReplace turns the record into visuals, while OnEnable would replace the
// record and lose these flags. If material 3 is missing, the flags stay set and the meshes keep
// their material.
void SnakeBody::BetterDonut() {
    DonutLayer& layer = *donutLayer;
    layer.hasCherry = layer.hasBottomJuice = layer.hasTopJuice = layer.hasNuts = layer.hasSugar =
        layer.hasStrawberryCream = layer.hasBunties = true;
    const engine::MaterialPtr glaze = DonutMaterial(3);
    if (!glaze) return;
    if (m_top_mesh) m_top_mesh->SetSharedMaterial(glaze);
    if (m_bottom_mesh) m_bottom_mesh->SetSharedMaterial(glaze);
}

// --- decorations

void SnakeBody::AddBottomJuice(int matIndex) {
    AddJuice(matIndex, {&DonutLayer::hasBottomJuice, &m_bottom_juice, &m_bottom_mesh},
             {&DonutLayer::hasTopJuice, &m_top_juice, &m_top_mesh});
}

void SnakeBody::AddTopJuice(int matIndex) {
    AddJuice(matIndex, {&DonutLayer::hasTopJuice, &m_top_juice, &m_top_mesh},
             {&DonutLayer::hasBottomJuice, &m_bottom_juice, &m_bottom_mesh});
}

// Example: a bare donut in a bottom gate records only the bottom, shows both faces and pays
// scoreToAdd + 1. A later top gate finds hasTopJuice still false, recolours the top, leaves the
// recorded bottom as it is and pays again.
void SnakeBody::AddJuice(int matIndex, const JuiceFace& face, const JuiceFace& otherFace) {
    const engine::MaterialPtr juice = DonutMaterial(matIndex);
    // A missing material cancels the whole gate: no splash, no pay, and once_gate stays as it was.
    if (!juice) return;
    Haptics::Play(HapticPattern::RigidImpact);
    // The colour is set before Play so that this burst already uses it.
    if (particleMain) particleMain->main.startColor = engine::ParticleSystem::ColorRange(juice->color);
    if (juiceParticle) juiceParticle->Play();
    DonutLayer& layer = *donutLayer;
    if (!(layer.*face.flag) && !NameHas("Dough")) {
        layer.*face.flag = true;
        GameManager::PlayClip(&GameManager::s_stackAdd);
        SetShown(*face.glaze, true);
        if (*face.mesh) (*face.mesh)->SetSharedMaterial(juice);
        // A bare donut shows both faces glazed, but only this one is recorded: a gate for the
        // other face can still recolour it and pay.
        if (!(layer.*otherFace.flag)) {
            if (*otherFace.mesh) (*otherFace.mesh)->SetSharedMaterial(juice);
            SetShown(*otherFace.glaze, true);
        }
        TakeDecoration(GameConstants::scoreToAdd + 1);
    }
    // Reached by dough and by an already glazed face too: they get the latch and the punch, but no
    // pay.
    once_gate = true;
    Punch();
}

void SnakeBody::AddCreamPink() {
    Haptics::Play(HapticPattern::RigidImpact);
    // Dough, or a donut that already has cream, skips to the latch and the punch.
    if (!donutLayer->hasStrawberryCream && !NameHas("Dough")) {
        GameManager::PlayClip(&GameManager::s_stackAdd);
        SetShown(m_cream, true);
        donutLayer->hasStrawberryCream = true;
        TakeDecoration(GameConstants::scoreToAdd + 2);
    }
    once_gate = true;
    Punch();
}

void SnakeBody::AddCherry() { AddTopping(&DonutLayer::hasCherry, m_cherry, 2); }
void SnakeBody::AddPine() { AddTopping(&DonutLayer::hasPine, m_pine, 2); }
void SnakeBody::AddKivi() { AddTopping(&DonutLayer::hasKivi, m_kivi, 2); }
void SnakeBody::AddBunties() { AddTopping(&DonutLayer::hasBunties, m_bunties, 1); }
void SnakeBody::AddNuts() { AddTopping(&DonutLayer::hasNuts, m_nuts, 2); }
void SnakeBody::AddSugar() { AddTopping(&DonutLayer::hasSugar, m_sugar, 1); }
void SnakeBody::AddSprinkles() { AddTopping(&DonutLayer::hasSprinkles, m_sprinkles, 1); }

// Unlike juice and cream, a topping pays on every pass; only dough takes each topping once.
void SnakeBody::AddTopping(bool DonutLayer::*flag, const engine::Ref<GameObject>& visual, int bonus) {
    // This exit comes before the latch, so dough that already has the topping leaves once_gate
    // unchanged.
    if ((*donutLayer).*flag && NameHas("Dough")) return;
    (*donutLayer).*flag = true;
    Haptics::Play(HapticPattern::RigidImpact);
    GameManager::PlayClip(&GameManager::s_stackAdd);
    SetShown(visual, true);
    Punch();
    TakeDecoration(GameConstants::scoreToAdd + bonus);
    once_gate = true;
}

void SnakeBody::ChangeShape(int shapeIndex) {
    // The slowdown lasts until OnTriggerExit calls NormalSpeed on leaving a gate; Fry and AddPlate
    // rely on the same pairing.
    Player->SlowSpeed();
    Haptics::Play(HapticPattern::Warning);
    GameManager::PlayClip(&GameManager::s_stackAdd);
    TakeDecoration(1);
    // The place is looked up at the call, while this donut still holds it in BodyParts.
    Player->ReplaceObject(Index(), shapeIndex);
    once_gate = true;
}

void SnakeBody::Fry() {
    Player->SlowSpeed();
    isFried = true;
    Haptics::Play(HapticPattern::Warning);
    GameManager::PlayClip(&GameManager::s_fry);
    TakeDecoration(1);
    // Only the height changes here; isFried does not stop a later fry gate from paying again.
    SetWorldHeight(kFriedHeight);
    Player->FryDonut(Index());
    once_gate = true;
    engine::Tween::ShakeScale(transform(), 0.5f, kFryShake);
}

void SnakeBody::AddPlate() {
    Player->SlowSpeed();
    Haptics::Play(HapticPattern::RigidImpact);
    GameManager::PlayClip(&GameManager::s_stackAdd);
    TakeDecoration(1);
    SetShown(donutPlate, true);
    donutLayer->hasPlate = true;
}

void SnakeBody::ResetScale(GameObject& target) { target.transform().SetLocalScale({1, 1, 1}); }

engine::Routine SnakeBody::DestroyPart(engine::Ref<GameObject> target) {
    co_await engine::WaitForSeconds(1.0f);
    // The Ref is tested after the wait because the target may be gone by then.
    if (target) world().Destroy(*target);
}

// --- contacts

void SnakeBody::OnTriggerEnter(engine::Collider& otherCollider) {
    if (!is_attached) return;
    GameObject& other = otherCollider.gameObject();
    // A view compares lengths before characters: most tags below differ from the one at hand in
    // length, and a whole chain re-made at a gate makes thousands of contacts in one step.
    const std::string_view tag = other.tag();
    // Nothing below acts on an untagged object, and chained donuts touching each other are the
    // most contacts by far.
    if (tag == kUntagged) return;
    // The first matching branch wins, so order matters: the shielded obstacle cases precede the
    // plain one, and selling or dropping comes before the is_packed test, so a boxed donut can
    // still be sold, dropped or cut.
    if (tag == "Coin") {
        GameManager::PlayClip(&GameManager::s_stackAdd);
        Player->GrowSnake(other);
        other.SetTag(kUntagged);
    } else if (tag == "Cash") {
        // Retagged before it is destroyed, so another donut of the chain touching the same cash
        // ignores it. Earn is called directly because a pickup must not raise this donut's
        // m_price.
        other.SetTag(kUntagged);
        Haptics::Play(HapticPattern::MediumImpact);
        Earn(2);
        world().Destroy(other);
    } else if (tag == "Obstacle" && Player->isShieldActive && Contains(other.name(), "Character")) {
        // Under a shield, a character only has its parent's animator stopped. It keeps its tag, so
        // it can still cut the chain once the shield ends.
        if (engine::Transform* parent = other.transform().parent())
            if (auto* animator = parent->gameObject().GetComponent<engine::Animator>()) animator->SetEnabled(false);
    } else if (tag == "Obstacle" && Player->isShieldActive) {
        BreakObstacle(other);
    } else if (tag == "Obstacle") {
        GameManager::PlayClip(&GameManager::s_knifeCut);
        Player->RemoveBodyPart(Index(), false);
        LittleShake();
    } else if (tag == "Magnet") {
        Player->TakeMagnet(other);
    } else if (tag == "Finish") {
        Haptics::Play(HapticPattern::RigidImpact);
        other.SetTag(kUntagged);
        // The second child is handed over, so a Finish object needs at least two children.
        Player->PassDonut(Index(), other.transform().GetChild(1).gameObject());
    } else if (tag == "EndLine") {
        other.SetTag(kUntagged);
        Haptics::Play(HapticPattern::MediumImpact);
        Player->CompleteLevel();
    } else if (tag == "FinishLine") {
        other.SetTag(kUntagged);
        Player->ReachFinishLine();
    } else if (tag == "Drop" && !once_gate && !Player->isShieldActive) {
        // Running tweens are stopped before the donut leaves the chain, so a punch does not go on
        // scaling it.
        engine::Tween::Kill(gameObject());
        Haptics::Play(HapticPattern::RigidImpact);
        GameManager::PlayClip(&GameManager::s_stackAdd);
        Player->RemoveBodyPart(Index(), true);
        once_gate = true;
    } else if (tag == "Sell") {
        // Index() below still finds the donut after this, because it searches BodyParts and does
        // not look at is_attached.
        LetGo();
        // Points from the sell point to its first child and keeps the length: from (0, 0, 0) to
        // (3, 0, 0) gives (3, 0, 0).
        const engine::vec3 dir = other.transform().GetChild(0).position() - other.transform().position();
        Player->SellDonut(Index(), dir);
        LittleShake();
    } else if (tag == "Shop") {
        engine::Tween::Kill(gameObject());
        world().Destroy(gameObject());
    } else if (is_packed) {
        // Thieves and gates leave a boxed donut alone.
    } else if (tag == "Thief") {
        Haptics::Play(HapticPattern::RigidImpact);
        GameManager::PlayClip(&GameManager::s_thief);
        // Untagged at once, so one thief takes one donut.
        other.SetTag(kUntagged);
        LetGo();
        Player->GrabDonut(gameObject(), other);
    } else if (once_gate) {
        // Still inside the gate that last decorated it.
    } else if (tag.find("Gate") != std::string_view::npos || tag == "Pack") {
        if (auto* gate = other.GetComponent<TriggerScript>()) gate->AddLayer(gameObject());
    }
}

void SnakeBody::OnTriggerExit(engine::Collider& otherCollider) {
    // Happens on leaving any volume, gate or not, and also for a detached donut, as is_attached is
    // not tested here.
    if (!Player || !Player->changeScale) transform().SetLocalScale({1, 1, 1});
    if (!Contains(otherCollider.tag(), "Gate")) return;
    // Undoes the lowering done by Fry; after other gates it just sets the usual height again.
    SetWorldHeight(SnakeController::kDonutHeight);
    once_gate = false;
    if (Player) Player->NormalSpeed();
}

void SnakeBody::BreakObstacle(GameObject& obstacle) {
    // Cleared first, so the donuts that follow do not break or hit the same obstacle.
    obstacle.SetTag(kUntagged);
    for (engine::Transform* child : obstacle.transform().children()) {
        // Pieces with a Rigidbody are handed to the physics simulation and can fall apart during
        // the second before the obstacle is destroyed.
        if (auto* body = child->gameObject().GetComponent<engine::Rigidbody>()) body->isKinematic = false;
        StartCoroutine(DestroyPart(obstacle));
    }
}

// --- helpers

int SnakeBody::Index() const {
    if (!Player) return -1;
    const auto& parts = Player->BodyParts;
    // Matches by object address; the third donut of the chain gets 2.
    const auto it = std::find_if(parts.begin(), parts.end(), [this](const auto& p) { return p == &gameObject(); });
    return it == parts.end() ? -1 : int(it - parts.begin());
}

bool SnakeBody::NameHas(const char* part) const { return Contains(gameObject().name(), part); }

void SnakeBody::Earn(int amount) {
    // The total is shared by all donuts and updated before the label: at 100, earning 2 pops up 2
    // and shows 102.
    SnakeController::m_cash += amount;
    Player->ItemPricePopup(amount);
    Player->UpdateScore(SnakeController::m_cash);
}

void SnakeBody::TakeDecoration(int amount) {
    // The price grows by 1 whatever the amount, so a payment of scoreToAdd + 2 still adds 1 here.
    ++m_price;
    Earn(amount);
}

void SnakeBody::Punch() { engine::Tween::PunchScale(transform(), kDecorationPunch, 0.5f); }

void SnakeBody::SetWorldHeight(float y) {
    engine::vec3 p = transform().position();
    p.y = y;
    transform().SetPosition(p);
}

void SnakeBody::LetGo() {
    // Tweens end first so they no longer move or scale a donut that the sell point or thief takes
    // over. Clearing is_attached makes OnTriggerEnter return early even if a contact still
    // arrives.
    engine::Tween::Kill(gameObject());
    gameObject().SetTag(kUntagged);
    is_attached = false;
    DisableCollider(gameObject());
}

}  // namespace Game
