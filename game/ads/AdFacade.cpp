#include "game/ads/AdFacade.h"

#include "engine/core/World.h"
#include "game/ads/AdSystem.h"

namespace Game {

AdFacade& AdFacade::Current() { return engine::World::Current().GetSystem<AdSystem>().facade(); }

void AdFacade::Install(AdFacade* facade) {
    // Going back to the stand-in needs no world: without one there is nothing installed.
    if (!facade && !engine::World::Exists()) return;
    engine::World::Current().GetSystem<AdSystem>().installed = facade;
}

void AdFacade::ResetStatics() {
    OnAdsLoaded.Clear();
    OnAdsLoadedFailed.Clear();
}

}  // namespace Game
