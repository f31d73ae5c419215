#pragma once
// An in-game advertising billboard: it hides itself when enabled unless the remote configuration
// allows in-game ads ("InGameAd" 1) or it is fixed in place.

#include "engine/core/Component.h"

namespace Game {

class InGameAds : public engine::Component {
public:
    // Stays visible whatever the configuration says.
    bool isFixed = false;

    // Hides the object when in-game ads are off and it is not fixed.
    void OnEnable() override;
};

}  // namespace Game
