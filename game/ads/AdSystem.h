#pragma once
// The current world's ads: the facade installed for the world (a test's own), if any. A fresh
// world starts with none installed, and asks the world's MaxAdsManager.

#include "engine/core/System.h"

namespace Game {

class AdFacade;

class AdSystem : public engine::System {
public:
    explicit AdSystem(engine::World& world) : System(world, engine::system_order::kPlatform) {}

    AdFacade* installed = nullptr;  // not owned
};

}  // namespace Game
