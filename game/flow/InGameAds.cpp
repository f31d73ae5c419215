/*
 * Checks the stored setting at each enable, so a later change waits for the next one.
 */
#include "game/flow/InGameAds.h"

#include "engine/core/GameObject.h"
#include "game/core/PrefKeys.h"

namespace Game {

void InGameAds::OnEnable() {
    if (prefs::InGameAd.Get() == 0 && !isFixed) gameObject().SetActive(false);
}

}  // namespace Game
