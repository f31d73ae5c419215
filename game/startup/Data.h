#pragma once
// The boot scene's controller, kept for the whole run: it holds whether the analytics platform is
// usable, whether the direct ad SDK has started and which object carries the ad managers, and it
// starts the two ad networks. The rest of the start-up sequence is not built yet; until it is,
// the program's start marks the analytics platform usable once the sink is running and asks for
// the ad networks 3 s after start.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/GenericSingletonClass.h"

namespace Game {

class Data : public GenericSingletonClass<Data> {
public:
    Data();

    bool firebaseLoaded = false;
    bool admobInitilized = false;
    engine::Ref<engine::GameObject> AdsManager;

    // Starts the ad networks that have not started yet: the mediation SDK 3 s from now, the
    // direct one 3 s after that, while "ShowMaxAds" is 1.
    void StartLoadingSDKS();
    // Back from the background: an app-open ad, if the gating allows one.
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine InitializeSequence();
};

}  // namespace Game
