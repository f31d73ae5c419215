#pragma once
// The hand's chain of donuts: its set-up for a level, the per-frame and per-step movement, growth
// and removal, the level's running cash with its label and pop-ups, what the hand meets on the
// track, the magnet and shield spells, the finish sequence and the shape and hand swaps.
//
// The operations are spread over several sources by theme: SnakeController.cpp (core),
// SnakeControllerEncounters.cpp, SnakeControllerSpells.cpp, SnakeControllerFinish.cpp and
// SnakeControllerSwaps.cpp.

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/graphics/Material.h"
#include "game/decoration/DonutLayer.h"

namespace engine {
class BoxCollider;
class Collider;
class GameObject;
class ParticleSystem;
class SkinnedMeshRenderer;
class Text;
struct ViewportExtent;
}  // namespace engine

namespace Game {

class GameManager;
class orb_advancedCamFollow;

class SnakeController : public engine::Component {
public:
    // How high donuts ride above the hand: the chain's first donut, a starting donut, a donut
    // leaving a gate.
    static constexpr float kDonutHeight = 0.45f;

    // Registers the routines started by name ("PunchDonutScale", "ActivateMagnet", "ActivateShield").
    SnakeController();

    engine::Ref<engine::Text> m_cashText;  // "$" and the amount; parent = cash panel, its parent = canvas
    engine::Ref<engine::Text> m_itemCashText;
    // What a level starts with: cash and the spacing along the run between neighbouring donuts.
    static constexpr int kStartCash = 1;
    static constexpr float kDonutGap = 3.2f;
    // The level's running cash; kStartCash at program start and at every level set-up.
    static inline int m_cash = kStartCash;
    std::vector<engine::MaterialPtr> blockColors;  // multiplier block colours, at least two
    int Gap = 10;
    // Spacing along the run between neighbouring donuts.
    static inline float donutGap = kDonutGap;
    engine::Ref<engine::GameObject> handObj;
    engine::Ref<engine::GameObject> handBack;  // the hand's back mesh, with a mesh and a trail renderer
    std::vector<engine::MaterialPtr> handMaterial;       // by hand index
    std::vector<engine::MaterialPtr> handTrailMaterial;  // by hand index
    engine::MaterialPtr boxMaterial;                     // shared by every packing box
    std::vector<std::string> boxTexture;                 // texture ids by box index
    engine::Ref<engine::GameObject> m_BodyParts;  // parent of every chained donut
    // The chain: index 0 sits on the hand, higher indices lie further ahead.
    std::vector<engine::Ref<engine::GameObject>> BodyParts;
    std::vector<engine::Ref<engine::GameObject>> DonutTargets;
    std::vector<engine::vec3> PositionsHistory;  // newest first, one per physics step of the run
    bool finishlineCrossed = false;
    float m_levelProgress = 0;
    float maxFloorLength = 0;
    engine::Ref<engine::GameObject> m_Face;
    engine::Ref<engine::SkinnedMeshRenderer> m_FaceSkin;
    bool gateCrossed = false;
    bool isPacked = false;
    float deltaTime = 0;
    int xCount = 1;
    engine::Ref<engine::Text> fpsMeter;
    DonutLayerRef snakeDonutLayer = std::make_shared<DonutLayer>();
    std::vector<engine::Template> changePrefab;  // donut shapes by index, at least 8
    std::vector<engine::Ref<engine::GameObject>> handPrefab;
    std::vector<engine::Ref<engine::GameObject>> donuts;  // loose donuts found at level set-up
    std::vector<engine::MaterialPtr> donutMaterial;       // 0 plain, 1 fried
    engine::Template boxPref;
    engine::Ref<engine::GameObject> mouth;  // "TestCube", where donuts are eaten
    engine::Ref<engine::GameObject> MagnetImg;
    engine::Ref<engine::GameObject> ShieldImg;
    engine::Ref<engine::GameObject> objectToFlicker;
    engine::Ref<engine::GameObject> blockLayout;
    engine::Template multiplyPref;
    engine::Ref<engine::GameObject> MagnetObject;
    bool changeScale = false;
    bool isMagnetic = false;
    bool isShieldActive = false;
    engine::Ref<engine::GameObject> canvasObj;
    engine::Ref<engine::GameObject> camTarget;
    engine::vec3 SnakePos{0, 0, 0};
    engine::Ref<engine::GameObject> passedDonuts;
    engine::Ref<engine::BoxCollider> magnetCollider;
    engine::Ref<engine::ParticleSystem> MagnetParticle;
    int blendShapeIndex = 0;
    engine::Ref<engine::BoxCollider> floorCollider;
    bool tweenCompleted = true;

    // --- engine hooks
    // Joins the world's SnakeControllerRoster.
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // --- core
    // Resets the controller for a new level.
    void InitializeLevel();
    // Starts the run (the first drag).
    void StartMovement();
    // Adds G to the end of the chain; the caller plays the sound and untags G.
    void GrowSnake(engine::GameObject& G);
    // Cuts donut a off the chain: it jumps up (down false) or drops (down true), and is destroyed 2 s later.
    void RemoveBodyPart(int a, bool down);
    // Cuts donuts a to the end off the chain.
    void RemoveBodyParts(int a);
    // Shows a as the cash label ("$0" below zero).
    void UpdateScore(int a);
    // Shows one cash pop-up for the amount a, if the pool has a free one.
    void ItemPricePopup(int a);
    // Forward and follow speed 12.
    void SlowSpeed();
    // Forward and follow speed 17.
    void NormalSpeed();
    // Sets obj's local scale to (1, 1, 1).
    void ResetScale(engine::GameObject& obj);

    // --- encounters
    // A sell point takes donut a; dir points where it flies.
    void SellDonut(int a, engine::vec3 dir);
    // A thief takes the donut.
    void GrabDonut(engine::GameObject& donutObj, engine::GameObject& thief);
    // Hands donut a over to a customer's target (child 1 of a "Finish" volume).
    void PassDonut(int a, engine::GameObject& target);
    // The unicorn's reward: four loose donuts around spawnPos.
    void UnicornHitted(engine::vec3 spawnPos);

    // --- magnet and shield
    // The hand or a donut took a magnet pickup: the magnet now, or after a rewarded ad when one
    // is ready.
    void TakeMagnet(engine::GameObject& pickup);
    void StartMagnetRoutine();
    void StartShieldRoutine();
    engine::Routine ActivateMagnet();
    engine::Routine ActivateShield();
    // Lays the icons out, then shows the magnet icon (a magnet bought for the coming run).
    void ShowMagnetImage();
    // Lays the icons out, then shows the shield icon.
    void ShowShieldImage();
    // Lays the two icons out: side by side while a magnet waits, else both in the middle.
    void UpdatePowerupsUI();

    // --- finish
    // A donut reached the finish line: may stop the run for the better-donut offer.
    void ReachFinishLine();
    // Starts the finish sequence once per level.
    void CompleteLevel();
    // Puts the run back on the track after a revive.
    engine::Routine Revive();

    // --- shape and hand swaps
    // Swaps chain donut a for shape template `index` (0-5: the chosen shape; 6 only for dough).
    void ReplaceObject(int a, int index);
    // Gives chain donut `index` the fried material.
    void FryDonut(int index);
    // Restyles the loose donuts of the level as template 7.
    void ChangeShape();
    // Turns every donut of the chain into a fully decorated copy of template donutIndex.
    void GetBetterShape(int donutIndex);
    // Shows the hand chosen in the preference "Hand".
    void ChangePlayerHand();
    // Gives every packing box texture `index`.
    void UpdateSelectedBox(int index);

    // Returns the statics to their start values (for tests).
    static void ResetStatics();

private:
    void RemoveSameGate(int index);
    void CheckSnakeDonut();
    void AdoptStartingDonut();
    void BlastUnicorn(engine::GameObject& obj);
    // The hand ran into an obstacle while the run moves: a fail, or with the shield it breaks.
    void HitObstacle(engine::GameObject& obstacle);
    // The fail screen is up after a fatal hit: it gives the hit its beat before its card comes in.
    void StrikeFailScreen(GameManager& manager);
    // Re-parents target under the customer's objects tagged "Hand", the last one examined winning.
    void MoveTargetIntoCustomersHand(engine::GameObject& target, engine::GameObject& customer);
    // Shows "Level N  Completed  " on the face's child 0 with a punch.
    void ShowCompletionText();
    void HideCompletionText();
    void SetMouthWeight(float weight);
    // Adds the block for donut i under the block layout, reading `multiplier` followed by "x".
    void AddMultiplierBlock(int i, int multiplier);

    // --- scene pieces shared by the sources
    // Child `index` of t, or nullptr when t is null or has no such child.
    static engine::GameObject* ChildAt(const engine::Transform* t, int index);
    // Whether `text` (a name or a tag) contains `part`.
    static bool NameHas(const std::string& text, const char* part);
    // The price of a chained donut (0 for an object without SnakeBody).
    static int DonutPrice(const engine::GameObject& donut);
    // Detaches the donut, makes its body dynamic and disables its volume, so it flies off on its own.
    static void ReleaseDonut(engine::GameObject& donut, bool useGravity);
    // Switches the hand's drag translator, the player's steering.
    void SetDragEnabled(bool on);
    // The gameplay camera's follow component, or nullptr.
    orb_advancedCamFollow* CameraFollow() const;
    // Shows or hides the cash panel (parent of m_cashText).
    void SetCashPanelActive(bool active);
    // Hides both spell icons and switches the magnet area off: nothing more is collected.
    void CloseSpellsForFinish();

    engine::Routine PunchDonutScale();
    engine::Routine DestroyPart(engine::Ref<engine::GameObject> obj);
    engine::Routine FalseActiveObject(engine::Ref<engine::GameObject> obj);
    // Moves a pop-up just placed clear of the last one still showing in its column and returns
    // how far it is to rise: `rise`, or less where that would take it into the screen's title.
    float PlacePopup(engine::GameObject& popup, float rise);
    // Hides the label of every other pop-up showing in `path` (where `popup` will rise through, in
    // the view) but `below`, the one it stacks on, which it cannot catch up with.
    void ClearPopupPath(const engine::GameObject& popup, const engine::ViewportExtent& path,
                        const engine::GameObject* below) const;
    engine::Ref<engine::GameObject> lastPopup_;
    float lastPopupRise_ = 0;
    engine::Routine FadeShot(engine::Ref<engine::GameObject> obj);
    engine::Routine ShotCanon(engine::Ref<engine::GameObject> canon);
    engine::Routine Jump_False();
    engine::Routine Level_Complete_Init();
    // The eating loop of the finish, front of the chain first; detached packing boxes go to `boxes`.
    engine::Routine EatChain(std::vector<engine::Ref<engine::GameObject>>& boxes);
    // Three chews of the mouth blend shape.
    engine::Routine Chew();
    // The finish when no donut is left: the customers show they got none.
    engine::Routine FinishWithoutDonuts();
    engine::Routine ReplaceAllDonuts(int index);
    engine::Routine ChangeBetterDonuts(int index);
    engine::Routine ReplaceHand(int index);
};

}  // namespace Game
