#include "game/chain/SnakeController.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ConstantScreenSize.h"
#include "engine/ui/KeepOnScreen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/orb_advancedCamFollow.h"
#include "game/chain/ObjectPool.h"
#include "game/chain/PlayerMovement.h"
#include "game/chain/SnakeControllerRoster.h"
#include "game/core/GameConstants.h"
#include "game/core/NumberText.h"
#include "game/core/PrefKeys.h"
#include "game/decoration/SnakeBody.h"
#include "game/flow/GameManager.h"

namespace Game {

namespace {

using engine::GameObject;
using engine::vec3;

constexpr float kNormalSpeed = 17;
constexpr float kSlowSpeed = 12;
constexpr float kMagnetStep = 1.5f;    // the magnet area moves this far per donut gained or cut off
constexpr float kCutImpulse = 10;
const vec3 kMagnetCentre{0, 0, 6};
const vec3 kPunch{0.7f, 0.7f, 0.7f};
constexpr float kPunchTime = 0.5f;
constexpr float kPunchStep = 0.05f;
const engine::Color kGainColor{0, 1, 0.0509f, 1};
const engine::Color kLossColor{1, 0, 0, 1};
constexpr float kPopupTime = 1;
constexpr float kPopupGap = 0.15f;  // between stacked pop-ups, in pop-up heights
constexpr float kCutDonutLife = 2;

// A scene object the level set-up cannot do without; logs which one when it is missing.
GameObject* Required(GameObject* found, const std::string& what) {
    if (!found)
        engine::Debug::LogError("SnakeController: the scene has no " + what +
                                "; that step of the level set-up is skipped");
    return found;
}

// A donut cut off the chain leaps up before it falls.
void LeapUp(GameObject& donut) {
    if (auto* body = donut.GetComponent<engine::Rigidbody>())
        body->AddForce(engine::math::kUp * kCutImpulse, engine::ForceMode::Impulse);
}

void DestroyChildren(const engine::Ref<GameObject>& parent) {
    if (!parent) return;
    for (engine::Transform* child : parent->transform().children()) parent->world().Destroy(child->gameObject());
}

// The floor's far end: the track's length for the progress bar.
void FindFloor(SnakeController& c) {
    GameObject* floor = c.world().Find("Floor");
    auto* box = floor ? floor->GetComponent<engine::BoxCollider>() : nullptr;
    if (!Required(box ? floor : nullptr, "object named \"Floor\" with a box volume")) return;
    c.floorCollider = box;
    c.maxFloorLength = box->bounds().max().z + 5;
}

// The world-space canvas holding the cash panel, put back in its place; returns the panel.
GameObject& LayOutCashCanvas(SnakeController& c) {
    GameObject& cashPanel = c.m_cashText->transform().parent()->gameObject();
    c.canvasObj = cashPanel.transform().parent()->gameObject();
    engine::RectTransform::Of(*c.canvasObj).SetAnchoredPosition({1, 1});
    c.canvasObj->transform().SetLocalScale({1, 1, 1});
    c.canvasObj->transform().SetRotation(engine::math::kIdentity);
    engine::RectTransform::Of(cashPanel).SetAnchoredPosition({-3, 0});
    return cashPanel;
}

// The finish character, reached through its face: the root holds the finish effects (child 2),
// the camera target (3) and the block layout (child 0 of 4).
void FindFinishCharacter(SnakeController& c) {
    GameObject* face = c.world().FindWithTag("Face");
    engine::Transform* body = face ? face->transform().parent() : nullptr;
    if (!Required(body && body->parent() ? face : nullptr, "finish character with a face tagged \"Face\""))
        return;
    engine::Transform& character = *body->parent();
    c.m_Face = face;
    c.m_FaceSkin = face->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    character.GetChild(2).gameObject().SetActive(false);
    face->transform().GetChild(0).gameObject().SetActive(false);
    c.camTarget = character.GetChild(3).gameObject();
    c.blockLayout = character.GetChild(4).GetChild(0).gameObject();
}

void SetPlayerSpeed(float speed) {
    if (GameManager::inst) GameManager::inst->SetPlayerSpeed(speed);
}

void MoveMagnetArea(const engine::Ref<engine::BoxCollider>& area, float dz) {
    if (area) area->SetCenter(area->center() + vec3(0, 0, dz));
}

}  // namespace

SnakeController::SnakeController() {
    RegisterRoutine("PunchDonutScale", [this] { return PunchDonutScale(); });
    RegisterRoutine("ActivateMagnet", [this] { return ActivateMagnet(); });
    RegisterRoutine("ActivateShield", [this] { return ActivateShield(); });
}

void SnakeController::ResetStatics() {
    m_cash = kStartCash;
    donutGap = kDonutGap;
}

// --- engine hooks

void SnakeController::Awake() { world().GetSystem<SnakeControllerRoster>().Add(*this); }

void SnakeController::Start() {
    UpdateScore(m_cash);
    SnakePos = transform().position();
}

void SnakeController::Update() {
    // Real frame time: a paused or slowed game still draws its frames at the same rate.
    deltaTime += (world().time().unscaledDeltaTime() - deltaTime) * 0.1f;
    if (fpsMeter && deltaTime > 0) fpsMeter->text = NumberText::Whole(1.0 / deltaTime) + " fps";
    if (GameConstants::IsPlayerMoving && !BodyParts.empty() && BodyParts[0])
        BodyParts[0]->transform().SetPosition(transform().position() + vec3(0, kDonutHeight, 0));
}

void SnakeController::FixedUpdate() {
    const vec3 hand = transform().position();
    m_levelProgress = hand.z / (maxFloorLength - 60);
    GameManager* manager = GameManager::inst.get();
    if (manager) manager->UpdateLevelMenu(m_levelProgress);
    if (!GameConstants::IsPlayerMoving) return;

    PositionsHistory.insert(PositionsHistory.begin(), hand);
    if (manager) {
        manager->gameSetting = 0;
        if (manager->moveCamera == 1)
            if (auto* cam = CameraFollow()) cam->generalOffset.x = 3 * hand.x;
    }

    const auto* steering = GetComponent<PlayerMovement>();
    const float k = (steering ? steering->bodySpeed : 0) * world().time().deltaTime();
    // A donut behind a destroyed one follows the nearest living donut before it, so a hole in the
    // list does not leave the rest of the chain standing.
    GameObject* ahead = BodyParts.empty() ? nullptr : BodyParts[0].get();
    for (std::size_t i = 1; i < BodyParts.size(); ++i) {
        GameObject* donut = BodyParts[i].get();
        if (!donut) continue;
        if (ahead) {
            const vec3 prev = ahead->transform().position();
            const vec3 cur = donut->transform().position();
            donut->transform().SetPosition(
                {cur.x + (prev.x - cur.x) * k, cur.y, cur.z + (prev.z + donutGap - cur.z) * k});
        }
        ahead = donut;
    }
}

// --- level set-up

void SnakeController::InitializeLevel() {
    m_cash = kStartCash;
    UpdateScore(kStartCash);
    xCount = 1;

    FindFloor(*this);
    GameObject& cashPanel = LayOutCashCanvas(*this);

    GameConstants::IsPlayerMoving = false;
    GameConstants::LevelStarted = false;
    finishlineCrossed = gateCrossed = isPacked = changeScale = isMagnetic = isShieldActive = false;

    SetPlayerSpeed(kNormalSpeed);
    donutGap = kDonutGap;

    FindFinishCharacter(*this);
    blendShapeIndex = 0;

    donuts.clear();
    for (GameObject* donut : world().FindGameObjectsWithTag("Coin")) donuts.emplace_back(donut);

    MagnetImg->SetActive(false);
    ShieldImg->SetActive(false);
    magnetCollider = MagnetObject->GetComponent<engine::BoxCollider>();
    magnetCollider->SetCenter(kMagnetCentre);
    magnetCollider->SetEnabled(false);

    const int shape = prefs::Shape.Get();
    mouth = Required(world().Find("TestCube"), "object named \"TestCube\"");
    RemoveSameGate(shape);
    CheckSnakeDonut();
    UpdateSelectedBox(prefs::SelectedBoxInLevelSetup.Get());

    BodyParts.clear();
    DestroyChildren(m_BodyParts);
    DestroyChildren(passedDonuts);
    DestroyChildren(blockLayout);

    m_BodyParts->transform().SetPositionAndRotation(transform().position(), transform().rotation());

    cashPanel.SetActive(true);
    if (auto* cam = CameraFollow()) {
        cam->minDistance = 6;
        cam->endView = false;
    }

    if (ObjectPool::SharedInstance) ObjectPool::SharedInstance->PoolObjects();
    if (GameManager::inst) GameManager::inst->PlaceStartingDonut();
}

void SnakeController::RemoveSameGate(int index) {
    if (index < 0 || index >= int(changePrefab.size())) {
        engine::Debug::LogError("SnakeController: the preference \"Shape\" is " + std::to_string(index) +
                                " but the scene has " + std::to_string(changePrefab.size()) +
                                " donut shapes; no gate is removed");
        return;
    }
    const std::string& name = changePrefab[index].name();
    // "Octa" first: an octagonal star's template name may also contain "Star".
    const char* tag = NameHas(name, "Octa")    ? "Gate_Starry"
                      : NameHas(name, "Heart") ? "Gate_Heart"
                      : NameHas(name, "Star")  ? "Gate_Star"
                                               : nullptr;
    if (!tag) return;
    if (GameObject* gate = world().FindWithTag(tag)) gate->SetActive(false);
}

void SnakeController::CheckSnakeDonut() {
    const auto& children = transform().children();
    for (std::size_t i = 1; i < children.size(); ++i) {
        GameObject& child = children[i]->gameObject();
        if (child.name().find("Dounut") != std::string::npos) world().Destroy(child);
    }
}

void SnakeController::StartMovement() {
    // One entry a physics step: room for the whole track at the slow speed, so that the history
    // does not grow mid-run.
    if (maxFloorLength > 0)
        PositionsHistory.reserve(std::size_t(maxFloorLength / kSlowSpeed / world().time().fixedDeltaTime));
    GameConstants::IsPlayerMoving = true;
    GameConstants::LevelStarted = true;
    if (GameManager::inst) GameManager::inst->OnLevelStarted();
    if (GameConstants::magnetRecieved) StartMagnetRoutine();
    if (GameConstants::shieldRecieved) StartShieldRoutine();
}

// --- growth and removal

void SnakeController::GrowSnake(GameObject& G) {
    engine::Haptics::Play(engine::HapticPattern::MediumImpact);
    BodyParts.emplace_back(G);
    if (auto* body = G.GetComponent<SnakeBody>()) body->is_attached = true;
    const int price = DonutPrice(G);
    m_cash += price;
    UpdateScore(m_cash);
    G.transform().SetParent(&m_BodyParts->transform(), true);
    if (tweenCompleted) {
        tweenCompleted = false;
        StartCoroutine("PunchDonutScale");
    }
    ItemPricePopup(price);
    MoveMagnetArea(magnetCollider, kMagnetStep);
}

void SnakeController::RemoveBodyPart(int a, bool down) {
    if (a < 0 || a >= int(BodyParts.size())) return;
    engine::Haptics::Play(engine::HapticPattern::MediumImpact);
    const engine::Ref<GameObject> donut = BodyParts[a];
    BodyParts.erase(BodyParts.begin() + a);
    // An entry whose donut is already gone has nothing left to drop or to charge.
    if (!donut) return;
    ReleaseDonut(*donut, true);
    if (!down) LeapUp(*donut);
    const int price = DonutPrice(*donut);
    m_cash -= price;
    ItemPricePopup(-std::abs(price));
    UpdateScore(m_cash);
    StartCoroutine(DestroyPart(donut));
    MoveMagnetArea(magnetCollider, -kMagnetStep);
}

void SnakeController::RemoveBodyParts(int a) {
    // Erasing from outside the chain would corrupt it; such a request cuts nothing.
    if (a < 0 || a > int(BodyParts.size())) return;
    engine::Haptics::Play(engine::HapticPattern::Warning);
    int sum = 0;
    for (std::size_t j = a; j < BodyParts.size(); ++j) {
        if (!BodyParts[j]) continue;
        ReleaseDonut(*BodyParts[j], true);
        LeapUp(*BodyParts[j]);
        const int price = DonutPrice(*BodyParts[j]);
        m_cash -= price;
        UpdateScore(m_cash);
        sum += price;
    }
    ItemPricePopup(-std::abs(sum));
    BodyParts.erase(BodyParts.begin() + a, BodyParts.end());
}

engine::Routine SnakeController::PunchDonutScale() {
    for (int i = int(BodyParts.size()) - 1; i >= 1; --i) {
        // Donuts may have left the chain since the wave began.
        if (i < int(BodyParts.size()) && BodyParts[i])
            engine::Tween::PunchScale(BodyParts[i]->transform(), kPunch, kPunchTime);
        co_await engine::WaitForSeconds(kPunchStep);
    }
    engine::Tween::PunchScale(transform(), kPunch, kPunchTime);
    tweenCompleted = true;
}

engine::Routine SnakeController::DestroyPart(engine::Ref<GameObject> obj) {
    co_await engine::WaitForSeconds(kCutDonutLife);
    if (obj) world().Destroy(*obj);
}

// --- cash

void SnakeController::UpdateScore(int a) {
    m_cashText->text = a < 0 ? "$0" : "$" + std::to_string(a);
    engine::Tween::PunchScale(m_cashText->transform(), {1, 1, 1}, kPunchTime);
}

void SnakeController::ItemPricePopup(int a) {
    GameObject* popup = ObjectPool::SharedInstance ? ObjectPool::SharedInstance->GetPooledObject() : nullptr;
    if (!popup) return;
    engine::Transform& canvas = canvasObj->transform();
    popup->transform().SetParent(&canvas, true);
    popup->transform().SetPosition(canvas.GetChild(0).position());
    popup->SetActive(true);
    if (auto* size = popup->GetComponent<engine::ConstantScreenSize>()) size->Apply();
    const float rise = PlacePopup(*popup, float(world().random().Range(2, 7)));

    if (auto* label = popup->transform().GetChild(0).gameObject().GetComponent<engine::Text>()) {
        label->color = a >= 0 ? kGainColor : kLossColor;
        label->text = a >= 0 ? "+$" + std::to_string(a) : "-$" + std::to_string(-a);
    }
    // It rises in the canvas, which rides with the hand: left behind in the world, the camera
    // would catch up with it and the ones before it would slide under the newer ones.
    const vec3 from = popup->transform().localPosition();
    engine::Tween::MoveLocal(popup->transform(), from + vec3(0, rise, 0), kPopupTime);
    StartCoroutine(FalseActiveObject(popup));
}

float SnakeController::PlacePopup(GameObject& popup, float rise) {
    const engine::Camera* camera = engine::Camera::main();
    // Compared as the player sees them: in the view, where depth no longer separates them.
    const auto placed = camera ? engine::ExtentInView(*camera, engine::RectTransform::Of(popup)) : std::nullopt;
    if (!placed) return rise;
    const auto* keep = popup.GetComponent<engine::KeepOnScreen>();
    const float ceiling = keep ? keep->ceiling() : 1.0f;
    // How far up the view one unit of rise in the canvas carries the pop-up.
    const vec3 at = popup.transform().position();
    const engine::Transform* canvas = popup.transform().parent();
    const vec3 unitUp = canvas ? canvas->TransformDirection({0, 1, 0}) : vec3(0, 1, 0);
    const float viewPerUnit =
        std::max(1e-4f, camera->WorldToViewportPoint(at + unitUp).y - camera->WorldToViewportPoint(at).y);
    auto roomAbove = [&](float top) { return std::max(0.0f, (ceiling - top) / viewPerUnit); };

    // Amounts come faster than a pop-up lives: one shown while the last still rises in the same
    // column starts just above it, and rises at least as far, so neither ever covers the other;
    // a column with no room left under the title at the top of the screen starts again.
    const auto previous = lastPopup_ && lastPopup_.get() != &popup && lastPopup_->activeSelf()
                              ? engine::ExtentInView(*camera, engine::RectTransform::Of(*lastPopup_))
                              : std::nullopt;
    if (previous && placed->high.x > previous->low.x && placed->low.x < previous->high.x) {
        const float gap = kPopupGap * (placed->high.y - placed->low.y);
        const float up = std::max(0.0f, previous->high.y + gap - placed->low.y);
        const float top = placed->high.y + up;
        if (top + lastPopupRise_ * viewPerUnit <= ceiling) {
            popup.transform().SetPosition(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(at) + vec3(0, up, 0)));
            rise = std::min(std::max(rise, lastPopupRise_), roomAbove(top));
            ClearPopupPath(popup, {{placed->low.x, placed->low.y + up}, {placed->high.x, top + rise * viewPerUnit}},
                           lastPopup_.get());
            lastPopup_ = popup;
            lastPopupRise_ = rise;
            return rise;
        }
    }
    // A new column, from the hand: the drawn rise, short of the title.
    rise = std::min(rise, roomAbove(placed->high.y));
    ClearPopupPath(popup, {placed->low, {placed->high.x, placed->high.y + rise * viewPerUnit}}, nullptr);
    lastPopup_ = popup;
    lastPopupRise_ = rise;
    return rise;
}

void SnakeController::ClearPopupPath(const GameObject& popup, const engine::ViewportExtent& path,
                                     const GameObject* below) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !ObjectPool::SharedInstance) return;
    for (const auto& other : ObjectPool::SharedInstance->pooledObjects) {
        if (!other || other.get() == &popup || other.get() == below || !other->activeInHierarchy()) continue;
        const auto box = engine::ExtentInView(*camera, engine::RectTransform::Of(*other));
        if (!box || box->high.x <= path.low.x || box->low.x >= path.high.x || box->high.y <= path.low.y ||
            box->low.y >= path.high.y)
            continue;
        // An older pop-up in the way has been read by now: it makes way rather than be run over.
        if (auto* label = other->transform().GetChild(0).gameObject().GetComponent<engine::Text>()) label->color.a = 0;
    }
}

engine::Routine SnakeController::FalseActiveObject(engine::Ref<GameObject> obj) {
    co_await engine::WaitForSeconds(kPopupTime);
    if (obj) obj->SetActive(false);
}

// --- speed and scale

void SnakeController::SlowSpeed() { SetPlayerSpeed(kSlowSpeed); }

void SnakeController::NormalSpeed() { SetPlayerSpeed(kNormalSpeed); }

void SnakeController::ResetScale(GameObject& obj) { obj.transform().SetLocalScale({1, 1, 1}); }

}  // namespace Game
