#pragma once
// The boot scene's controller, kept for the whole run: it holds whether the analytics platform is
// usable, whether the direct ad SDK has started and which object carries the ad managers.
// The start-up sequence itself is not built yet; until it is, the program's start marks the
// analytics platform usable once the sink is running.

#include "engine/core/Ref.h"
#include "game/core/GenericSingletonClass.h"

namespace Game {

class Data : public GenericSingletonClass<Data> {
public:
    bool firebaseLoaded = false;
    bool admobInitilized = false;
    engine::Ref<engine::GameObject> AdsManager;

    // Starts the ad SDKs again after a failed start. The ad networks are not built yet: nothing to start.
    void StartLoadingSDKS() {}
};

}  // namespace Game
