#pragma once
// What the current world's ad managers talk to: the two ad SDKs, the attribution service and
// the deployment settings. The program (or a test) fills it in; a fresh world has no SDK, and
// then no ad network ever initialises. Nothing here is owned.

#include "engine/core/System.h"
#include "services/AdUnitIds.h"

namespace services {
class AttributionService;
class DirectAdSdk;
class MediationAdSdk;
}  // namespace services

namespace Game {

class AdServices : public engine::System {
public:
    explicit AdServices(engine::World& world) : System(world, engine::system_order::kPlatform) {}

    services::MediationAdSdk* mediation = nullptr;
    services::DirectAdSdk* direct = nullptr;
    services::AttributionService* attribution = nullptr;
    services::AdUnitIds units;
};

}  // namespace Game
