/*
 * Turns each typed analytics call into one flat Record and passes it to the virtual Report, so a
 * concrete sink only decides where records go. Most calls build the record in place; the
 * progression calls share a helper, and the enum values become text through the Text overloads.
 * Impressions arrive from the mediation SDK's revenue signals instead, through handlers that may
 * outlast the sink.
 */
#include "services/AnalyticsSink.h"

namespace services {

namespace {

const char* Text(ProgressionStatus s) {
    switch (s) {
        case ProgressionStatus::Start: return "start";
        case ProgressionStatus::Complete: return "complete";
        case ProgressionStatus::Fail: return "fail";
    }
    // Reached only by a value outside the enumerators; with no default case, compilers can warn
    // when a new enumerator lacks its text.
    return "unknown";
}

const char* Text(AdAction a) {
    switch (a) {
        case AdAction::Clicked: return "clicked";
        case AdAction::Show: return "show";
        case AdAction::FailedShow: return "failed_show";
        case AdAction::RewardReceived: return "reward_received";
    }
    return "unknown";
}

const char* Text(AdType t) {
    switch (t) {
        case AdType::Interstitial: return "interstitial";
        case AdType::RewardedVideo: return "rewarded_video";
        case AdType::Banner: return "banner";
        case AdType::OfferWall: return "offer_wall";
    }
    return "unknown";
}

Record Progression(ProgressionStatus status, const std::string& path1) {
    return {{"type", "progression"}, {"status", Text(status)}, {"path1", path1}};
}

}  // namespace

// The shared pointer owns a cell holding this object's address, not the sink itself, so its expiry
// tells handlers that the sink is gone.
AnalyticsSink::AnalyticsSink() : self_(std::make_shared<AnalyticsSink*>(this)) {}

AnalyticsSink::~AnalyticsSink() = default;

void AnalyticsSink::Initialize() { Report({{"type", "session_start"}}); }

void AnalyticsSink::SubscribeImpressionRevenue(MediationAdSdk& sdk) {
    for (AdFormat f : kAllAdFormats) {
        // The handler holds only a weak reference: once the sink is destroyed, lock() yields null
        // and a late impression is dropped instead of reaching a dead object.
        sdk.events(f).revenuePaid.Subscribe([self = std::weak_ptr<AnalyticsSink*>(self_)](
                                                const std::string& unit, const MediationAdInfo& info) {
            if (auto sink = self.lock())
                (*sink)->Report({{"type", "impression"},
                                 {"format", info.adFormat},
                                 {"network", info.networkName},
                                 {"unit", unit},
                                 {"placement", info.placement},
                                 {"revenue", info.revenue}});
        });
    }
}

void AnalyticsSink::DesignEvent(const std::string& path) { Report({{"type", "design"}, {"path", path}}); }

void AnalyticsSink::DesignEvent(const std::string& path, float value) {
    Report({{"type", "design"}, {"path", path}, {"value", double(value)}});
}

void AnalyticsSink::ProgressionEvent(ProgressionStatus status, const std::string& path1) {
    Report(Progression(status, path1));
}

void AnalyticsSink::ProgressionEvent(ProgressionStatus status, const std::string& path1,
                                     const std::string& path2) {
    // Start from the one-path record, so both overloads agree on the shared keys and differ only
    // in path2.
    Record r = Progression(status, path1);
    r["path2"] = path2;
    Report(r);
}

void AnalyticsSink::AdEvent(AdAction action, AdType type, const std::string& sdkName,
                            const std::string& placement) {
    Report({{"type", "ad"},
            {"action", Text(action)},
            {"ad_type", Text(type)},
            {"sdk", sdkName},
            {"placement", placement}});
}

void AnalyticsSink::LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) {
    // Starting from an object makes an event without parameters carry an empty object rather than
    // null.
    Record params = Record::object();
    for (const EventParameter& p : parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    Report({{"type", "event"}, {"name", name}, {"params", std::move(params)}});
}

// The balance is recorded as passed, not computed: a change of -40 from 100 must come with 60.
void AnalyticsSink::CoinChange(std::int64_t change, const std::string& reason, std::int64_t balance) {
    Report({{"type", "coins"}, {"change", change}, {"reason", reason}, {"balance", balance}});
}

}  // namespace services
