// What the hand meets on the track, and the operations the donuts' own contacts call: selling,
// thieves, the handover to a customer and the unicorn's reward.

#include <algorithm>
#include <array>

#include "engine/core/World.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/input/DragTranslator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/camera/orb_advancedCamFollow.h"
#include "game/camera/orb_cameraShake.h"
#include "game/chain/PlayerMovement.h"
#include "game/chain/SnakeController.h"
#include "game/core/GameConstants.h"
#include "game/decoration/DonutChildren.h"
#include "game/decoration/SnakeBody.h"
#include "game/flow/FailLevelImpact.h"
#include "game/flow/GameManager.h"

namespace Game {

using engine::GameObject;
using engine::HapticPattern;
using engine::Haptics;
using engine::Transform;
using engine::Tween;
using engine::vec3;

namespace {

// A pickup taken at the starting cash of 1 brings m_cash to 3, with a pop-up for 2.
constexpr int kCashPickupValue = 2;
constexpr float kSellImpulse = 3.5f;
// The front of the hand, where it meets what it hits.
constexpr vec3 kStrikeOffset{0, 0.8f, 0.7f};
// Where the unicorn's four donuts land around it, in this order.
constexpr std::array<vec3, 4> kUnicornOffsets{vec3(-1, -0.5f, -1), vec3(1.5f, 1, 2), vec3(-2.5f, 0, 1.5f),
                                              vec3(0, 0.5f, 5)};

// `root` and every object below it, each before its children.
void CollectHierarchy(Transform& root, std::vector<GameObject*>& out) {
    out.push_back(&root.gameObject());
    for (Transform* child : root.children()) CollectHierarchy(*child, out);
}

// Gives the object a physics body (unless it has one) that physics now moves.
void MakeDynamic(GameObject& obj, bool useGravity) {
    auto* body = obj.GetComponent<engine::Rigidbody>();
    if (!body) body = &obj.AddComponent<engine::Rigidbody>();
    body->isKinematic = false;
    body->useGravity = useGravity;
}

// The hop over a drop gap, done by the steering.
void SetJump(bool jump) {
    if (GameManager::inst && GameManager::inst->PlayerMovement) GameManager::inst->PlayerMovement->jump = jump;
}

}  // namespace

// --- scene pieces shared by the sources

GameObject* SnakeController::ChildAt(const Transform* t, int index) {
    // Covers a null parent as well as a bad index, so callers can pass a parent() result straight
    // in and test just the returned pointer.
    if (!t || index < 0 || index >= t->childCount()) return nullptr;
    return &t->GetChild(index).gameObject();
}

// A case-sensitive substring test: with "Gate" it accepts a tag that merely contains that word.
bool SnakeController::NameHas(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

int SnakeController::DonutPrice(const GameObject& donut) {
    const SnakeBody* body = donut.GetComponent<SnakeBody>();
    return body ? body->m_price : 0;
}

// MakeDynamic adds a Rigidbody when there is none, so a caller may use the donut's body afterwards
// without a null test. With the volume disabled, the flying donut sets off no further contacts.
// The chain entry is left alone; the caller erases it.
void SnakeController::ReleaseDonut(GameObject& donut, bool useGravity) {
    donut.transform().SetParent(nullptr, true);
    MakeDynamic(donut, useGravity);
    if (auto* volume = donut.GetComponent<engine::Collider>()) volume->SetEnabled(false);
}

void SnakeController::SetDragEnabled(bool on) {
    if (auto* drag = GetComponent<engine::DragTranslator>()) drag->SetEnabled(on);
}

orb_advancedCamFollow* SnakeController::CameraFollow() const {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->GetComponent<orb_advancedCamFollow>() : nullptr;
}

void SnakeController::SetCashPanelActive(bool active) {
    if (!m_cashText) return;
    // The label's parent is switched rather than the label, so the whole panel goes with it.
    if (Transform* panel = m_cashText->transform().parent()) panel->gameObject().SetActive(active);
}

// Leaves isMagnetic and isShieldActive as they are; just the icons and the magnet's volume are
// switched off here.
void SnakeController::CloseSpellsForFinish() {
    if (MagnetImg) MagnetImg->SetActive(false);
    if (ShieldImg) ShieldImg->SetActive(false);
    if (magnetCollider) magnetCollider->SetEnabled(false);
}

// --- the hand's contacts

void SnakeController::OnTriggerEnter(engine::Collider& other) {
    GameObject& obj = other.gameObject();
    // The branches are exclusive and the tag is not compared again once one is taken, so a branch
    // may retag the object freely. Retagging to "Untagged" is what makes a pickup or line count
    // once.
    const std::string& tag = obj.tag();
    if (tag == "Coin") {
        GameManager::PlayClip(&GameManager::s_stackAdd);
        GrowSnake(obj);
        obj.SetTag("Untagged");
    } else if (tag == "Cash") {
        // Untagged before anything is paid, so another contact before the object is gone cannot
        // pay a second time.
        obj.SetTag("Untagged");
        Haptics::Play(HapticPattern::MediumImpact);
        m_cash += kCashPickupValue;
        ItemPricePopup(kCashPickupValue);
        UpdateScore(m_cash);
        world().Destroy(obj);
    } else if (tag == "Obstacle") {
        // A fatal hit clears IsPlayerMoving, so obstacles touched after it are ignored.
        if (GameConstants::IsPlayerMoving) HitObstacle(obj);
    } else if (tag == "Finish") {
        obj.SetTag("Untagged");
        GameConstants::IsPlayerMoving = false;
        if (magnetCollider) magnetCollider->SetEnabled(false);
        Haptics::Play(HapticPattern::MediumImpact);
        SetCashPanelActive(false);
        // Must come before PassDonut: a starting donut still parented to the hand is not in
        // BodyParts yet, and adopting it makes it the index 0 that is handed over. CompleteLevel
        // follows, so the finish sequence starts with that donut already off the chain.
        AdoptStartingDonut();
        if (GameObject* target = ChildAt(&obj.transform(), 1)) PassDonut(0, *target);
        CompleteLevel();
    } else if (tag == "EndLine") {
        Haptics::Play(HapticPattern::MediumImpact);
        GameConstants::IsPlayerMoving = false;
        if (magnetCollider) magnetCollider->SetEnabled(false);
        // No donut is handed over on this line; the starting donut just joins the chain before the
        // finish sequence starts.
        AdoptStartingDonut();
        CompleteLevel();
    } else if (tag == "FinishLine") {
        obj.SetTag("Untagged");
    } else if (tag == "Magnet") {
        if (!finishlineCrossed) TakeMagnet(obj);
    } else if (tag == "Drop") {
        // gateCrossed serves as the latch for the hop: set on entry, it keeps a second "Drop"
        // volume from starting another until OnTriggerExit clears it.
        if (!finishlineCrossed && !gateCrossed) {
            Haptics::Play(HapticPattern::RigidImpact);
            gateCrossed = true;
            SetJump(true);
        }
    } else if (tag == "Unicorn_Button") {
        if (!finishlineCrossed) BlastUnicorn(obj);
    }
}

void SnakeController::StrikeFailScreen(GameManager& manager) {
    if (!manager.ui_levelFail) return;
    // A fail screen without the FailLevelImpact component is left as it is. The strike point is in
    // world space: a hand at (2, 0, 50) gives (2, 0.8, 50.7).
    if (auto* impact = manager.ui_levelFail->GetComponent<FailLevelImpact>())
        impact->Strike(transform().position() + kStrikeOffset);
}

void SnakeController::HitObstacle(GameObject& obstacle) {
    if (engine::Camera* cam = engine::Camera::main())
        if (auto* shake = cam->GetComponent<orb_cameraShake>()) shake->BigShake();
    // Without the shield the hit ends the run: movement, the hand's volume and steering all go off
    // before the fail screen is raised. LevelFail precedes StrikeFailScreen because the strike
    // plays on a screen that is already up.
    if (!isShieldActive) {
        GameManager::PlayClip(&GameManager::s_levelFail);
        GameConstants::IsPlayerMoving = false;
        if (auto* volume = GetComponent<engine::Collider>()) volume->SetEnabled(false);
        SetDragEnabled(false);
        if (GameManager::inst) {
            GameManager::inst->LevelFail();
            StrikeFailScreen(*GameManager::inst);
        }
        return;
    }
    Transform* parent = obstacle.transform().parent();
    // With the shield, obstacles break in one of two ways, chosen by name. A "Cube" is removed at
    // once together with its parent's child 2, and the parent's animator is stopped. Any other
    // obstacle falls apart below.
    if (NameHas(obstacle.name(), "Cube")) {
        if (parent) {
            if (auto* anim = parent->gameObject().GetComponent<engine::Animator>()) anim->SetEnabled(false);
            if (GameObject* piece = ChildAt(parent, 2)) world().Destroy(*piece);
        }
        world().Destroy(obstacle);
        return;
    }
    // Untagged first, because the pieces stay in the scene for a while and the obstacle must not
    // count as a hit again. Its direct children get gravity and drop, and DestroyPart then takes
    // care of the whole object.
    obstacle.SetTag("Untagged");
    for (Transform* child : obstacle.transform().children()) MakeDynamic(child->gameObject(), true);
    StartCoroutine(DestroyPart(obstacle));
}

void SnakeController::TakeMagnet(GameObject& pickup) {
    Haptics::Play(HapticPattern::RigidImpact);
    pickup.SetActive(false);
    // With no ad ready, or no GameManager to show it, the magnet starts at once and the run never
    // pauses.
    if (!GameConstants::isRewardedAdReady || !GameManager::inst) {
        StartMagnetRoutine();
        return;
    }
    // The run is halted and the flags mark this ad as the magnet's, not a revive, before the ad is
    // requested. Movement resumes inside the callback, after the magnet has started.
    GameConstants::revive = false;
    GameConstants::IsPlayerMoving = false;
    GameConstants::magnetAd = true;
    // The callback can run much later, so it holds a Ref and tests it instead of using a bare this
    // pointer, in case the controller has been destroyed by then.
    engine::Ref<SnakeController> self(this);
    GameManager::inst->ShowRewardedAds([self] {
        if (!self) return;
        self->StartMagnetRoutine();
        GameConstants::IsPlayerMoving = true;
    });
}

void SnakeController::OnTriggerExit(engine::Collider& other) {
    // Runs on leaving any volume, whatever its tag, before the tag is examined.
    ResetScale(gameObject());
    const std::string& tag = other.gameObject().tag();
    if (NameHas(tag, "Gate")) {
        // Child 0 is the starting donut while it still rides on the hand. Its height is set back
        // to kDonutHeight, 0.45, while x and z stay as they are.
        if (GameObject* donut = ChildAt(&transform(), 0)) {
            vec3 p = donut->transform().position();
            donut->transform().SetPosition({p.x, kDonutHeight, p.z});
        }
        gateCrossed = false;
    }
    if (tag == "Drop") {
        gateCrossed = false;
        // The hop that began on entering the drop ends a short delay after leaving it, not at the
        // edge itself.
        StartCoroutine(Jump_False());
    }
}

void SnakeController::AdoptStartingDonut() {
    GameObject* first = ChildAt(&transform(), 0);
    // The name test, with this exact spelling, tells a donut from some other first child of the
    // hand. It also makes a repeated call harmless: an adopted donut has left the hand, so it is
    // not inserted twice.
    if (!first || !NameHas(first->name(), "Dounut_")) return;
    // Inserting at the front moves the others up one: in a chain of three, old index 0 becomes 1
    // and the chain holds four.
    BodyParts.insert(BodyParts.begin(), engine::Ref<GameObject>(first));
    first->transform().SetParent(m_BodyParts ? &m_BodyParts->transform() : nullptr, true);
}

void SnakeController::BlastUnicorn(GameObject& obj) {
    if (auto* anim = obj.GetComponent<engine::Animator>()) anim->SetBool("Hit", true);
}

// --- operations the donuts' contacts call

void SnakeController::SellDonut(int a, vec3 dir) {
    GameManager::PlayClip(&GameManager::s_pass);
    Haptics::Play(HapticPattern::MediumImpact);
    // The sound and haptic above play even when the index is out of range or the entry is empty;
    // nothing is paid in that case.
    if (a < 0 || a >= int(BodyParts.size()) || !BodyParts[a]) return;
    GameObject& donut = *BodyParts[a];
    ReleaseDonut(donut, false);
    // The body needs no null test because ReleaseDonut has just made sure of one. Gravity is off,
    // so the donut flies straight along dir; a dir of length 1 gives an impulse of 3.5.
    donut.GetComponent<engine::Rigidbody>()->AddForce(dir * kSellImpulse, engine::ForceMode::Impulse);
    const int price = DonutPrice(donut);
    m_cash += price;
    ItemPricePopup(price);
    UpdateScore(m_cash);
    // A sale is credited twice over: to the level's m_cash and, with reason Sell, to the manager's
    // coins. GrabDonut and PassDonut change m_cash alone.
    if (GameManager::inst) GameManager::inst->UpdateCoins(price, CoinReason::Sell);
    StartCoroutine(DestroyPart(donut));
    // Later donuts move down one, so indices held by a caller go stale: after selling 2 from a
    // chain of five, old 3 and 4 are 2 and 3.
    BodyParts.erase(BodyParts.begin() + a);
}

void SnakeController::GrabDonut(GameObject& donutObj, GameObject& thief) {
    // Found by identity, not index. A donut that is not in the chain is still taken and its price
    // still deducted.
    auto it = std::find_if(BodyParts.begin(), BodyParts.end(),
                           [&](const engine::Ref<GameObject>& d) { return d.get() == &donutObj; });
    if (it != BodyParts.end()) BodyParts.erase(it);
    // A level without a thief's hand leaves the donut where it was caught.
    if (GameObject* hand = GameObject::FindWithTag("ThiefHand")) {
        donutObj.transform().SetParent(&hand->transform(), true);
        donutObj.transform().SetPosition(hand->transform().position());
    }
    if (auto* anim = thief.GetComponent<engine::Animator>()) anim->SetBool("Eat", true);
    const int price = DonutPrice(donutObj);
    // m_cash may go below zero: 3 less a price of 5 leaves -2. The label then reads "$0", but the
    // next income counts from -2.
    m_cash -= price;
    ItemPricePopup(-price);
    UpdateScore(m_cash);
}

void SnakeController::PassDonut(int a, GameObject& target) {
    if (GameObject* endLine = GameObject::FindWithTag("EndLine"))
        if (GameObject* flicker = ChildAt(&endLine->transform(), 1)) objectToFlicker = flicker;
    if (m_Face && m_Face->transform().parent())
        if (auto* anim = m_Face->transform().parent()->gameObject().GetComponent<engine::Animator>())
            anim->SetBool("End", true);
    target.SetTag("Untagged");
    CloseSpellsForFinish();
    SetDragEnabled(false);
    orb_advancedCamFollow* cam = CameraFollow();
    if (cam) cam->endView = true;
    // xCount is 1 until the first donut has been handed over, so the camera framing and the slide
    // of the hand to x = 0 are not repeated at later customers.
    if (xCount == 1) {
        if (cam) {
            cam->minDistance = 15;
            cam->generalOffset = {0, 18, -15};
        }
        Tween::MoveX(transform(), 0, 0.05f);
    }
    // Read before MoveTargetIntoCustomersHand can give target another parent. The area's children
    // are found by position: 2 the customer, 3 the flash, 4 the canon, so reordering them in the
    // scene breaks this.
    Transform* customerArea = target.transform().parent();
    if (GameObject* flash = ChildAt(customerArea, 3)) StartCoroutine(FadeShot(flash));
    if (GameObject* canon = ChildAt(customerArea, 4)) StartCoroutine(ShotCanon(canon));

    // The camera, steering and effects above have run by now even for an empty chain; from here on
    // a donut is required. Returning here leaves xCount unchanged.
    if (a < 0 || a >= int(BodyParts.size())) return;
    // The Ref is copied out before the erase, since the slot at a is then gone or holds the next
    // donut.
    engine::Ref<GameObject> donut = BodyParts[a];
    BodyParts.erase(BodyParts.begin() + a);
    if (GameObject* customer = ChildAt(customerArea, 2)) {
        if (auto* anim = customer->GetComponent<engine::Animator>()) anim->SetTrigger("GetDonut");
        MoveTargetIntoCustomersHand(target, *customer);
    }
    if (!donut) return;
    if (auto* body = donut->GetComponent<engine::Rigidbody>()) body->useGravity = false;
    // Gravity and the volume are off so that neither falling nor contacts disturb the one-second
    // glide to the target.
    if (auto* volume = donut->GetComponent<engine::Collider>()) volume->SetEnabled(false);
    Tween::Move(donut->transform(), target.transform().position(), 1.0f);
    const int price = DonutPrice(*donut);
    m_cash += price;
    UpdateScore(m_cash);
    ItemPricePopup(price);
    GameManager::PlayClip(&GameManager::s_stackAdd);
    xCount += 1;
}

void SnakeController::MoveTargetIntoCustomersHand(GameObject& target, GameObject& customer) {
    // The list is complete before target is moved, so re-parenting cannot disturb the walk. For
    // customer, arm, "Hand", finger the loop visits the first three and finds the hand.
    std::vector<GameObject*> hierarchy;
    CollectHierarchy(customer.transform(), hierarchy);
    // The walk stops short of the last object, so a "Hand" that comes last in the hierarchy is skipped.
    for (std::size_t i = 0; i + 1 < hierarchy.size(); ++i)
        if (hierarchy[i]->CompareTag("Hand")) target.transform().SetParent(&hierarchy[i]->transform(), true);
}

void SnakeController::UnicornHitted(vec3 spawnPos) {
    if (int(changePrefab.size()) <= DonutShapes::kDough || !changePrefab[DonutShapes::kDough]) return;
    for (const vec3& offset : kUnicornOffsets) {
        GameObject& donut = world().Instantiate(changePrefab[DonutShapes::kDough], spawnPos + offset);
        // The "Coin" tag lets the hand collect these through OnTriggerEnter like any other loose
        // donut.
        donut.SetTag("Coin");
        // The offsets' heights matter just for the start: spawned around y = 1 the first donut
        // begins at 0.5 and the third at 1, and both settle at 0.4.
        Tween::MoveY(donut.transform(), 0.4f, 1.0f);
        Tween::PunchScale(donut.transform(), {0.6f, 0.6f, 0.6f}, 0.4f);
    }
}

// --- routines

engine::Routine SnakeController::FadeShot(engine::Ref<GameObject> obj) {
    co_await engine::WaitForSeconds(0.05f);
    // Tested again after each wait, as the object may be destroyed in between.
    if (obj) obj->SetActive(true);
    co_await engine::WaitForSeconds(0.05f);
    if (obj) obj->SetActive(false);
}

engine::Routine SnakeController::ShotCanon(engine::Ref<GameObject> canon) {
    // One test is enough here, because the canon is not used after the wait at the end.
    if (!canon) co_return;
    if (GameObject* nozzle = ChildAt(&canon->transform(), 0))
        if (auto* particles = nozzle->GetComponent<engine::ParticleSystem>()) particles->Play();
    Tween::PunchScale(canon->transform(), {0.4f, 0.4f, 0.4f}, 0.5f);
    co_await engine::NextFrame();
}

engine::Routine SnakeController::Jump_False() {
    // Keeps the hop on for 0.2 seconds past the drop's far edge.
    co_await engine::WaitForSeconds(0.2f);
    SetJump(false);
}

}  // namespace Game
