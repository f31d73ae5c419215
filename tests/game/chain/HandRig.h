#pragma once
// The chain's scene (ChainRig) as the level set-up leaves it, for tests of what the hand meets,
// the finish and the swaps: the controller holds the face, mouth, camera target, block layout and
// magnet area, the pop-up pool is filled, the finish stage and completion text are hidden, the
// face's parent carries the character's animation state machine and the camera can shake. The
// run counts as started, so moving the hand in a test does not start it again. Contacts are
// delivered by the tests themselves, to volumes standing well away from everything else.

#include <string>
#include <vector>

#include "engine/graphics/Animator.h"
#include "engine/platform/Haptics.h"
#include "game/camera/orb_cameraShake.h"
#include "tests/game/chain/ChainRig.h"

namespace chain_test {

// An animation state machine with the given bools, and each trigger leading from "Idle" to a
// state of its own name, so a test can see that the trigger was pulled.
inline AnimatorControllerPtr MakeController(const std::vector<std::string>& bools,
                                            const std::vector<std::string>& triggers = {}) {
    auto controller = std::make_shared<AnimatorController>("Rig");
    for (const auto& b : bools) controller->AddBool(b);
    controller->AddState("Idle", 1.0f, true);
    for (const auto& t : triggers) {
        controller->AddTrigger(t);
        controller->AddState(t, 1.0f, true);
        controller->AddTransition("Idle", t).If(t);
    }
    return controller;
}

// A donut template with its decorations. Children: 0 cherry, 1 nuts, 2 sugar, 3 the juice holder
// (its children 0 and 1 the lower and upper glaze, each with a mesh), 4 cream, 5 bunties, 6-9
// spare; a `packed` donut carries its box (with an idle animator) as child 10. Every decoration
// starts hidden, so a fresh copy costs 1 plus its active children (the holder, and the box).
inline Template DecoratedDonut(const std::string& name, bool packed = false) {
    return Template(name, [packed](GameObject& root) {
        World& w = root.world();
        root.AddComponent<MeshRenderer>();
        root.AddComponent<BoxCollider>(vec3(1, 1, 1), vec3(0), true);
        root.AddComponent<Rigidbody>().isKinematic = true;
        const char* names[] = {"Cherry", "Nuts", "Sugar", "Juice", "Cream", "Bunties",
                               "Spare",  "Spare", "Spare", "Spare", "Box"};
        const int children = packed ? 11 : 10;
        std::vector<GameObject*> parts;
        for (int c = 0; c < children; ++c) {
            parts.push_back(&w.CreateGameObject(names[c], &root.transform()));
            parts.back()->SetActive(c == 3 || c == 10);
        }
        GameObject& bottom = w.CreateGameObject("BottomJuice", &parts[3]->transform());
        GameObject& top = w.CreateGameObject("TopJuice", &parts[3]->transform());
        auto& bottomMesh = bottom.AddComponent<MeshRenderer>();
        auto& topMesh = top.AddComponent<MeshRenderer>();
        bottom.SetActive(false);
        top.SetActive(false);
        if (packed) parts[10]->AddComponent<Animator>(MakeController({})).SetEnabled(false);
        // Nothing wakes while a template is built, so the component sees these references when it does.
        auto& body = root.AddComponent<SnakeBody>();
        body.is_packed = packed;
        body.m_cherry = parts[0];
        body.m_nuts = parts[1];
        body.m_sugar = parts[2];
        body.m_bottom_juice = &bottom;
        body.m_top_juice = &top;
        body.m_bottom_mesh = &bottomMesh;
        body.m_top_mesh = &topMesh;
        body.m_cream = parts[4];
        body.m_bunties = parts[5];
    });
}

class HandRig : public ChainRig {
protected:
    HandRig() {
        GameConstants::LevelStarted = true;
        shake = &cameraObject->AddComponent<Game::orb_cameraShake>();
        GameObject& body = face->transform().parent()->gameObject();
        rigAnimator = body.GetComponent<Animator>();
        if (!rigAnimator) rigAnimator = &body.AddComponent<Animator>();
        rigAnimator->SetController(MakeController({"End"}));
        stage = &character->transform().GetChild(2).gameObject();
        stage->SetActive(false);
        completionText = face->transform().GetChild(0).GetComponent<Text>();
        completionText->gameObject().SetActive(false);
        camTarget = &character->transform().GetChild(3).gameObject();
        blockLayout = &character->transform().GetChild(4).GetChild(0).gameObject();
        snake->m_Face = face;
        snake->m_FaceSkin = faceSkin;
        snake->camTarget = camTarget;
        snake->blockLayout = blockLayout;
        snake->mouth = testCube;
        snake->magnetCollider = magnetArea;
        snake->canvasObj = canvas;
        pool->PoolObjects();
    }

    // Gives the finish character a new root name (the name chooses the mouth).
    void RenameCharacter(const std::string& name) { character->SetName(name); }

    GameObject& MakeAt(const std::string& name, vec3 position) {
        GameObject& obj = world.CreateGameObject(name);
        obj.transform().SetPosition(position);
        return obj;
    }

    // A chained donut with price `price`, one gap further ahead than the last (clear of the hand's volume).
    GameObject& AddChainDonut(int price, const std::string& name = "Dounut_Plain", bool packed = false) {
        GameObject& donut = world.Instantiate(DecoratedDonut(name, packed),
                                              vec3(0, 0.45f, 3.2f * float(snake->BodyParts.size() + 1)));
        donut.GetComponent<SnakeBody>()->m_price = price;
        donut.GetComponent<SnakeBody>()->is_attached = true;
        donut.transform().SetParent(&chainHolder->transform(), true);
        snake->BodyParts.emplace_back(donut);
        return donut;
    }

    // A trigger volume tagged `tag` for the hand to touch.
    GameObject& Volume(const std::string& tag, const std::string& name = "Volume") {
        GameObject& obj = MakeAt(name, {-100.0f - 10.0f * float(volumes++), 0, -100});
        obj.SetTag(tag);
        obj.AddComponent<BoxCollider>(vec3(1, 1, 1), vec3(0), true);
        return obj;
    }

    void Enter(GameObject& obj) { snake->OnTriggerEnter(*obj.GetComponent<Collider>()); }
    void Leave(GameObject& obj) { snake->OnTriggerExit(*obj.GetComponent<Collider>()); }

    // The labels of the pop-ups now showing.
    std::vector<Text*> ShownPopupLabels() const {
        std::vector<Text*> out;
        for (const auto& p : pool->pooledObjects)
            if (p && p->activeSelf()) out.push_back(p->transform().GetChild(0).GetComponent<Text>());
        return out;
    }
    std::vector<std::string> ShownPopups() const {
        std::vector<std::string> out;
        for (Text* label : ShownPopupLabels()) out.push_back(label->text);
        return out;
    }

    int HapticCount(HapticPattern pattern) const {
        int n = 0;
        for (const auto& e : Haptics::state().played()) n += e.pattern == pattern;
        return n;
    }

    // Steps whole frames for `seconds` of game time from now.
    void Run(double seconds) { StepTo(now() + seconds); }

    Game::orb_cameraShake* shake = nullptr;
    Animator* rigAnimator = nullptr;
    GameObject* stage = nullptr;
    Text* completionText = nullptr;
    GameObject* camTarget = nullptr;
    GameObject* blockLayout = nullptr;

private:
    int volumes = 0;
};

}  // namespace chain_test
