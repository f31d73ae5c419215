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
    // Registers the routine "DestroyPart".
    SnakeBody();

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
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Shows the visuals the record asks for and adds the number of active children to the price.
    void InitializeReplace();
    // Switches on cherry, both juices, nuts, sugar, cream and bunties, with the better-donut glaze.
    void BetterDonut();
    void AddBottomJuice(int matIndex);
    void AddTopJuice(int matIndex);
    void AddCreamPink();
    void AddCherry();
    void AddPine();
    void AddKivi();
    void AddBunties();
    void AddNuts();
    void AddSugar();
    void AddSprinkles();
    void ChangeShape(int shapeIndex);
    void Fry();
    void AddPlate();
    void ResetScale(engine::GameObject& target);
    // Waits 1 s, then destroys target.
    engine::Routine DestroyPart(engine::Ref<engine::GameObject> target);

private:
    // This donut's place in the chain, or -1.
    int Index() const;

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
