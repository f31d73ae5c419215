/*
 * Places two named objects on opposite sides, at x -9 and 9 and at z 60 and 140, and gives each an
 * InGameAds component; no mesh or image is set here.
 */
#include "content/AdBillboards.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/flow/InGameAds.h"

namespace Game {

void BuildAdBillboards(engine::World& world) {
    struct Billboard {
        const char* name;
        engine::vec3 position;
    };
    for (const Billboard& b : {Billboard{"InGameAd_Left", {-9, 4, 60}}, Billboard{"InGameAd_Right", {9, 4, 140}}}) {
        engine::GameObject& obj = world.CreateGameObject(b.name);
        obj.transform().SetPosition(b.position);
        obj.AddComponent<InGameAds>();
    }
}

}  // namespace Game
