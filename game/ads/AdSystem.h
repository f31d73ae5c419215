#pragma once
// The current world's ads: the facade installed for the world, or the world's own stand-in, so a
// fresh world starts with no installed network and no request waiting.

#include "engine/core/System.h"
#include "game/ads/NoAdNetwork.h"

namespace Game {

class AdSystem : public engine::System {
public:
    explicit AdSystem(engine::World& world) : System(world, engine::system_order::kPlatform) {}

    // The installed facade, or the stand-in when none is installed.
    AdFacade& facade() { return installed ? *installed : standIn; }

    AdFacade* installed = nullptr;  // not owned
    NoAdNetwork standIn;
};

}  // namespace Game
