#pragma once
// The chain's scene (ChainRig) as the level set-up leaves it, for tests of what the hand meets,
// the finish and the swaps: the controller holds the face, mouth, camera target, block layout and
// magnet area, the pop-up pool is filled and the finish stage and completion text are hidden. The
// run counts as started, so moving the hand in a test does not start it again. Contacts are
// delivered by the tests themselves, to volumes standing well away from everything else.

#include <stdexcept>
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

class HandRig : public ChainRig {
protected:
    HandRig() {
        GameConstants::LevelStarted = true;
        shake = &CameraShake();
        rigAnimator = face->transform().parent()->GetComponent<Animator>();
        // The finish character's stage, which the finish shows.
        stage = &character->transform().Find("Bib")->gameObject();
        completionText = face->GetComponentInChildren<Text>(true);
        camTarget = snake->camTarget.get();
        blockLayout = snake->blockLayout.get();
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
        GameObject& donut = world.Instantiate(ShapeTemplate(packed ? Game::DonutShapes::kPacked : Game::DonutShapes::kDefaultShape, name),
                                              vec3(0, 0.45f, 3.2f * float(snake->BodyParts.size() + 1)));
        donut.GetComponent<SnakeBody>()->m_price = price;
        donut.GetComponent<SnakeBody>()->is_attached = true;
        donut.transform().SetParent(&chainHolder->transform(), true);
        snake->BodyParts.emplace_back(donut);
        return donut;
    }

    // The chain's shape template `index` under the name `name`.
    Template ShapeTemplate(int index, const std::string& name) const {
        return Template(name, [shape = snake->changePrefab[index]](GameObject& root) { shape.Build(root); });
    }

    // The `nth` part of the running level whose tag is `tag` (the track is cleared, so it is off),
    // switched on and moved well away from everything else, like a test's own volume.
    GameObject& LevelPart(const std::string& tag, int nth = 0) {
        std::vector<GameObject*> found;
        std::vector<Transform*> open{&Manager().activeLevel->transform()};
        while (!open.empty()) {
            Transform* t = open.back();
            open.pop_back();
            if (t->gameObject().tag() == tag) found.push_back(&t->gameObject());
            for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) open.push_back(*it);
        }
        if (int(found.size()) <= nth) throw std::runtime_error("the level has too few parts tagged " + tag);
        GameObject& part = *found[nth];
        part.transform().SetPosition({-100.0f - 10.0f * float(volumes++), 0, -100});
        part.SetActive(true);
        return part;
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
