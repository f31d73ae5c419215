/*
 * Picks who answers the current world's ad calls: the facade kept in that world's AdSystem if one
 * is set, otherwise the MaxAdsManager, so an installed facade does not carry over into another
 * world.
 */
#include "game/ads/AdFacade.h"

#include "engine/core/World.h"
#include "game/ads/AdSystem.h"
#include "game/ads/MaxAdsManager.h"

namespace Game {

AdFacade& AdFacade::Current() {
    if (AdFacade* installed = engine::World::Current().GetSystem<AdSystem>().installed) return *installed;
    return MaxAdsManager::Instance();
}

void AdFacade::Install(AdFacade* facade) {
    // Uninstalling needs no world: without one there is nothing installed.
    if (!facade && !engine::World::Exists()) return;
    engine::World::Current().GetSystem<AdSystem>().installed = facade;
}

void AdFacade::ResetStatics() {
    OnAdsLoaded.Clear();
    OnAdsLoadedFailed.Clear();
}

}  // namespace Game
