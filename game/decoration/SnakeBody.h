#pragma once
// The component on every donut: its decoration visuals, the record of what it carries, the
// decorations the gates ask for (each pays the player at once), and the donut's own reaction to
// what its volume touches on the track.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/decoration/DonutLayer.h"

namespace engine {
class Collider;
class GameObject;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace Game {

class SnakeController;

class SnakeBody : public engine::Component {
public:
    bool is_attached = false;  // a member of the chain; contacts are ignored while false
    bool is_packed = false;    // only a template sets it
    bool isFried = false;
    int m_price = 1;
    bool once_gate = false;  // a gate or drop acted on it and it has not left the gate yet
    DonutLayerRef donutLayer = std::make_shared<DonutLayer>();

    engine::Ref<engine::GameObject> m_cream;
    engine::Ref<engine::GameObject> m_bottom_juice;
    engine::Ref<engine::GameObject> m_top_juice;
    engine::Ref<engine::MeshRenderer> m_bottom_mesh;
    engine::Ref<engine::MeshRenderer> m_top_mesh;
    engine::Ref<engine::GameObject> donutPlate;
    engine::Ref<engine::GameObject> m_kivi;
    engine::Ref<engine::GameObject> m_cherry;
    engine::Ref<engine::GameObject> m_pine;
    engine::Ref<engine::GameObject> m_bunties;
    engine::Ref<engine::GameObject> m_nuts;
    engine::Ref<engine::GameObject> m_sugar;
    engine::Ref<engine::GameObject> m_sprinkles;
    engine::Ref<engine::ParticleSystem> juiceParticle;

    // Snapshot of the template's visuals, fresh record, visuals and price.
    void OnEnable() override;
    // A chained donut meets the track: the first matching tag acts (coin, cash, obstacle, magnet,
    // finish, drop, sell, shop, thief, gate).
    void OnTriggerEnter(engine::Collider& other) override;
    // Resets the scale unless the chain holds it; leaving a gate releases the latch and the speed.
    void OnTriggerExit(engine::Collider& other) override;

    // Shows the visuals the record asks for and adds the number of active children to the price.
    void InitializeReplace();
    // Switches on cherry, both juices, nuts, sugar, cream and bunties, with the better-donut glaze.
    void BetterDonut();
    // Splashes in donutMaterials[matIndex]; the first glaze of that face shows, records and pays once.
    void AddBottomJuice(int matIndex);
    void AddTopJuice(int matIndex);
    // The first cream shows, records and pays once.
    void AddCreamPink();
    // Each topping shows, records and pays on every pass; dough takes each one only once.
    void AddCherry();
    void AddPine();
    void AddKivi();
    void AddBunties();
    void AddNuts();
    void AddSugar();
    void AddSprinkles();
    // Pays 1 and has the chain swap this donut for shape template shapeIndex.
    void ChangeShape(int shapeIndex);
    // Pays 1, lowers the donut and gives it the fried material; again on every fry gate.
    void Fry();
    // Pays 1 and shows the plate, on every pass; leaves the gate latch alone.
    void AddPlate();
    // Sets target's local scale to (1, 1, 1).
    void ResetScale(engine::GameObject& target);
    // Waits 1 s, then destroys target.
    engine::Routine DestroyPart(engine::Ref<engine::GameObject> target);

private:
    // One face of the juice glaze: its record flag, visual and mesh.
    struct JuiceFace {
        bool DonutLayer::*flag;
        engine::Ref<engine::GameObject>* glaze;
        engine::Ref<engine::MeshRenderer>* mesh;
    };

    // This donut's place in the chain, or -1 (which the chain's operations ignore).
    int Index() const;
    bool NameHas(const char* part) const;
    // Adds amount to the level cash, with its pop-up and the new cash label.
    void Earn(int amount);
    // A decoration took: the donut is worth 1 more and the player earns amount.
    void TakeDecoration(int amount);
    void Punch();
    void SetWorldHeight(float y);
    void AddJuice(int matIndex, const JuiceFace& face, const JuiceFace& otherFace);
    void AddTopping(bool DonutLayer::*flag, const engine::Ref<engine::GameObject>& visual, int bonus);
    // Takes the donut out of play before a sell point or thief has it: no tag, no contacts.
    void LetGo();
    void BreakObstacle(engine::GameObject& obstacle);

    // The juice splash's settings, recoloured on every juice gate; taken when the donut is enabled.
    engine::Ref<engine::ParticleSystem> particleMain;
    engine::Ref<SnakeController> Player;
    bool bunties = false;
    bool nuts = false;
    bool sugar = false;
    bool bottomJuice = false;
    bool topJuice = false;
    bool redCream = false;
    bool sprinkles = false;
    bool cherry = false;
    bool pine = false;
    bool kivi = false;
    bool plate = false;
};

}  // namespace Game
