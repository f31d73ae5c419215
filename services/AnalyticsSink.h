#pragma once
// The one analytics sink the game reports to. Each report becomes one Record (the same object the
// local sink writes as a line and the fake keeps):
//   {"type":"session_start"}                                        Initialize
//   {"type":"design","path":"Idle_Start"[,"value":4.0]}              design event
//   {"type":"progression","status":"start|complete|fail","path1":"Level 3"[,"path2":"Score 120"]}
//   {"type":"ad","action":"clicked|show|failed_show|reward_received",
//    "ad_type":"interstitial|rewarded_video|banner|offer_wall","sdk":"MaxAd","placement":"..."}
//   {"type":"event","name":"ad_impression","params":{"ad_platform":"AppLovin",...}}  (in order)
//   {"type":"impression","format":"INTER","network":"...","unit":"...","placement":"...","revenue":0.01}
//   {"type":"coins","change":-40,"reason":"boost","balance":60}          CoinChange
// The impression is the analytics service's own record of a mediation impression, once subscribed;
// the coins line is the game's own ledger of its balance, so that the balance can be audited from
// the log: the first balance plus every change is the last balance.
// Reports are made on the main thread; SetCollectionEnabled may come from any thread.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "services/MediationAdSdk.h"
#include "services/Record.h"

namespace services {

enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { Clicked, Show, FailedShow, RewardReceived };
// The MREC reports as an offer wall.
enum class AdType { Interstitial, RewardedVideo, Banner, OfferWall };

// One named parameter of a logged event: text, integer or floating-point.
struct EventParameter {
    EventParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    EventParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    EventParameter(std::string n, int v) : name(std::move(n)), value(std::int64_t(v)) {}
    EventParameter(std::string n, std::int64_t v) : name(std::move(n)), value(v) {}
    EventParameter(std::string n, double v) : name(std::move(n)), value(v) {}

    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

class AnalyticsSink {
public:
    AnalyticsSink();
    virtual ~AnalyticsSink();
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    // Starts the services for this run (a "session_start" record marks where the run begins).
    void Initialize();
    // Records every paid impression of the mediation SDK, of all formats, from now on.
    void SubscribeImpressionRevenue(MediationAdSdk& sdk);
    // Switches collection on or off. Kept for the record: nothing reported is held back. Any thread.
    virtual void SetCollectionEnabled(bool enabled) { collectionEnabled_ = enabled; }
    bool collectionEnabled() const { return collectionEnabled_; }

    // A colon-separated event path, optionally with a value.
    void DesignEvent(const std::string& path);
    void DesignEvent(const std::string& path, float value);
    void ProgressionEvent(ProgressionStatus status, const std::string& path1);
    void ProgressionEvent(ProgressionStatus status, const std::string& path1, const std::string& path2);
    void AdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement);
    // A named event with parameters, kept in the order given.
    void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters = {});
    // One change of the coin balance, why it happened and the balance after it.
    void CoinChange(std::int64_t change, const std::string& reason, std::int64_t balance);

    // Hands one finished record to the service(s) behind the sink.
    virtual void Report(const Record& record) = 0;

private:
    std::atomic<bool> collectionEnabled_{false};
    // Handlers given to the SDK outlive nothing: they check this before reporting.
    std::shared_ptr<AnalyticsSink*> self_;
};

}  // namespace services
