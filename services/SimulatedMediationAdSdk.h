#pragma once
// A mediation ad SDK that behaves like a real one, offline: each load answers after a latency and
// fills with a probability, from one of several named networks; a shown ad can fail to display,
// goes on the AdStage, reports its paid impression, and pays a rewarded ad only when watched to
// the end; banner and MREC views load and refresh themselves. Every draw comes from its own
// seeded random source, so the same seed and settings give the same run. All events are raised
// by ServiceTimers, on the main thread and never inside a call of the game.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Random.h"
#include "services/AdSimulationSettings.h"
#include "services/MediationAdSdk.h"

namespace engine {
class World;
}

namespace services {

class AdStage;
class ServiceTimers;
class SimulatedAdControls;

class SimulatedMediationAdSdk : public MediationAdSdk {
public:
    SimulatedMediationAdSdk(engine::World& world, AdNetworkSimulation settings, std::uint64_t seed);

    void SetSdkKey(const std::string& key) override { key_ = key; }
    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void InitializeSdk() override;
    void LoadAd(AdFormat f, const std::string& unitId) override;
    bool IsAdReady(AdFormat f, const std::string& unitId) const override;
    void ShowAd(AdFormat f, const std::string& unitId) override;
    void CreateAdView(AdFormat f, const std::string& unitId, AdViewPosition position) override;
    void SetAdViewBackgroundColor(AdFormat f, const std::string& unitId, AdColor color) override;
    void StartAdViewAutoRefresh(AdFormat f, const std::string& unitId) override;
    void ShowAdView(AdFormat f, const std::string& unitId) override;
    void HideAdView(AdFormat f, const std::string& unitId) override;

    // A paid impression, now, of the full-screen ad on screen, else of every view shown.
    void PayNow();

    AdNetworkSimulation& settings() { return settings_; }

private:
    struct Unit {
        std::string id;
        bool loading = false;
        bool ready = false;
        MediationAdInfo ad;  // the loaded ad
        bool viewCreated = false;
        bool autoRefresh = false;
        bool refreshScheduled = false;
    };
    Unit& unit(AdFormat f) { return units_[std::size_t(f)]; }
    const Unit& unit(AdFormat f) const { return units_[std::size_t(f)]; }
    void After(double seconds, std::function<void()> work);
    double Draw(const SimRange& range);
    // The answer of a load of `f`: an ad from a drawn network, or no fill.
    void AnswerLoad(AdFormat f);
    void Display(AdFormat f, MediationAdInfo ad);
    void Closed(AdFormat f, const MediationAdInfo& ad, bool watched);
    void LoadView(AdFormat f);
    void AnswerViewLoad(AdFormat f);
    void ScheduleRefresh(AdFormat f);
    void PayViewImpression(AdFormat f);
    // The stage's view of `f` as the unit now stands.
    void StageView(AdFormat f);
    // The full-screen ad on screen, if it is one of this SDK's.
    std::optional<MediationAdInfo> showing_;

    AdNetworkSimulation settings_;
    engine::RandomSource random_;
    SimulatedAdControls& controls_;
    ServiceTimers& timers_;
    AdStage& stage_;
    std::string key_, userId_;
    std::array<Unit, kAllAdFormats.size()> units_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace services
