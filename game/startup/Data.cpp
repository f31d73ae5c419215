/*
 * Starts two ad networks in turn from a timed routine, and may show an app-open ad on return to
 * the foreground. Flags in GameConstants keep a network that is already up from being started
 * again.
 */
#include "game/startup/Data.h"

#include "game/ads/AdServices.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/ads/MaxAdsManager.h"
#include "game/core/GameConstants.h"
#include "game/core/PrefKeys.h"
#include "services/DirectAdSdk.h"

namespace Game {

Data::Data() {
    RegisterMethod("StartLoadingSDKS", [this] { StartLoadingSDKS(); });
    // StartLoadingSDKS starts the routine by this string, so the two must match.
    RegisterRoutine("InitializeSequence", [this] { return InitializeSequence(); });
}

void Data::StartLoadingSDKS() { StartCoroutine("InitializeSequence"); }

void Data::OnApplicationPause(bool paused) {
    if (paused) return;
    if (GameConstants::canShowAppOpen && !GameConstants::Instance().AdsRemoved && GameConstants::isMaxInitialized)
        MaxAdsManager::ShowAdIfReady();
}

engine::Routine Data::InitializeSequence() {
    co_await engine::WaitForSeconds(3.0f);
    // The setting is read after the wait, so a value stored during those three seconds still
    // counts.
    if (prefs::ShowMaxAdsInBoot.Get() == 1 && !GameConstants::isMaxInitialized && AdsManager)
        if (MaxAdsManager* max = AdsManager->GetComponent<MaxAdsManager>()) max->InitializeMaxAds();
    co_await engine::WaitForSeconds(3.0f);
    // Read again, as the setting may have changed during the second wait.
    if (prefs::ShowMaxAdsInBoot.Get() != 1 || GameConstants::isAdmobInitialized) co_return;
    services::DirectAdSdk* direct = world().GetSystem<AdServices>().direct;
    if (!direct) co_return;
    direct->Initialize([self = engine::Ref<Data>(this)] {
        // The SDK may answer after this object is gone; then neither flag is set.
        if (!self) return;
        self->admobInitilized = true;
        GameConstants::isAdmobInitialized = true;
        AdmobAdsManager::Instance().InitializeAdmobAds();
    });
}

}  // namespace Game
