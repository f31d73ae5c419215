// The end of a level: the better-donut stop at the finish line, the finish sequence in which the
// character eats the chain for rising multipliers, and the revive after a failed run.

#include <string>

#include "engine/core/World.h"
#include "engine/graphics/Animator.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/camera/orb_advancedCamFollow.h"
#include "game/chain/SnakeController.h"
#include "game/core/GameConstants.h"
#include "game/decoration/DonutChildren.h"
#include "game/decoration/SnakeBody.h"
#include "game/flow/GameManager.h"

namespace Game {

using engine::GameObject;
using engine::HapticPattern;
using engine::Haptics;
using engine::Transform;
using engine::Tween;
using engine::vec3;
using engine::WaitForSeconds;

namespace {

constexpr int kFirstMultiplier = 10;
constexpr int kChews = 3;
// The mouth weight runs from 0 to 100, so a step of 4 takes 25 moves to open the mouth and 25 to
// close it.
constexpr int kMouthStep = 4;
constexpr float kMouthOpen = 100;
// Packed boxes fly off to the side of the mouth rather than into it.
constexpr vec3 kBoxThrow{20, -15, 0};

// The finish character: the face's grandparent.
GameObject* CharacterRoot(const engine::Ref<GameObject>& face) {
    if (!face) return nullptr;
    Transform* parent = face->transform().parent();
    Transform* root = parent ? parent->parent() : nullptr;
    return root ? &root->gameObject() : nullptr;
}

// Returns a reference, so the case without an object needs a string that outlives the call; the
// static empty one serves for that.
const std::string& NameOf(const GameObject* obj) {
    static const std::string none;
    return obj ? obj->name() : none;
}

// The sequence is over: the scene controller opens the win multiplier.
void OpenWinScreen() {
    if (GameManager::inst) GameManager::inst->ScoreMultiplier();
}

}  // namespace

void SnakeController::ReachFinishLine() {
    // Unless midLevelAd is exactly 1 and a rewarded ad is ready, nothing happens here: the player
    // keeps moving and no popup appears.
    if (GameConstants::midLevelAd != 1 || !GameConstants::isRewardedAdReady || !GameManager::inst) return;
    GameConstants::IsPlayerMoving = false;
    GameManager::inst->SetPlayerSpeed(20);
    GameManager::inst->ShowPopupPanel();
}

void SnakeController::CompleteLevel() {
    if (finishlineCrossed) return;
    // Set before the coroutine starts, so a second call returns at the check above and cannot run
    // the sequence, and pay for the chain, twice.
    finishlineCrossed = true;
    Haptics::Play(HapticPattern::Success);
    StartCoroutine(Level_Complete_Init());
}

void SnakeController::SetMouthWeight(float weight) {
    if (m_FaceSkin) m_FaceSkin->SetBlendShapeWeight(blendShapeIndex, weight);
}

void SnakeController::ShowCompletionText() {
    GameObject* label = m_Face ? ChildAt(&m_Face->transform(), 0) : nullptr;
    if (!label) return;
    if (auto* text = label->GetComponent<engine::Text>()) {
        const int level = GameManager::inst ? GameManager::inst->m_currentLevel : 0;
        text->text = "Level " + std::to_string(level) + "  Completed  ";
    }
    label->SetActive(true);
    Tween::PunchScale(label->transform(), {0.4f, 0.4f, 0.4f}, 2.0f);
}

void SnakeController::HideCompletionText() {
    if (GameObject* label = m_Face ? ChildAt(&m_Face->transform(), 0) : nullptr) label->SetActive(false);
}

engine::Routine SnakeController::Level_Complete_Init() {
    GameObject* root = CharacterRoot(m_Face);
    const std::string character = NameOf(root);
    // SetMouthWeight writes to the shape at blendShapeIndex, so the index has to change before the
    // first call below, or the Squid would move a different shape.
    if (NameHas(character, "Squid")) blendShapeIndex = 2;
    CloseSpellsForFinish();
    SetCashPanelActive(false);
    GameConstants::IsPlayerMoving = false;
    SetMouthWeight(NameHas(character, "Poppy") || NameHas(character, "Squid") ? kMouthOpen : 0);

    // With an empty chain there is nothing to eat or chew. FinishWithoutDonuts shows its own text
    // and opens the win screen itself, so this routine must stop here rather than open it again.
    if (BodyParts.empty()) {
        co_await FinishWithoutDonuts();
        co_return;
    }
    SetDragEnabled(false);
    if (GameObject* stage = root ? ChildAt(&root->transform(), 2) : nullptr) stage->SetActive(true);
    AdoptStartingDonut();
    // EatChain fills this list by reference, which works because the list lives in this
    // coroutine's frame and the frame stays alive while the await is pending.
    std::vector<engine::Ref<GameObject>> boxes;
    co_await EatChain(boxes);

    // The last flights begin shortly before EatChain returns and take one second, so this wait
    // lets them land before the boxes are destroyed and the donuts hidden.
    co_await WaitForSeconds(1.0f);
    for (auto& box : boxes)
        if (box) world().Destroy(*box);
    boxes.clear();
    if (orb_advancedCamFollow* cam = CameraFollow()) {
        engine::Ref<Transform> target = camTarget ? &camTarget->transform() : nullptr;
        // Both slots get the same target, so the centre the camera is told to follow is that one
        // point. Without a camTarget both slots are null.
        cam->targets.assign(2, target);
        cam->minDistance = 50;
        cam->generalOffset = {0, 10, -10};
        cam->followTargetsCenter = true;
    }
    ShowCompletionText();
    for (auto& donut : BodyParts)
        if (donut) donut->SetActive(false);
    co_await Chew();

    HideCompletionText();
    SetMouthWeight(0);
    Haptics::Play(HapticPattern::Success);
    SetDragEnabled(true);
    co_await WaitForSeconds(1.0f);
    OpenWinScreen();
}

// Eats from the highest index down to 0, so erasing a dead entry never shifts one still to be
// visited. Each donut eaten pays its price times a multiplier that starts at 10 and grows by one:
// three donuts priced 5 pay 50, 55 and 60, together 165. Dead or skipped entries do not raise the
// multiplier.
engine::Routine SnakeController::EatChain(std::vector<engine::Ref<GameObject>>& boxes) {
    int multiplier = kFirstMultiplier;
    for (int i = int(BodyParts.size()) - 1; i >= 0; --i) {
        Haptics::Play(HapticPattern::RigidImpact);
        // Donuts may leave the chain while earlier ones are eaten.
        if (i >= int(BodyParts.size())) continue;
        // A Ref copied out of the list keeps hold of this donut across the waits below, even if
        // BodyParts changes meanwhile, and tests false once the donut is destroyed.
        engine::Ref<GameObject> donut = BodyParts[i];
        if (!donut) {
            BodyParts.erase(BodyParts.begin() + i);
            continue;
        }
        const SnakeBody* body = donut->GetComponent<SnakeBody>();
        if (body && body->is_packed) {
            if (GameObject* box = ChildAt(&donut->transform(), DonutChildren::kBox)) {
                engine::Ref<GameObject> boxRef(box);
                // Detached first, so that the donut's own flight to the mouth does not drag the
                // box along.
                box->transform().SetParent(nullptr, true);
                if (auto* anim = box->GetComponent<engine::Animator>()) anim->SetEnabled(true);
                boxes.push_back(boxRef);
                co_await WaitForSeconds(0.3f);
                if (boxRef && mouth) Tween::Move(boxRef->transform(), mouth->transform().position() + kBoxThrow, 1.0f);
            }
        }
        // The box branch may have waited 0.3 seconds, in which the donut can have been destroyed;
        // it is then neither paid nor counted.
        if (!donut) continue;
        if (mouth) Tween::Move(donut->transform(), mouth->transform().position(), 1.0f);
        AddMultiplierBlock(i, multiplier);
        const int price = DonutPrice(*donut);
        ItemPricePopup(price);
        // The popup shows the plain price, while the cash takes the multiplied one: a price of 5
        // at multiplier 12 shows 5 and adds 60.
        m_cash += price * multiplier;
        UpdateScore(m_cash);
        multiplier += 1;
        co_await WaitForSeconds(0.1f);
        if (objectToFlicker) StartCoroutine(FadeShot(objectToFlicker));
    }
}

void SnakeController::AddMultiplierBlock(int i, int multiplier) {
    // A missing prefab or layout costs only the visible block; EatChain still pays and raises the
    // multiplier.
    if (!multiplyPref || !blockLayout) return;
    GameObject& block = world().Instantiate(multiplyPref, &blockLayout->transform());
    // With fewer than two colours the modulo has nothing to cycle over; the block keeps its own.
    if (blockColors.size() >= 2)
        if (auto* look = block.GetComponent<engine::MeshRenderer>())
            look->SetSharedMaterial(blockColors[(i + 1) % (int(blockColors.size()) - 1)]);
    block.transform().SetLocalScale({1, 1, 1});
    block.transform().SetLocalRotation(engine::math::kIdentity);
    if (GameObject* label = ChildAt(&block.transform(), 0))
        if (auto* text = label->GetComponent<engine::Text>()) text->text = std::to_string(multiplier) + "x";
}

// Opens and closes the mouth three times, with one chewing sound after each closing. Opening waits
// 25 times 0.01 seconds plus 0.015 at full width, and closing 25 times 0.015, so one chew asks for
// about 0.64 seconds of waiting.
engine::Routine SnakeController::Chew() {
    int chews = 0;
    int weight = 0;
    SetMouthWeight(0);
    co_await WaitForSeconds(0.01f);
    for (;;) {
        for (;;) {
            // At weight 100 the next step would give 104, so the weight is pinned to the maximum
            // and the opening half ends.
            if (weight + kMouthStep > kMouthOpen) {
                weight = int(kMouthOpen);
                SetMouthWeight(float(weight));
                co_await WaitForSeconds(0.015f);
                break;
            }
            weight += kMouthStep;
            SetMouthWeight(float(weight));
            co_await WaitForSeconds(0.01f);
        }
        while (weight - kMouthStep >= 0) {
            weight -= kMouthStep;
            SetMouthWeight(float(weight));
            co_await WaitForSeconds(0.015f);
        }
        GameManager::PlayClip(&GameManager::s_chewingSound);
        // Leaves after the third closing, when the weight is already 0, so the mouth ends shut.
        if (++chews >= kChews) break;
        weight = 0;
        SetMouthWeight(0);
        co_await WaitForSeconds(0.01f);
    }
}

engine::Routine SnakeController::FinishWithoutDonuts() {
    co_await WaitForSeconds(1.0f);
    DonutTargets.clear();
    for (GameObject* target : GameObject::FindGameObjectsWithTag("Target")) DonutTargets.emplace_back(target);
    // The targets react one after another, 0.2 seconds apart, and dead ones take no time. With
    // five live targets the routine waits 1 + 1 + 2 + 1 = 5 seconds before the win screen.
    for (auto& target : DonutTargets) {
        if (!target) continue;
        if (GameObject* customer = ChildAt(target->transform().parent(), 2))
            if (auto* anim = customer->GetComponent<engine::Animator>()) anim->SetBool("NoDonut", true);
        co_await WaitForSeconds(0.2f);
    }
    ShowCompletionText();
    co_await WaitForSeconds(2.0f);
    SetDragEnabled(true);
    co_await WaitForSeconds(1.0f);
    HideCompletionText();
    OpenWinScreen();
}

engine::Routine SnakeController::Revive() {
    SetDragEnabled(true);
    transform().Translate({0, 0, 4});
    GameObject* first = ChildAt(&transform(), 0);
    // If the first child is not a donut, the run restarts with a new starting donut and an empty
    // decoration record; otherwise both the donut and the record are kept.
    if (!first || !NameHas(first->name(), "Dounut_")) {
        if (GameManager::inst) GameManager::inst->PlaceStartingDonut();
        snakeDonutLayer = std::make_shared<DonutLayer>();
    }
    co_await WaitForSeconds(1.0f);
    GameConstants::IsPlayerMoving = true;
    // The collider comes back only after the one-second pause, together with movement, so it takes
    // no part in collisions during the pause.
    if (auto* volume = GetComponent<engine::Collider>()) volume->SetEnabled(true);
}

}  // namespace Game
